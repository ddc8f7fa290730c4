// TControl: a component that stands on a window: its bounds, colour, font, visibility and
// the switches that make it follow its parent's values.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/component.h"
#include "platform/event_property.h"
#include "platform/font.h"
#include "platform/graphics_types.h"
#include "platform/native.h"
#include "platform/size_constraints.h"

namespace platform {

class TWinControl;
class TCustomForm;

// The values that a control can take from its parent, each with its Parent... switch.
enum class ParentValue { Color, Font, ShowHint, BiDiMode, Ctl3D };

class TControl : public TComponent {
 public:
  TControl();
  // Leaves its parent first, so that the parent never holds a destroyed control.
  ~TControl() override;

  std::string_view ClassName() const override { return "TControl"; }

  // The window control that the control stands on. Putting a control on a window gives it
  // a peer when the window has one, and makes it take the values its switches say.
  TWinControl* Parent() const { return parent_; }
  void SetParent(TWinControl* parent);
  // Stands the control on the component when that is a window control; else nothing.
  void SetParentComponent(TComponent* parent) override;
  // The form the control stands on, through its parents; a form is its own.
  TCustomForm* ParentForm() const;

  // Position and size in pixels (for a form: its outer frame on the screen). Each setter
  // moves the peer at once.
  int Left() const { return left_; }
  void SetLeft(int value) { SetBounds(value, top_, width_, height_); }
  int Top() const { return top_; }
  void SetTop(int value) { SetBounds(left_, value, width_, height_); }
  int Width() const { return width_; }
  void SetWidth(int value) { SetBounds(left_, top_, value, height_); }
  int Height() const { return height_; }
  void SetHeight(int value) { SetBounds(left_, top_, width_, value); }
  void SetBounds(int left, int top, int width, int height);

  TCursor Cursor() const { return cursor_; }
  void SetCursor(TCursor value) { cursor_ = value; }
  const std::string& Hint() const { return hint_; }
  void SetHint(std::string value) { hint_ = std::move(value); }
  THelpType HelpType() const { return helpType_; }
  void SetHelpType(THelpType value) { helpType_ = value; }
  const std::string& HelpKeyword() const { return helpKeyword_; }
  void SetHelpKeyword(std::string value) { helpKeyword_ = std::move(value); }
  int HelpContext() const { return helpContext_; }
  void SetHelpContext(int value) { helpContext_ = value; }

  TComponent* Action() const { return action_; }
  void SetAction(TComponent* value) { action_ = value; }
  // Kept; the program lays nothing out by alignment or anchors.
  TAlign Align() const { return align_; }
  void SetAlign(TAlign value) { align_ = value; }
  TAnchors Anchors() const { return anchors_; }
  void SetAnchors(TAnchors value) { anchors_ = value; }
  bool AutoSize() const { return autoSize_; }
  void SetAutoSize(bool value) { autoSize_ = value; }

  // Another colour than the current one clears ParentColor and repaints; the same colour
  // again changes nothing. ParentColor True takes the parent's colour (at once, or at the end
  // of a reading).
  TColor Color() const { return color_; }
  void SetColor(TColor value);
  bool ParentColor() const { return parentColor_; }
  void SetParentColor(bool value);

  // A change of the font clears ParentFont and redraws; a value set again unchanged changes
  // nothing. Controls whose ParentFont is True follow their parent's font.
  TFont& Font() const { return *font_; }
  bool ParentFont() const { return parentFont_; }
  void SetParentFont(bool value);

  bool ShowHint() const { return showHint_; }
  void SetShowHint(bool value);
  bool ParentShowHint() const { return parentShowHint_; }
  void SetParentShowHint(bool value);
  TBiDiMode BiDiMode() const { return biDiMode_; }
  void SetBiDiMode(TBiDiMode value);
  bool ParentBiDiMode() const { return parentBiDiMode_; }
  void SetParentBiDiMode(bool value);

  TSizeConstraints& Constraints() const { return *constraints_; }
  TCursor DragCursor() const { return dragCursor_; }
  void SetDragCursor(TCursor value) { dragCursor_ = value; }
  TDragKind DragKind() const { return dragKind_; }
  void SetDragKind(TDragKind value) { dragKind_ = value; }
  TDragMode DragMode() const { return dragMode_; }
  void SetDragMode(TDragMode value) { dragMode_ = value; }
  TComponent* PopupMenu() const { return popupMenu_; }
  void SetPopupMenu(TComponent* value) { popupMenu_ = value; }

  bool Visible() const { return visible_; }
  void SetVisible(bool value);
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool value);

