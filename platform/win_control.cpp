// TWinControl: the controls on a window control, its tab order and the peers of its controls.
#include "platform/win_control.h"

#include <algorithm>
#include <limits>

#include "platform/custom_form.h"

namespace platform {

// Keeps pointers, without owning them, to the controls standing on it in controls_, and to the
// window controls among them in tabList_; each child's tabPlace_ mirrors its index there. A change
// to the lists goes up to the form, whose window peer gets one flattened tab order, while parent
// values, scaling and peers go down to the children. Destruction releases the children before
// leaving the parent, so none is left pointing at a destroyed control.
TWinControl::~TWinControl() {
  BeginDestroying();
  releaseControls();
  // Leaves the parent while still a window control, so that the form can drop it as its
  // active control.
  if (TWinControl* parent = Parent()) parent->removeControl(*this, this);
}

// Cuts the links directly instead of calling removeControl for each control, so controlRemoved is
// not called and no new tab order is sent. The controls themselves are not deleted.
void TWinControl::releaseControls() {
  for (TControl* control : controls_) {
    control->detachPeer();
    control->parent_ = nullptr;
  }
  controls_.clear();
  tabList_.clear();
}

native::WindowPeer* TWinControl::windowPeer() const {
  // Climbs the parents until an override supplies a peer; the result is null when the chain ends
  // without one.
  return Parent() != nullptr ? Parent()->windowPeer() : nullptr;
}

void TWinControl::insertControl(TControl& control, TWinControl* windowed) {
  controls_.push_back(&control);
  control.parent_ = this;
  if (windowed != nullptr) {
    windowed->tabPlace_ = tabList_.size();
    tabList_.push_back(windowed);
    // During loading the kept value may already hold a place that was read, which SortTabOrder
    // needs later, so it is not overwritten by the order of insertion.
    if (!windowed->Loading()) windowed->keptTabOrder_ = static_cast<int>(tabList_.size()) - 1;
  }
  control.TakeParentValues();
  control.attachPeer();
  // Has to follow attachPeer, because collectTabPeers leaves out a control that has no peer yet.
  updateFormTabOrder();
}

void TWinControl::removeControl(TControl& control, TWinControl* windowed) {
  controls_.erase(std::remove(controls_.begin(), controls_.end(), &control), controls_.end());
  if (windowed != nullptr) {
    auto it = std::find(tabList_.begin(), tabList_.end(), windowed);
    if (it != tabList_.end()) {
      const auto from = static_cast<std::size_t>(it - tabList_.begin());
      tabList_.erase(it);
      // Only places behind the gap have changed: after index 1 of four is removed, the controls
      // now at 1 and 2 are renumbered.
      renumberTabPlaces(from);
    }
    controlRemoved(*windowed);
  }
  control.detachPeer();
  control.parent_ = nullptr;
  updateFormTabOrder();
}

void TWinControl::controlRemoved(TWinControl& control) {
  if (TWinControl* parent = Parent()) parent->controlRemoved(control);
}

int TWinControl::TabOrder() const {
  const TWinControl* parent = Parent();
  if (parent == nullptr) return keptTabOrder_;
  // tabPlace_ starts at 0 and is not reset on removal, so it counts only if the parent's list
  // holds this very control at that index.
  const bool listed = tabPlace_ < parent->tabList_.size() && parent->tabList_[tabPlace_] == this;
  return listed ? static_cast<int>(tabPlace_) : keptTabOrder_;
}

void TWinControl::SetTabOrder(int value) {
  keptTabOrder_ = value;
  if (Parent() != nullptr && !Loading()) Parent()->moveInTabOrder(*this, value);
}

void TWinControl::moveInTabOrder(TWinControl& control, int place) {
  tabList_.erase(std::remove(tabList_.begin(), tabList_.end(), &control), tabList_.end());
  const int size = static_cast<int>(tabList_.size());
  // The size no longer includes the control itself, so it names the end: in a list of three, both
  // 5 and -1 become 2, and 2 is also what is kept below.
  if (place < 0 || place > size) place = size;
  tabList_.insert(tabList_.begin() + place, &control);
  renumberTabPlaces(0);
  control.keptTabOrder_ = place;
  updateFormTabOrder();
}

void TWinControl::renumberTabPlaces(std::size_t from) {
  for (std::size_t i = from; i < tabList_.size(); ++i) tabList_[i]->tabPlace_ = i;
}

void TWinControl::SortTabOrder() {
  // The recursion is a separate method so that the peer gets the order once, after every level is
  // sorted.
  sortTabLists();
  updateFormTabOrder();
}

void TWinControl::sortTabLists() {
  auto key = [](const TWinControl* control) {
    return control->keptTabOrder_ < 0 ? std::numeric_limits<int>::max() : control->keptTabOrder_;
  };
  // Kept values 2, -1, 0 are ordered 0, 2, -1 and then rewritten as 0, 1, 2. Equal values stay in
  // their present order.
  std::stable_sort(tabList_.begin(), tabList_.end(),
                   [&](const TWinControl* a, const TWinControl* b) { return key(a) < key(b); });
  renumberTabPlaces(0);
  for (std::size_t i = 0; i < tabList_.size(); ++i) {
    tabList_[i]->keptTabOrder_ = static_cast<int>(i);
    tabList_[i]->sortTabLists();
  }
}

void TWinControl::collectTabPeers(std::vector<native::ControlPeer*>& peers) const {
  // Goes depth first, so a control comes directly before the window controls standing on it. One
  // without a peer is skipped, but those on it are still visited.
  for (const TWinControl* control : tabList_) {
    if (control->Peer() != nullptr) peers.push_back(control->Peer());
    control->collectTabPeers(peers);
  }
}

void TWinControl::updateFormTabOrder() {
  TCustomForm* form = ParentForm();
  if (form == nullptr || form->windowPeer() == nullptr) return;
  // A reading may put many controls on the form: the peer takes their order once.
  if (form->Loading()) {
    // The flag is set on the form, whichever control changed, because the form's own LoadingEnded
    // delivers the order.
    static_cast<TWinControl*>(form)->tabOrderPending_ = true;
    return;
  }
  std::vector<native::ControlPeer*> peers;
  form->collectTabPeers(peers);
  form->windowPeer()->setTabOrder(peers);
}

void TWinControl::LoadingEnded() {
  TControl::LoadingEnded();
  if (!tabOrderPending_) return;
  tabOrderPending_ = false;
  // The form must have left the loading state by now, or this call would only set the flag again.
  updateFormTabOrder();
}

void TWinControl::SetCtl3D(bool value) {
  changeCtl3D(value, false);
}

void TWinControl::changeCtl3D(bool value, bool fromParent) {
  if (value == ctl3D_) return;
  ctl3D_ = value;
  // A value set directly ends the following of the parent; one that came from the parent keeps it,
  // so later changes still arrive.
  if (!fromParent) parentCtl3D_ = false;
  notifyChildren(ParentValue::Ctl3D);
}

void TWinControl::SetParentCtl3D(bool value) {
  parentCtl3D_ = value;
  if (value && !Loading()) takeParentValue(ParentValue::Ctl3D);
}

void TWinControl::takeParentValue(ParentValue which) {
  if (which == ParentValue::Ctl3D) {
    if (parentCtl3D_ && Parent() != nullptr) changeCtl3D(Parent()->Ctl3D(), true);
    return;
  }
  TControl::takeParentValue(which);
}

void TWinControl::notifyChildren(ParentValue which) {
  for (TControl* control : controls_) control->takeParentValue(which);
}

void TWinControl::attachPeer() {
  TControl::attachPeer();
  // The control's own peer comes before those of its children; detachPeer goes the other way
  // round.
  for (TControl* control : controls_) control->attachPeer();
}

void TWinControl::detachPeer() {
  for (TControl* control : controls_) control->detachPeer();
  TControl::detachPeer();
}

void TWinControl::peerFocused() {
  TCustomForm* form = ParentForm();
  if (form != nullptr && form != this) form->controlFocused(*this);
}

bool TWinControl::CanFocus() const {
  const TCustomForm* form = ParentForm();
  if (form == nullptr) return false;
  // Stops before the form, so the form's Visible is not asked, only its Enabled below.
  for (const TControl* c = this; c != form; c = c->Parent()) {
    if (!c->Visible() || !c->Enabled()) return false;
  }
  return form->Enabled();
}

bool TWinControl::Focused() const {
  return Peer() != nullptr && Peer()->focused();
}

void TWinControl::SetFocus() {
  TCustomForm* form = ParentForm();
  if (form != nullptr && form != this) form->SetActiveControl(this);
}

void TWinControl::ChangeScale(int n, int d) {
  TControl::ChangeScale(n, d);
  for (TControl* control : controls_) control->ChangeScale(n, d);
}

std::vector<TComponent*> TWinControl::ChildrenToWrite(const TComponent& root) const {
  std::vector<TComponent*> children;
  for (TControl* control : controls_) {
    if (control->Owner() == &root) children.push_back(control);
  }
  if (this == &root) {
    for (int i = 0; i < root.ComponentCount(); ++i) {
      TComponent* component = root.Components(i);
      auto* control = dynamic_cast<TControl*>(component);
      // A control with a parent is left to the ChildrenToWrite of that parent, which keeps it from
      // being listed twice.
      if (control == nullptr || control->Parent() == nullptr) children.push_back(component);
    }
  }
  return children;
}

}  // namespace platform
