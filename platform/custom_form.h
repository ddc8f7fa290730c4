// TCustomForm: a top-level window of the application, with its window peer, its active
// control, its scale and the steps it takes when a property text is read onto it.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/icon.h"
#include "platform/messages.h"
#include "platform/native.h"
#include "platform/scrolling_win_control.h"

namespace platform {

class TApplication;

class TCustomForm : public TScrollingWinControl {
 public:
  // The message of a focus that the window cannot take.
  static constexpr std::string_view kCannotFocus = kCannotFocusWindow;

  // Creates the window peer through the application's backend and registers with the
  // application (EInvalidOperation kNoApplication without an application object). Hidden,
  // clBtnFace, its own font (ParentFont False), scaled to the screen's pixels per inch.
  TCustomForm();
  // Its controls release their peers before the window peer goes; leaves the application.
  ~TCustomForm() override;

  std::string_view ClassName() const override { return "TCustomForm"; }

  native::Backend& backend() const { return backend_; }
  native::WindowPeer* windowPeer() const override { return window_.get(); }

  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string value);

  // The size of the client area: the outer size less the peer's frame (both stop at the ends
  // of int). While loading, the value is held and applied at the end of the reading
  // (ScaleCheck).
  int ClientWidth() const;
  void SetClientWidth(int value);
  int ClientHeight() const;
  void SetClientHeight(int value);
  int HeldClientWidth() const { return heldClientWidth_; }
  int HeldClientHeight() const { return heldClientHeight_; }

  // The control that has (or gets) the focus in the window. nullptr empties it; the window
  // itself, or a control of another window or one that cannot take the focus outside a
  // reading, fails with EInvalidOperation kCannotFocus; a component that is not a window
  // control is ignored. Outside a reading the focus moves at once.
  TWinControl* ActiveControl() const { return activeControl_; }
  void SetActiveControl(TComponent* value);

  bool AlphaBlend() const { return alphaBlend_; }
  void SetAlphaBlend(bool value) { alphaBlend_ = value; }
  int AlphaBlendValue() const { return alphaBlendValue_; }
  void SetAlphaBlendValue(int value) { alphaBlendValue_ = value; }
  TBorderIcons BorderIcons() const { return borderIcons_; }
  void SetBorderIcons(TBorderIcons value) { borderIcons_ = value; }
  TFormBorderStyle BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(TFormBorderStyle value) { borderStyle_ = value; }
  bool TransparentColor() const { return transparentColor_; }
  void SetTransparentColor(bool value) { transparentColor_ = value; }
  TColor TransparentColorValue() const { return transparentColorValue_; }
  void SetTransparentColorValue(TColor value) { transparentColorValue_ = value; }
  TDefaultMonitor DefaultMonitor() const { return defaultMonitor_; }
  void SetDefaultMonitor(TDefaultMonitor value) { defaultMonitor_ = value; }
  TFormStyle FormStyle() const { return formStyle_; }
  void SetFormStyle(TFormStyle value) { formStyle_ = value; }
  const std::string& HelpFile() const { return helpFile_; }
  void SetHelpFile(std::string value) { helpFile_ = std::move(value); }
  TIcon& Icon() const { return *icon_; }
  bool KeyPreview() const { return keyPreview_; }
  void SetKeyPreview(bool value) { keyPreview_ = value; }
  TComponent* Menu() const { return menu_; }
  void SetMenu(TComponent* value) { menu_ = value; }
  TComponent* ObjectMenuItem() const { return objectMenuItem_; }
  void SetObjectMenuItem(TComponent* value) { objectMenuItem_ = value; }
  TComponent* WindowMenu() const { return windowMenu_; }
  void SetWindowMenu(TComponent* value) { windowMenu_ = value; }
  bool OldCreateOrder() const { return oldCreateOrder_; }
  void SetOldCreateOrder(bool value) { oldCreateOrder_ = value; }
  TPosition Position() const { return position_; }
  void SetPosition(TPosition value) { position_ = value; }
  TPrintScale PrintScale() const { return printScale_; }
  void SetPrintScale(TPrintScale value) { printScale_ = value; }
  TWindowState WindowState() const { return windowState_; }
  void SetWindowState(TWindowState value);

  // The pixels per inch the window's layout was made for; 0 when the window is unscaled. A
  // value is taken only while the window is scaled, when it differs and is 0 or above 35.
  int PixelsPerInch() const { return pixelsPerInch_; }
  void SetPixelsPerInch(int value);
  // False makes the window unscaled (PixelsPerInch 0); True sets the screen's pixels per inch.
  bool Scaled() const { return pixelsPerInch_ != 0; }
  void SetScaled(bool value);

