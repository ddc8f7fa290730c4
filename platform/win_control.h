// TWinControl: a control that holds other controls, in control order and in tab order.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/control.h"

namespace platform {

class TWinControl : public TControl {
 public:
  TWinControl() = default;
  // Lets its controls go first: they leave it and release their peers.
  ~TWinControl() override;

  std::string_view ClassName() const override { return "TWinControl"; }

  // The controls standing on this one, in the order they were put on it.
  int ControlCount() const { return static_cast<int>(controls_.size()); }
  TControl* Controls(int index) const { return controls_.at(static_cast<std::size_t>(index)); }
  // The window controls standing on this one, in the order the focus moves through them.
  const std::vector<TWinControl*>& TabOrderList() const { return tabList_; }

  // The control's place in its parent's tab order (the value last given when it has no
  // parent). Setting it keeps the value; while the control stands on a parent and is not
  // loading, it also moves the control to that place (the end for a value outside the list).
  int TabOrder() const;
  void SetTabOrder(int value);
  // The value that the last SetTabOrder gave, or the place the control was put at.
  int KeptTabOrder() const { return keptTabOrder_; }
  // Re-sorts the tab order by the kept values of the controls (stably; a negative value
  // counts as the end), and the kept values become the places; the same for the controls
  // standing on each of them.
  void SortTabOrder();

  bool TabStop() const { return tabStop_; }
  void SetTabStop(bool value) { tabStop_ = value; }
  bool Ctl3D() const { return ctl3D_; }
  void SetCtl3D(bool value);
  bool ParentCtl3D() const { return parentCtl3D_; }
  void SetParentCtl3D(bool value);
  TImeMode ImeMode() const { return imeMode_; }
  void SetImeMode(TImeMode value) { imeMode_ = value; }
  const std::string& ImeName() const { return imeName_; }
  void SetImeName(std::string value) { imeName_ = std::move(value); }
  TBevelEdges BevelEdges() const { return bevelEdges_; }
  void SetBevelEdges(TBevelEdges value) { bevelEdges_ = value; }
  TBevelCut BevelInner() const { return bevelInner_; }
  void SetBevelInner(TBevelCut value) { bevelInner_ = value; }
  TBevelKind BevelKind() const { return bevelKind_; }
  void SetBevelKind(TBevelKind value) { bevelKind_ = value; }
  TBevelCut BevelOuter() const { return bevelOuter_; }
  void SetBevelOuter(TBevelCut value) { bevelOuter_ = value; }
  int BorderWidth() const { return borderWidth_; }
  void SetBorderWidth(int value) { borderWidth_ = value; }
  bool DockSite() const { return dockSite_; }
  void SetDockSite(bool value) { dockSite_ = value; }
  bool UseDockManager() const { return useDockManager_; }
  void SetUseDockManager(bool value) { useDockManager_ = value; }

  PRU_EVENT_PROPERTY(OnDockDrop)
  PRU_EVENT_PROPERTY(OnDockOver)
  PRU_EVENT_PROPERTY(OnEnter)
  PRU_EVENT_PROPERTY(OnExit)
  PRU_EVENT_PROPERTY(OnGetSiteInfo)
  PRU_EVENT_PROPERTY(OnKeyDown)
  PRU_EVENT_PROPERTY(OnKeyPress)
  PRU_EVENT_PROPERTY(OnKeyUp)
  PRU_EVENT_PROPERTY(OnUnDock)

  // The control and every parent up to its form are visible and enabled, and the form is
  // enabled.
  bool CanFocus() const;
  // The peer has the keyboard focus.
  bool Focused() const;
  // Makes the control its form's active control (see TCustomForm::SetActiveControl).
  void SetFocus();

  // Rescales the control, then each control standing on it.
  void ChangeScale(int n, int d) override;

  // The controls standing on this one that root owns, in control order; then, when this is
  // root, the components root owns that stand on no control, in the order of ownership.
  std::vector<TComponent*> ChildrenToWrite(const TComponent& root) const override;

  // The window peer through which the peers of the controls on this one are created.
  virtual native::WindowPeer* windowPeer() const;

 protected:
  void initTabStop(bool value) { tabStop_ = value; }
  void takeParentValue(ParentValue which) override;
  void notifyChildren(ParentValue which) override;
  void attachPeer() override;
  void detachPeer() override;
  // The user moved the focus here: the form's active control follows.
  void peerFocused() override;
  // Every control leaves this one (releasing its peer); a form calls it before its window
  // peer goes.
  void releaseControls();
  // Gives the window peer the tab order of the whole form; while the form is loading, once
  // it leaves the loading state.
  void updateFormTabOrder();
  void LoadingEnded() override;
  // A window control on this one, or on one of its controls, left or is going away.
  virtual void controlRemoved(TWinControl& control);

 private:
  friend class TControl;

  // windowed: the control as a window control, or nullptr for one that is not.
  void insertControl(TControl& control, TWinControl* windowed);
  void removeControl(TControl& control, TWinControl* windowed);
  void changeCtl3D(bool value, bool fromParent);
  void moveInTabOrder(TWinControl& control, int place);
  // Each control in the tab list learns its place from the given index on.
  void renumberTabPlaces(std::size_t from);
  void sortTabLists();
  void collectTabPeers(std::vector<native::ControlPeer*>& peers) const;

  std::vector<TControl*> controls_;
  std::vector<TWinControl*> tabList_;
  int keptTabOrder_ = -1;
  // The control's index in its parent's tab list.
  std::size_t tabPlace_ = 0;
  // The form's tab order changed while it was loading; the peer has not taken it yet.
  bool tabOrderPending_ = false;
  bool tabStop_ = false;
  bool ctl3D_ = true;
  bool parentCtl3D_ = true;
  TImeMode imeMode_ = imDontCare;
  std::string imeName_;
  TBevelEdges bevelEdges_ =
      memberBit(beLeft) | memberBit(beTop) | memberBit(beRight) | memberBit(beBottom);
  TBevelCut bevelInner_ = bvRaised;
  TBevelKind bevelKind_ = bkNone;
  TBevelCut bevelOuter_ = bvLowered;
  int borderWidth_ = 0;
  bool dockSite_ = false;
  bool useDockManager_ = false;
};

}  // namespace platform