  PRU_EVENT_PROPERTY(OnCanResize)
  PRU_EVENT_PROPERTY(OnClick)
  PRU_EVENT_PROPERTY(OnConstrainedResize)
  PRU_EVENT_PROPERTY(OnContextPopup)
  PRU_EVENT_PROPERTY(OnDblClick)
  PRU_EVENT_PROPERTY(OnDragDrop)
  PRU_EVENT_PROPERTY(OnDragOver)
  PRU_EVENT_PROPERTY(OnEndDock)
  PRU_EVENT_PROPERTY(OnEndDrag)
  PRU_EVENT_PROPERTY(OnMouseDown)
  PRU_EVENT_PROPERTY(OnMouseMove)
  PRU_EVENT_PROPERTY(OnMouseUp)
  PRU_EVENT_PROPERTY(OnMouseWheel)
  PRU_EVENT_PROPERTY(OnMouseWheelDown)
  PRU_EVENT_PROPERTY(OnMouseWheelUp)
  PRU_EVENT_PROPERTY(OnResize)
  PRU_EVENT_PROPERTY(OnStartDock)
  PRU_EVENT_PROPERTY(OnStartDrag)

  // Rescales by n/d: left and top by MulDiv, width and height so that the right and bottom
  // edges scale too; the font's size in points when the control does not take its parent's.
  virtual void ChangeScale(int n, int d);

  // Takes again from the parent each value whose switch is True.
  void TakeParentValues() override;

  // The peer that shows the control, or nullptr while it stands on no shown window.
  native::ControlPeer* Peer() const { return peer_.get(); }

 protected:
  // Starting values of a class, set without touching the Parent... switches.
  void initColor(TColor color, bool parentColor);
  void initParentFont(bool parentFont) { parentFont_ = parentFont; }
  void initVisible(bool visible) { visible_ = visible; }
  void initBounds(int left, int top, int width, int height);

  // The parent's value changed, or the switch asks to take it again.
  virtual void takeParentValue(ParentValue which);
  // Tells the controls standing on this one that one of its values changed.
  virtual void notifyChildren(ParentValue /*which*/) {}
  // The font changed; the base clears ParentFont (unless the parent's font is being taken)
  // and redraws.
  virtual void fontChanged();

  // The backend of the form the control stands on, or nullptr.
  native::Backend* backend() const;

  // The peer of this class, created through the window's peer; none by default.
  virtual std::unique_ptr<native::ControlPeer> createPeer(native::WindowPeer& /*window*/,
                                                          native::ControlEvents& /*events*/) {
    return nullptr;
  }
  // Pushes every value that the peer shows onto a new peer.
  virtual void syncPeer();
  // Give the control a peer when its form has one; release it (and those of its children).
  virtual void attachPeer();
  virtual void detachPeer();
  // Called just before the peer is released.
  virtual void peerReleasing() {}

  // Show a changed value on the peer (a form shows them on its window).
  virtual void updatePeerBounds();
  virtual void updatePeerColor();
  virtual void updatePeerFont();
  virtual void updatePeerVisible();
  virtual void updatePeerEnabled();

  // What the peer reports; each runs through the application's exception display.
  virtual void peerClicked() {}
  virtual void peerFocused() {}
  virtual void peerTextEdited() {}

  bool followingParent() const { return followingParent_; }

 private:
  friend class TWinControl;

  class PeerEvents : public native::ControlEvents {
   public:
    explicit PeerEvents(TControl& control) : control_(control) {}
    void onClick() override;
    void onFocused() override;
    void onTextEdited() override;

   private:
    TControl& control_;
  };

  void changeColor(TColor value, bool fromParent);

  TWinControl* parent_ = nullptr;
  int left_ = 0;
  int top_ = 0;
  int width_ = 0;
  int height_ = 0;
  TCursor cursor_ = crDefault;
  std::string hint_;
  THelpType helpType_ = htContext;
  std::string helpKeyword_;
  int helpContext_ = 0;
  TComponent* action_ = nullptr;
  TAlign align_ = alNone;
  TAnchors anchors_ = memberBit(akLeft) | memberBit(akTop);
  bool autoSize_ = false;
  TColor color_ = clWindow;
  bool parentColor_ = true;
  std::unique_ptr<TFont> font_;
  bool parentFont_ = true;
  bool showHint_ = false;
  bool parentShowHint_ = true;
  TBiDiMode biDiMode_ = bdLeftToRight;
  bool parentBiDiMode_ = true;
  std::unique_ptr<TSizeConstraints> constraints_;
  TCursor dragCursor_ = crDrag;
  TDragKind dragKind_ = dkDrag;
  TDragMode dragMode_ = dmManual;
  TComponent* popupMenu_ = nullptr;
  bool visible_ = true;
  bool enabled_ = true;
  bool followingParent_ = false;
  PeerEvents peerEvents_{*this};
  std::unique_ptr<native::ControlPeer> peer_;
};

}  // namespace platform