  // The height in pixels of "0" in the window's font, as the backend measures it.
  int TextHeight() const;
  // The TextHeight of the text being read, for the scale check; 0 when none was read.
  int HeldTextHeight() const { return heldTextHeight_; }
  void SetHeldTextHeight(int value) { heldTextHeight_ = value; }
  // A font line changed the window's font height during the current reading.
  bool FontHeightChangedWhileReading() const { return fontHeightChanged_; }

  PRU_EVENT_PROPERTY(OnActivate)
  PRU_EVENT_PROPERTY(OnClose)
  PRU_EVENT_PROPERTY(OnCloseQuery)
  PRU_EVENT_PROPERTY(OnCreate)
  PRU_EVENT_PROPERTY(OnDeactivate)
  PRU_EVENT_PROPERTY(OnDestroy)
  PRU_EVENT_PROPERTY(OnHelp)
  PRU_EVENT_PROPERTY(OnHide)
  PRU_EVENT_PROPERTY(OnPaint)
  PRU_EVENT_PROPERTY(OnShortCut)
  PRU_EVENT_PROPERTY(OnShow)

  // Reading a property text onto the window: BeginReading clears the held TextHeight,
  // ClientWidth and ClientHeight and sets OldCreateOrder; EndReading re-sorts the tab order
  // and runs the scale check; Loaded gives the focus to ActiveControl when it can take it.
  void BeginReading() override;
  void EndReading() override;
  void Loaded() override;
  // The window's scale check at the end of a reading: with a pixels per inch P other than 0
  // and a held TextHeight T above 0, a font height changed by the reading is scaled from P to
  // the screen's, P becomes the screen's, and when "0" in the font now measures N != T the
  // scroll bars go back to 0 and every control on the window, and the held client size, are
  // rescaled by N/T. Then a held ClientWidth and ClientHeight above 0 are applied.
  void ScaleCheck();

  // Makes the first control in tab order that can take the focus the active control, when
  // there is none; else gives the focus to the active control again.
  void focusFirstControl();
  // A window control of this form took the focus (the peer says so).
  void controlFocused(TWinControl& control);

 protected:
  void fontChanged() override;
  void controlRemoved(TWinControl& control) override;
  void updatePeerBounds() override;
  void updatePeerColor() override;
  void updatePeerFont() override {}
  void updatePeerVisible() override;
  void updatePeerEnabled() override;

 private:
  class WindowEvents : public native::WindowEvents {
   public:
    explicit WindowEvents(TCustomForm& form) : form_(form) {}
    void onBoundsChanged(native::Bounds outer) override;
    void onStateChanged(native::WindowState state) override;
    void onActivated() override;
    void onCloseRequested() override;
    void onShownByUser() override;

   private:
    TCustomForm& form_;
  };

  native::FrameExtents frame() const;
  void applyClientWidth(int value);
  void applyClientHeight(int value);
  TWinControl* firstFocusable(const TWinControl& container) const;

  native::Backend& backend_;
  TApplication* application_;
  std::string caption_;
  int heldClientWidth_ = 0;
  int heldClientHeight_ = 0;
  TWinControl* activeControl_ = nullptr;
  bool alphaBlend_ = false;
  int alphaBlendValue_ = 255;
  TBorderIcons borderIcons_ =
      memberBit(biSystemMenu) | memberBit(biMinimize) | memberBit(biMaximize);
  TFormBorderStyle borderStyle_ = TFormBorderStyle::bsSizeable;
  bool transparentColor_ = false;
  TColor transparentColorValue_ = clBlack;
  TDefaultMonitor defaultMonitor_ = dmActiveForm;
  TFormStyle formStyle_ = fsNormal;
  std::string helpFile_;
  std::unique_ptr<TIcon> icon_;
  bool keyPreview_ = false;
  TComponent* menu_ = nullptr;
  TComponent* objectMenuItem_ = nullptr;
  TComponent* windowMenu_ = nullptr;
  bool oldCreateOrder_ = false;
  TPosition position_ = poDesigned;
  TPrintScale printScale_ = poProportional;
  TWindowState windowState_ = wsNormal;
  int pixelsPerInch_;
  int heldTextHeight_ = 0;
  bool fontHeightChanged_ = false;
  int lastFontHeight_;
  WindowEvents windowEvents_{*this};
  std::unique_ptr<native::WindowPeer> window_;
};

}  // namespace platform
