// TCustomForm: the window peer, the active control, the scale and the reading steps.
#include "platform/custom_form.h"

#include "platform/application.h"
#include "platform/color_to_rgb.h"
#include "platform/current_backend.h"
#include "platform/event_delivery.h"
#include "platform/exception.h"
#include "platform/mul_div.h"
#include "platform/saturated.h"

namespace platform {
namespace {

// A window's pixels per inch from 1 to this are not taken.
constexpr int kLowestIgnoredPixelsPerInch = 35;

// A value outside the three named states falls through to Normal.
native::WindowState nativeState(TWindowState state) {
  switch (state) {
    case wsMinimized:
      return native::WindowState::Minimized;
    case wsMaximized:
      return native::WindowState::Maximized;
    case wsNormal:
      break;
  }
  return native::WindowState::Normal;
}

TWindowState formState(native::WindowState state) {
  switch (state) {
    case native::WindowState::Minimized:
      return wsMinimized;
    case native::WindowState::Maximized:
      return wsMaximized;
    case native::WindowState::Normal:
      break;
  }
  return wsNormal;
}

}  // namespace

// currentBackend() runs before the other members of this class are set, so without an application
// object the constructor fails before a window is created. The backend must also come ahead of
// pixelsPerInch_, which asks it for the screen's value.
TCustomForm::TCustomForm()
    : backend_(currentBackend()),
      application_(Application()),
      icon_(std::make_unique<TIcon>()),
      pixelsPerInch_(backend_.screenPixelsPerInch()),
      lastFontHeight_(Font().Height()) {
  initBounds(0, 0, 320, 240);
  initColor(clBtnFace, false);
  initParentFont(false);
  initVisible(false);
  // The updatePeer methods do nothing while window_ is null, so the state set above is sent to the
  // new window by hand in the lines that follow.
  window_ = backend_.createWindow(windowEvents_);
  updatePeerBounds();
  window_->setCaption(caption_);
  updatePeerColor();
  updatePeerVisible();
  window_->setWindowState(nativeState(windowState_));
  // Registered last: a failure in an earlier step leaves the application without a pointer to a
  // half-built form.
  application_->addForm(*this);
}

TCustomForm::~TCustomForm() {
  // The window's components go with it: their controls release their peers without keeping
  // anything from them.
  BeginDestroying();
  releaseControls();
  window_.reset();
  // Compared with the current application, so a form that outlives its application object does not
  // call into it.
  if (Application() == application_) application_->removeForm(*this);
}

void TCustomForm::SetCaption(std::string value) {
  caption_ = std::move(value);
  if (window_ != nullptr) window_->setCaption(caption_);
}

// Without a window the frame counts as zero, which makes the client size equal to the outer size.
native::FrameExtents TCustomForm::frame() const {
  return window_ != nullptr ? window_->frameExtents() : native::FrameExtents{};
}

int TCustomForm::ClientWidth() const {
  const native::FrameExtents f = frame();
  // With a Width of 320 and a frame of 8 on each side, the client width is 304.
  return saturatedDifference(Width(), f.left + f.right);
}

int TCustomForm::ClientHeight() const {
  const native::FrameExtents f = frame();
  return saturatedDifference(Height(), f.top + f.bottom);
}

void TCustomForm::SetClientWidth(int value) {
  if (Loading()) {
    heldClientWidth_ = value;
  } else {
    applyClientWidth(value);
  }
}

void TCustomForm::SetClientHeight(int value) {
  if (Loading()) {
    heldClientHeight_ = value;
  } else {
    applyClientHeight(value);
  }
}

void TCustomForm::applyClientWidth(int value) {
  const native::FrameExtents f = frame();
  SetWidth(saturatedSum(value, f.left + f.right));
}

void TCustomForm::applyClientHeight(int value) {
  const native::FrameExtents f = frame();
  SetHeight(saturatedSum(value, f.top + f.bottom));
}

void TCustomForm::SetActiveControl(TComponent* value) {
  if (value == nullptr) {
    activeControl_ = nullptr;
    return;
  }
  // The window cannot be its own active control; a reading meets this when its references
  // are resolved, so the refusal carries no line of the file.
  if (value == this) throw EInvalidOperation(std::string(kCannotFocus));
  // A component that cannot take the focus at all (a dialog, a menu item) is passed over, and
  // the active control stays what it was.
  auto* control = dynamic_cast<TWinControl*>(value);
  if (control == nullptr) return;
  // During a reading a control need not be focusable yet, only on this window; Loaded makes the
  // CanFocus check later, before it moves the focus.
  if (control->ParentForm() != this || (!Loading() && !control->CanFocus())) {
    throw EInvalidOperation(std::string(kCannotFocus));
  }
  activeControl_ = control;
  if (!Loading() && control->Peer() != nullptr) control->Peer()->setFocus();
}

// Records a focus that has already moved, so it does not call setFocus again.
void TCustomForm::controlFocused(TWinControl& control) {
  if (control.ParentForm() == this) activeControl_ = &control;
}

// Walks up from the active control to the window, so removing a container also clears an active
// control nested anywhere inside it and no stale pointer is kept.
void TCustomForm::controlRemoved(TWinControl& control) {
  for (TControl* c = activeControl_; c != nullptr && c != this; c = c->Parent()) {
    if (c == &control) {
      activeControl_ = nullptr;
      return;
    }
  }
}

// Depth first in tab order: a control is tried before its own children, and its children before
// its next sibling. A container that is not a tab stop is still searched.
TWinControl* TCustomForm::firstFocusable(const TWinControl& container) const {
  for (TWinControl* control : container.TabOrderList()) {
    if (control->TabStop() && control->CanFocus()) return control;
    if (TWinControl* inner = firstFocusable(*control)) return inner;
  }
  return nullptr;
}

void TCustomForm::focusFirstControl() {
  if (activeControl_ == nullptr || !activeControl_->CanFocus()) {
    activeControl_ = firstFocusable(*this);
  }
  if (activeControl_ != nullptr && activeControl_->Peer() != nullptr) {
    activeControl_->Peer()->setFocus();
  }
}

void TCustomForm::SetWindowState(TWindowState value) {
  windowState_ = value;
  if (window_ != nullptr) window_->setWindowState(nativeState(value));
}

// From 96, a value of 35 or a negative one is ignored, 36 is taken and 0 makes the window
// unscaled. After that this setter takes nothing more; SetScaled(true) is the way back.
void TCustomForm::SetPixelsPerInch(int value) {
  if (pixelsPerInch_ != 0 && value != pixelsPerInch_ &&
      (value == 0 || value > kLowestIgnoredPixelsPerInch)) {
    pixelsPerInch_ = value;
  }
}

void TCustomForm::SetScaled(bool value) {
  pixelsPerInch_ = value ? backend_.screenPixelsPerInch() : 0;
}

int TCustomForm::TextHeight() const {
  return backend_.textHeight(fontSpecOf(Font(), backend_));
}

void TCustomForm::fontChanged() {
  TScrollingWinControl::fontChanged();
  // Comparing heights keeps other font changes, such as a new name, from counting as a height
  // change. The last height is tracked outside readings too.
  if (Loading() && Font().Height() != lastFontHeight_) fontHeightChanged_ = true;
  lastFontHeight_ = Font().Height();
}

void TCustomForm::BeginReading() {
  TScrollingWinControl::BeginReading();
  heldTextHeight_ = 0;
  heldClientWidth_ = 0;
  heldClientHeight_ = 0;
  oldCreateOrder_ = true;
  fontHeightChanged_ = false;
  lastFontHeight_ = Font().Height();
}

void TCustomForm::EndReading() {
  TScrollingWinControl::EndReading();
  SortTabOrder();
  ScaleCheck();
}

// Suppose P is 96, the screen 120, the font height read -12 and T 16. The font becomes -12 * 120 /
// 96 = -15. If "0" then measures 20, the controls are scaled by 20/16 and a held client width of
// 400 becomes 500.
void TCustomForm::ScaleCheck() {
  const int held = heldTextHeight_;
  if (pixelsPerInch_ != 0 && held > 0) {
    const int screen = backend_.screenPixelsPerInch();
    if (fontHeightChanged_ && pixelsPerInch_ != screen) {
      Font().SetHeight(MulDiv(Font().Height(), screen, pixelsPerInch_));
    }
    // Has to follow the font step, which divides by the old value; the text is measured after
    // both, so that it reflects the rescaled font.
    pixelsPerInch_ = screen;
    const int measured = TextHeight();
    if (measured != held) {
      HorzScrollBar().SetPosition(0);
      VertScrollBar().SetPosition(0);
      for (int i = 0; i < ControlCount(); ++i) Controls(i)->ChangeScale(measured, held);
      heldClientWidth_ = MulDiv(heldClientWidth_, measured, held);
      heldClientHeight_ = MulDiv(heldClientHeight_, measured, held);
    }
  }
  // Applied directly, because SetClientWidth would merely hold the value again while loading. Zero
  // stands for no held size, so a ClientWidth read as 0 leaves the outer width alone.
  if (heldClientWidth_ > 0) applyClientWidth(heldClientWidth_);
  if (heldClientHeight_ > 0) applyClientHeight(heldClientHeight_);
}

void TCustomForm::Loaded() {
  TScrollingWinControl::Loaded();
  // An active control that cannot take the focus now is passed over without a failure and stays
  // the active control.
  if (activeControl_ != nullptr && activeControl_->CanFocus() &&
      activeControl_->Peer() != nullptr) {
    activeControl_->Peer()->setFocus();
  }
}

void TCustomForm::updatePeerBounds() {
  if (window_ != nullptr) window_->setBounds({Left(), Top(), Width(), Height()});
}

void TCustomForm::updatePeerColor() {
  if (window_ != nullptr) window_->setColor(ColorToRGB(Color(), backend_));
}

void TCustomForm::updatePeerVisible() {
  if (window_ != nullptr) window_->setVisible(Visible());
}

void TCustomForm::updatePeerEnabled() {
  if (window_ != nullptr) window_->setEnabled(Enabled());
}

void TCustomForm::WindowEvents::onBoundsChanged(native::Bounds outer) {
  // The bounds are the outer ones, frame included, in the same terms as updatePeerBounds sends
  // them.
  deliverEvent([&] { form_.initBounds(outer.left, outer.top, outer.width, outer.height); });
}

void TCustomForm::WindowEvents::onStateChanged(native::WindowState state) {
  // Writes the field directly, since SetWindowState would send the state straight back to the
  // window that reported it.
  deliverEvent([&] { form_.windowState_ = formState(state); });
}

void TCustomForm::WindowEvents::onActivated() {
  deliverEvent([&] {
    // The focus is settled first, so an OnActivate handler already sees the chosen ActiveControl.
    form_.focusFirstControl();
    form_.OnActivate()(&form_);
  });
}

void TCustomForm::WindowEvents::onShownByUser() {
  deliverEvent([&] { form_.initVisible(true); });
}

void TCustomForm::WindowEvents::onCloseRequested() {
  deliverEvent([&] {
    TApplication* application = Application();
    // Closing the main form ends the application; another form is just hidden, so the object stays
    // alive and can be shown again.
    if (application != nullptr && application->MainForm() == &form_) {
      application->Terminate();
    } else {
      form_.SetVisible(false);
    }
  });
}

}  // namespace platform
