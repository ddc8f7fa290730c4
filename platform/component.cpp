// TComponent: names, ownership and the loading state.
#include "platform/component.h"

#include <algorithm>
#include <cstdint>

#include "platform/exception.h"
#include "platform/messages.h"

namespace platform {
namespace {

char lowerAscii(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
}
}  // namespace

bool sameText(std::string_view a, std::string_view b) {
  // The sizes are compared first because std::equal reads as many characters from b as a has.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return lowerAscii(x) == lowerAscii(y);
         });
}

// The hash must fold case exactly as NameEqual does: "Edit1" and "EDIT1" are equal there, so they
// have to give the same hash or a lookup would miss.
std::size_t TComponent::NameHash::operator()(std::string_view name) const {
  // FNV-1a over the lower-cased bytes.
  std::uint64_t hash = 14695981039346656037ULL;
  for (char c : name) {
    hash ^= static_cast<unsigned char>(lowerAscii(c));
    hash *= 1099511628211ULL;
  }
  return static_cast<std::size_t>(hash);
}

bool TComponent::NameEqual::operator()(std::string_view a, std::string_view b) const {
  return sameText(a, b);
}

// Each component is taken out of the list and the name index before it is destroyed, so a lookup
// made from its destructor no longer finds it. The name is unindexed while the component still
// exists, because unindexName reads it.
TComponent::~TComponent() {
  while (!components_.empty()) {
    std::unique_ptr<TComponent> last = std::move(components_.back());
    components_.pop_back();
    unindexName(*last);
    last.reset();
  }
}

void TComponent::BeginDestroying() {
  if (destroying_) return;
  destroying_ = true;
  for (const std::unique_ptr<TComponent>& component : components_) component->BeginDestroying();
}

void TComponent::SetName(std::string name) {
  if (sameText(name, name_)) {
    name_ = std::move(name);
    return;
  }
  if (owner_ != nullptr && !name.empty()) {
    TComponent* other = owner_->FindComponent(name);
    if (other != nullptr && other != this) {
      const std::size_t at = kComponentExists.find("%s");
      std::string message(kComponentExists.substr(0, at));
      message.append(name).append(kComponentExists.substr(at + 2));
      throw EComponentError(std::move(message));
    }
  }
  if (owner_ != nullptr) owner_->unindexName(*this);
  name_ = std::move(name);
  if (owner_ != nullptr) owner_->indexName(*this);
}

void TComponent::SetLoading(bool loading) {
  // LoadingEnded runs only on the step from true to false; clearing a flag that is already clear
  // does not run it again.
  const bool ended = loading_ && !loading;
  loading_ = loading;
  if (ended) LoadingEnded();
}

TComponent* TComponent::FindComponent(std::string_view name) const {
  if (name.empty()) return nullptr;
  auto it = byName_.find(name);
  // The list is never empty here, because unindexName erases an entry together with its last
  // bearer.
  return it == byName_.end() ? nullptr : it->second.front();
}

void TComponent::indexName(TComponent& component) {
  if (component.name_.empty()) return;
  auto it = byName_.find(std::string_view(component.name_));
  if (it == byName_.end()) it = byName_.emplace(component.name_, std::vector<TComponent*>{}).first;
  // Appended: a component joins its owner last, and a rename finds its new name free.
  it->second.push_back(&component);
}

void TComponent::unindexName(const TComponent& component) {
  if (component.name_.empty()) return;
  auto it = byName_.find(std::string_view(component.name_));
  if (it == byName_.end()) return;
  std::vector<TComponent*>& bearers = it->second;
  // Removal is by address, so other components bearing the same name stay indexed and keep their
  // order.
  bearers.erase(std::remove(bearers.begin(), bearers.end(), &component), bearers.end());
  if (bearers.empty()) byName_.erase(it);
}

std::vector<TComponent*> TComponent::ChildrenToWrite(const TComponent& root) const {
  std::vector<TComponent*> children;
  if (&root == this) {
    for (const auto& component : components_) children.push_back(component.get());
  }
  return children;
}

void TComponent::adopt(std::unique_ptr<TComponent> component) {
  // Unlike SetName, this does not check for a duplicate name; the index then holds several bearers
  // under one key.
  component->owner_ = this;
  indexName(*component);
  components_.push_back(std::move(component));
}

std::unique_ptr<TComponent> TComponent::RemoveComponent(TComponent& component) {
  auto it = std::find_if(components_.begin(), components_.end(),
                         [&](const auto& owned) { return owned.get() == &component; });
  // A component that this one does not own is left untouched, and the caller gets nullptr.
  if (it == components_.end()) return nullptr;
  std::unique_ptr<TComponent> result = std::move(*it);
  components_.erase(it);
  unindexName(*result);
  result->owner_ = nullptr;
  return result;
}

}  // namespace platform
