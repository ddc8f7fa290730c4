// TControl: bounds, colour, font and the parent switches, shown on the control's peer.
#include "platform/control.h"

#include <string>

#include "platform/color_to_rgb.h"
#include "platform/custom_form.h"
#include "platform/event_delivery.h"
#include "platform/exception.h"
#include "platform/mul_div.h"
#include "platform/saturated.h"
#include "platform/win_control.h"

namespace platform {
namespace {

constexpr std::string_view kParentCycle =
    "A control cannot stand on itself or on one of its own controls";

// Sets a flag for the lifetime of the guard.
class FlagGuard {
 public:
  // The destructor clears the flag, also when an exception passes, but does not restore an earlier
  // value; guards on the same flag must therefore not be nested.
  explicit FlagGuard(bool& flag) : flag_(flag) { flag_ = true; }
  ~FlagGuard() { flag_ = false; }
  FlagGuard(const FlagGuard&) = delete;
  FlagGuard& operator=(const FlagGuard&) = delete;

 private:
  bool& flag_;
};

}  // namespace

TControl::TControl()
    : font_(std::make_unique<TFont>()), constraints_(std::make_unique<TSizeConstraints>()) {
  // The callback may hold a bare this because the control owns the font. It is set once the font
  // is built, so only later changes reach fontChanged and can clear ParentFont.
  font_->SetOnChange([this] { fontChanged(); });
}

TControl::~TControl() {
  // A window control has already left its parent in its own destructor.
  if (parent_ != nullptr) parent_->removeControl(*this, nullptr);
}

void TControl::SetParent(TWinControl* parent) {
  if (parent == parent_) return;
  // The walk starts at the new parent itself and climbs to the top, so it catches both a control
  // put on itself and one put on its own descendant. It throws before anything is changed.
  for (const TControl* p = parent; p != nullptr; p = p->parent_) {
    if (p == this) throw EInvalidOperation(std::string(kParentCycle));
  }
  // Null for a control that is not a window control; the parent is told which of the two kinds it
  // removes or inserts.
  TWinControl* windowed = dynamic_cast<TWinControl*>(this);
  if (parent_ != nullptr) parent_->removeControl(*this, windowed);
  if (parent != nullptr) parent->insertControl(*this, windowed);
}

void TControl::SetParentComponent(TComponent* parent) {
  if (auto* windowControl = dynamic_cast<TWinControl*>(parent)) SetParent(windowControl);
}

TCustomForm* TControl::ParentForm() const {
  for (const TControl* c = this; c != nullptr; c = c->parent_) {
    if (auto* form = dynamic_cast<const TCustomForm*>(c)) return const_cast<TCustomForm*>(form);
  }
  return nullptr;
}

native::Backend* TControl::backend() const {
  TCustomForm* form = ParentForm();
  return form != nullptr ? &form->backend() : nullptr;
}

void TControl::SetBounds(int left, int top, int width, int height) {
  // Unchanged bounds stop here, so the peer is not moved for nothing.
  if (left == left_ && top == top_ && width == width_ && height == height_) return;
  left_ = left;
  top_ = top;
  width_ = width;
  height_ = height;
  updatePeerBounds();
}

// Stores the bounds without calling the virtual updatePeerBounds, unlike SetBounds.
void TControl::initBounds(int left, int top, int width, int height) {
  left_ = left;
  top_ = top;
  width_ = width;
  height_ = height;
}

void TControl::initColor(TColor color, bool parentColor) {
  color_ = color;
  parentColor_ = parentColor;
}

void TControl::SetColor(TColor value) {
  changeColor(value, false);
}

void TControl::changeColor(TColor value, bool fromParent) {
  // An equal colour returns before the switch is touched, so setting the current colour again
  // leaves ParentColor True.
  if (value == color_) return;
  color_ = value;
  if (!fromParent) parentColor_ = false;
  updatePeerColor();
  notifyChildren(ParentValue::Color);
}

void TControl::SetParentColor(bool value) {
  // The switch is stored first because takeParentValue tests it. During loading nothing is taken
  // yet; TakeParentValues does that once all lines have been applied.
  parentColor_ = value;
  if (value && !Loading()) takeParentValue(ParentValue::Color);
}

void TControl::SetParentFont(bool value) {
  parentFont_ = value;
  if (value && !Loading()) takeParentValue(ParentValue::Font);
}

void TControl::SetShowHint(bool value) {
  if (value == showHint_) return;
  showHint_ = value;
  // followingParent_ is true only while takeParentValue copies a value from the parent; a change
  // from elsewhere counts as the control's own and ends the following.
  if (!followingParent_) parentShowHint_ = false;
  notifyChildren(ParentValue::ShowHint);
}

void TControl::SetParentShowHint(bool value) {
  parentShowHint_ = value;
  if (value && !Loading()) takeParentValue(ParentValue::ShowHint);
}

void TControl::SetBiDiMode(TBiDiMode value) {
  if (value == biDiMode_) return;
  biDiMode_ = value;
  if (!followingParent_) parentBiDiMode_ = false;
  notifyChildren(ParentValue::BiDiMode);
}

void TControl::SetParentBiDiMode(bool value) {
  parentBiDiMode_ = value;
  if (value && !Loading()) takeParentValue(ParentValue::BiDiMode);
}

void TControl::takeParentValue(ParentValue which) {
  if (parent_ == nullptr) return;
  switch (which) {
    case ParentValue::Color:
      if (parentColor_) changeColor(parent_->Color(), true);
      break;
    case ParentValue::Font:
      if (parentFont_) {
        // Assigning the font can lead back to fontChanged through the OnChange callback; the guard
        // keeps that call from clearing the very switch that is being followed.
        FlagGuard following(followingParent_);
        font_->Assign(parent_->Font());
      }
      break;
    case ParentValue::ShowHint:
      if (parentShowHint_) {
        FlagGuard following(followingParent_);
        SetShowHint(parent_->ShowHint());
      }
      break;
    case ParentValue::BiDiMode:
      if (parentBiDiMode_) {
        FlagGuard following(followingParent_);
        SetBiDiMode(parent_->BiDiMode());
      }
      break;
    // This class holds no such value, so there is nothing to take.
    case ParentValue::Ctl3D:
      break;
  }
}

void TControl::fontChanged() {
  if (!followingParent_) parentFont_ = false;
  // The peer shows the new font before the children are told, and each child with ParentFont True
  // then copies it in turn.
  updatePeerFont();
  notifyChildren(ParentValue::Font);
}

void TControl::SetVisible(bool value) {
  if (value == visible_) return;
  visible_ = value;
  updatePeerVisible();
}

void TControl::SetEnabled(bool value) {
  if (value == enabled_) return;
  enabled_ = value;
  updatePeerEnabled();
}

// The edges are scaled and the size is their difference: left 10 and width 20 at 3/2 give edges 15
// and 45, so width 30. Two controls that share an edge thus still share it after rounding.
void TControl::ChangeScale(int n, int d) {
  const int left = MulDiv(left_, n, d);
  const int top = MulDiv(top_, n, d);
  // A right or bottom edge beyond int stops at its end, and so does the size from it.
  const int width = saturatedDifference(MulDiv(saturatedSum(left_, width_), n, d), left);
  const int height = saturatedDifference(MulDiv(saturatedSum(top_, height_), n, d), top);
  SetBounds(left, top, width, height);
  // A control that follows its parent gets its size from the parent's font; setting it here would
  // count as its own change and clear ParentFont.
  if (!parentFont_) font_->SetSize(MulDiv(font_->Size(), n, d));
}

void TControl::TakeParentValues() {
  for (ParentValue which : {ParentValue::Color, ParentValue::Font, ParentValue::ShowHint,
                            ParentValue::BiDiMode, ParentValue::Ctl3D}) {
    takeParentValue(which);
  }
}

void TControl::attachPeer() {
  // Calling this again is harmless: a control that has a peer keeps it, and one without a parent
  // or a shown window stays without.
  if (peer_ != nullptr || parent_ == nullptr) return;
  native::WindowPeer* window = parent_->windowPeer();
  if (window == nullptr) return;
  peer_ = createPeer(*window, peerEvents_);
  // The setters reach only an existing peer, so values set before this moment have to be pushed
  // now. createPeer may also return none.
  if (peer_ != nullptr) syncPeer();
}

void TControl::detachPeer() {
  if (peer_ == nullptr) return;
  // The hook runs while peer_ is still valid, so an override can read from the peer what it wants
  // to keep.
  peerReleasing();
  peer_.reset();
}

void TControl::syncPeer() {
  updatePeerBounds();
  updatePeerVisible();
  updatePeerEnabled();
  updatePeerFont();
  updatePeerColor();
}

void TControl::updatePeerBounds() {
  if (peer_ != nullptr) peer_->setBounds({left_, top_, width_, height_});
}

void TControl::updatePeerColor() {
  // A system colour can only be resolved by a backend, which is found through the form; a control
  // that stands on no form has none.
  native::Backend* b = backend();
  if (peer_ != nullptr && b != nullptr) peer_->setColor(ColorToRGB(color_, *b));
}

void TControl::updatePeerFont() {
  native::Backend* b = backend();
  if (peer_ != nullptr && b != nullptr) peer_->setFont(fontSpecOf(*font_, *b));
}

void TControl::updatePeerVisible() {
  if (peer_ != nullptr) peer_->setVisible(visible_);
}

void TControl::updatePeerEnabled() {
  if (peer_ != nullptr) peer_->setEnabled(enabled_);
}

// Each report is passed to a virtual method of the control, so a derived class reacts by
// overriding peerClicked and its like, not by replacing this object.
void TControl::PeerEvents::onClick() {
  deliverEvent([this] { control_.peerClicked(); });
}

void TControl::PeerEvents::onFocused() {
  deliverEvent([this] { control_.peerFocused(); });
}

void TControl::PeerEvents::onTextEdited() {
  deliverEvent([this] { control_.peerTextEdited(); });
}

}  // namespace platform
