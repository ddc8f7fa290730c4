// TComponent: names, ownership and the loading state.
#include "platform/component.h"

#include <algorithm>

#include "platform/exception.h"

namespace platform {
namespace {
// "A component named %s already exists", in two pieces around the name.
constexpr std::string_view kDuplicateNameBefore = "A component named ";
constexpr std::string_view kDuplicateNameAfter = " already exists";

char lowerAscii(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
}
}  // namespace

bool sameText(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return lowerAscii(x) == lowerAscii(y);
         });
}

TComponent::~TComponent() {
  while (!components_.empty()) {
    std::unique_ptr<TComponent> last = std::move(components_.back());
    components_.pop_back();
    last.reset();
  }
}

void TComponent::SetName(std::string name) {
  if (sameText(name, name_)) {
    name_ = std::move(name);
    return;
  }
  if (owner_ != nullptr && !name.empty()) {
    TComponent* other = owner_->FindComponent(name);
    if (other != nullptr && other != this) {
      std::string message(kDuplicateNameBefore);
      message += name;
      message += kDuplicateNameAfter;
      throw EComponentError(std::move(message));
    }
  }
  name_ = std::move(name);
}

TComponent* TComponent::FindComponent(std::string_view name) const {
  if (name.empty()) return nullptr;
  for (const auto& component : components_) {
    if (sameText(component->Name(), name)) return component.get();
  }
  return nullptr;
}

std::vector<TComponent*> TComponent::ChildrenToWrite(const TComponent& root) const {
  std::vector<TComponent*> children;
  if (&root == this) {
    for (const auto& component : components_) children.push_back(component.get());
  }
  return children;
}

void TComponent::adopt(std::unique_ptr<TComponent> component) {
  component->owner_ = this;
  components_.push_back(std::move(component));
}

std::unique_ptr<TComponent> TComponent::RemoveComponent(TComponent& component) {
  auto it = std::find_if(components_.begin(), components_.end(),
                         [&](const auto& owned) { return owned.get() == &component; });
  if (it == components_.end()) return nullptr;
  std::unique_ptr<TComponent> result = std::move(*it);
  components_.erase(it);
  result->owner_ = nullptr;
  return result;
}

}  // namespace platform
