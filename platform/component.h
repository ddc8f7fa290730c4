// TComponent: a named object that owns other components, in order, and can be loaded.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/persistent.h"

namespace platform {

class TComponent : public TPersistent {
 public:
  TComponent() = default;
  // Owned components are destroyed last created first.
  ~TComponent() override;

  std::string_view ClassName() const override { return "TComponent"; }

  const std::string& Name() const { return name_; }
  // Renames; fails with EComponentError "A component named %s already exists" when a
  // component of the same owner already bears the name (ignoring ASCII case).
  virtual void SetName(std::string name);

  int Tag() const { return tag_; }
  void SetTag(int tag) { tag_ = tag; }

  TComponent* Owner() const { return owner_; }
  int ComponentCount() const { return static_cast<int>(components_.size()); }
  TComponent* Components(int index) const {
    return components_.at(static_cast<std::size_t>(index)).get();
  }
  // The owned component of that name, ignoring ASCII case, or nullptr (the first in the
  // order of ownership when several bear it). Looked up in an index, not by a scan.
  TComponent* FindComponent(std::string_view name) const;

  // Takes ownership of a component; it becomes the last of the owned components.
  template <typename T>
  T& InsertComponent(std::unique_ptr<T> component) {
    T& result = *component;
    adopt(std::unique_ptr<TComponent>(std::move(component)));
    return result;
  }
  // Gives an owned component back to the caller, who then holds it alone.
  std::unique_ptr<TComponent> RemoveComponent(TComponent& component);

  // The components written as nested blocks of this one when root is written: by default,
  // when this is the root, the components it owns, in order.
  virtual std::vector<TComponent*> ChildrenToWrite(const TComponent& root) const;

  // Reading a property text onto the component, in this order:
  // BeginReading when the reading starts (enters the loading state);
  // TakeParentValues when every line has been applied (a control takes again from its parent
  // what its Parent... switches say); EndReading after that (a form re-sorts its tab order
  // and checks its scale); Loaded last (leaves the loading state; classes add their steps).
  bool Loading() const { return loading_; }
  void SetLoading(bool loading);
  virtual void BeginReading() { loading_ = true; }
  virtual void TakeParentValues() {}
  virtual void EndReading() {}
  virtual void Loaded() { SetLoading(false); }

  // True once the destruction of a window control that is or owns the component has begun
  // (BeginDestroying): the component then keeps nothing for later.
  bool Destroying() const { return destroying_; }

  // A reading that creates this component from a nested block makes it stand on the object
  // whose block holds that nested block; controls take it as their parent. By default a
  // component stands on nothing, so this does nothing.
  virtual void SetParentComponent(TComponent* /*parent*/) {}

  // The design position of a component that is not a control (its icon at design time).
  int DesignLeft() const { return designLeft_; }
  int DesignTop() const { return designTop_; }
  void SetDesignLeft(int left) { designLeft_ = left; }
  void SetDesignTop(int top) { designTop_ = top; }

 protected:
  // Runs when the component leaves the loading state: when its reading completes, and when
  // it fails.
  virtual void LoadingEnded() {}
  // Marks the component and every component that it owns, at any depth, as being destroyed;
  // a destructor that releases what its owned components hold (their peers) calls it first.
  void BeginDestroying();

 private:
  // Names hashed and compared ignoring the case of ASCII letters.
  struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const;
  };
  struct NameEqual {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const;
  };
  // The owned components by name, each name's in the order of ownership; components without
  // a name are not in it.
  using NameIndex = std::unordered_map<std::string, std::vector<TComponent*>, NameHash, NameEqual>;

  void adopt(std::unique_ptr<TComponent> component);
  void indexName(TComponent& component);
  void unindexName(const TComponent& component);

  std::string name_;
  int tag_ = 0;
  TComponent* owner_ = nullptr;
  std::vector<std::unique_ptr<TComponent>> components_;
  NameIndex byName_;
  bool loading_ = false;
  bool destroying_ = false;
  int designLeft_ = 0;
  int designTop_ = 0;
};

// Compares two names ignoring the case of ASCII letters only.
bool sameText(std::string_view a, std::string_view b);

}  // namespace platform
