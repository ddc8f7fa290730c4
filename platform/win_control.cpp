// TWinControl: the controls on a window control, its tab order and the peers of its controls.
#include "platform/win_control.h"

#include <algorithm>
#include <limits>

#include "platform/custom_form.h"

namespace platform {

TWinControl::~TWinControl() {
  releaseControls();
  // Leaves the parent while still a window control, so that the form can drop it as its
  // active control.
  if (TWinControl* parent = Parent()) parent->removeControl(*this, this);
}

void TWinControl::releaseControls() {
  for (TControl* control : controls_) {
    control->detachPeer();
    control->parent_ = nullptr;
  }
  controls_.clear();
  tabList_.clear();
}

native::WindowPeer* TWinControl::windowPeer() const {
  return Parent() != nullptr ? Parent()->windowPeer() : nullptr;
}

void TWinControl::insertControl(TControl& control, TWinControl* windowed) {
  controls_.push_back(&control);
  control.parent_ = this;
  if (windowed != nullptr) {
    tabList_.push_back(windowed);
    if (!windowed->Loading()) windowed->keptTabOrder_ = static_cast<int>(tabList_.size()) - 1;
  }
  control.TakeParentValues();
  control.attachPeer();
  updateFormTabOrder();
}

void TWinControl::removeControl(TControl& control, TWinControl* windowed) {
  controls_.erase(std::remove(controls_.begin(), controls_.end(), &control), controls_.end());
  if (windowed != nullptr) {
    tabList_.erase(std::remove(tabList_.begin(), tabList_.end(), windowed), tabList_.end());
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
  auto it = std::find(parent->tabList_.begin(), parent->tabList_.end(), this);
  return it == parent->tabList_.end() ? keptTabOrder_
                                      : static_cast<int>(it - parent->tabList_.begin());
}

void TWinControl::SetTabOrder(int value) {
  keptTabOrder_ = value;
  if (Parent() != nullptr && !Loading()) Parent()->moveInTabOrder(*this, value);
}

void TWinControl::moveInTabOrder(TWinControl& control, int place) {
  tabList_.erase(std::remove(tabList_.begin(), tabList_.end(), &control), tabList_.end());
  const int size = static_cast<int>(tabList_.size());
  if (place < 0 || place > size) place = size;
  tabList_.insert(tabList_.begin() + place, &control);
  control.keptTabOrder_ = place;
  updateFormTabOrder();
}

void TWinControl::SortTabOrder() {
  auto key = [](const TWinControl* control) {
    return control->keptTabOrder_ < 0 ? std::numeric_limits<int>::max() : control->keptTabOrder_;
  };
  std::stable_sort(tabList_.begin(), tabList_.end(),
                   [&](const TWinControl* a, const TWinControl* b) { return key(a) < key(b); });
  for (std::size_t i = 0; i < tabList_.size(); ++i) {
    tabList_[i]->keptTabOrder_ = static_cast<int>(i);
    tabList_[i]->SortTabOrder();
  }
  updateFormTabOrder();
}

void TWinControl::collectTabPeers(std::vector<native::ControlPeer*>& peers) const {
  for (const TWinControl* control : tabList_) {
    if (control->Peer() != nullptr) peers.push_back(control->Peer());
    control->collectTabPeers(peers);
  }
}

void TWinControl::updateFormTabOrder() {
  TCustomForm* form = ParentForm();
  if (form == nullptr || form->windowPeer() == nullptr) return;
  std::vector<native::ControlPeer*> peers;
  form->collectTabPeers(peers);
  form->windowPeer()->setTabOrder(peers);
}

void TWinControl::SetCtl3D(bool value) {
  changeCtl3D(value, false);
}

void TWinControl::changeCtl3D(bool value, bool fromParent) {
  if (value == ctl3D_) return;
  ctl3D_ = value;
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
      if (control == nullptr || control->Parent() == nullptr) children.push_back(component);
    }
  }
  return children;
}

}  // namespace platform
