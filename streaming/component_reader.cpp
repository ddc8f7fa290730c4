// The component reader: applies the lines of a block through the class tables, creates the
// components of nested blocks, resolves references once everything is read, then runs the
// completion hooks.
#include "streaming/component_reader.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <pru/proptext/code_page.h>
#include "platform/application.h"
#include "platform/exception.h"
#include "streaming/component_names.h"
#include "streaming/message_text.h"
#include "streaming/messages.h"
#include "streaming/property_model.h"
#include "streaming/proptext_names.h"

namespace streaming {
namespace {

constexpr std::string_view kUniqueName = "%s_%d";
// In a reference, the object being read (or, after a point, the component reached).
constexpr std::string_view kOwnerName = "Owner";

using platform::sameText;
using platform::TComponent;
using platform::TPersistent;

// The line being applied, for the message of its failure.
struct LineSite {
  const TComponent& holder;  // the object whose block holds the line
  std::string_view path;
};

template <typename Failure = platform::EReadError>
[[noreturn]] void failLine(const LineSite& site, std::string_view underlying) {
  const std::string objectName =
      site.holder.Name().empty() ? std::string(site.holder.ClassName()) : site.holder.Name();
  throw Failure(fillMessage(kErrorReading, {objectName, ".", site.path, underlying}));
}

[[noreturn]] void failValue(const LineSite& site) {
  failLine(site, kInvalidPropertyValue);
}

// Whether blocks nest deeper than the limit; stops looking one level past it.
bool nestsTooDeep(BlockRef block, int depth) {
  if (depth > kMaxNesting) return true;
  for (BlockRef child : block.children()) {
    if (nestsTooDeep(child, depth + 1)) return true;
  }
  return false;
}

// "A.B.C" as "A" and "B.C"; the rest is empty for a name without a point.
std::pair<std::string_view, std::string_view> splitFirst(std::string_view name) {
  const std::size_t dot = name.find('.');
  if (dot == std::string_view::npos) return {name, {}};
  return {name.substr(0, dot), name.substr(dot + 1)};
}

// Goes down from a component through owned components by the parts of a dotted name;
// "Owner" stays where it is. nullptr when a part names nothing.
TComponent* descend(TComponent* component, std::string_view rest) {
  while (component != nullptr && !rest.empty()) {
    auto [part, after] = splitFirst(rest);
    if (!sameText(part, kOwnerName)) component = component->FindComponent(part);
    rest = after;
  }
  return component;
}

std::optional<std::int64_t> integerOf(const PropertyDescriptor& property, ValueRef value) {
  std::optional<std::int64_t> number;
  if (value.is(NodeKind::Integer) || value.is(NodeKind::Int64)) number = value.integer();
  if (value.is(NodeKind::Identifier)) {
    if (property.map != nullptr) number = property.map->valueOf(value.identifier());
  }
  // A number outside the type's range would be stored as some other value.
  if (number && (*number < property.minValue || *number > property.maxValue)) return std::nullopt;
  return number;
}

// An identifier that names no member is refused like a value of the wrong kind: no member
// could stand for it, and a value outside the enumeration is never stored.
std::optional<std::int64_t> enumerationOf(const PropertyDescriptor& property, ValueRef value) {
  const EnumType& type = *property.enumType;
  if (value.is(NodeKind::Identifier)) {
    if (std::optional<int> ordinal = type.ordinalOf(value.identifier())) return *ordinal;
    return std::nullopt;
  }
  if (value.is(NodeKind::Boolean)) {
    if (&type == &booleanType()) return value.boolean() ? 1 : 0;
  }
  return std::nullopt;
}

// Members that the element type lacks, and integer elements, are passed over.
std::optional<std::int64_t> setOf(const PropertyDescriptor& property, ValueRef value) {
  if (!value.is(NodeKind::Set)) return std::nullopt;
  std::uint64_t mask = 0;
  for (MemberRef member : value.members()) {
    std::optional<int> ordinal = property.enumType->ordinalOf(member.name());
    if (ordinal && *ordinal < 64) mask |= std::uint64_t{1} << *ordinal;
  }
  return static_cast<std::int64_t>(mask);
}

class Reader {
 public:
  explicit Reader(TComponent& root) : root_(root), rootClass_(classInfoOf(root)) {}
  Reader(const Reader&) = delete;
  Reader& operator=(const Reader&) = delete;

  // A reading that fails leaves no object in the loading state; the completion hooks do
  // not run for it.
  ~Reader() {
    if (!began_ || completed_) return;
    root_.SetLoading(false);
    for (TComponent* component : created_) {
      if (component != nullptr) component->SetLoading(false);
    }
  }

  void read(BlockRef block) {
    began_ = true;
    root_.BeginReading();
    root_.SetName(uniqueName(block.name()));
    readBody(root_, block);
    resolveReferences();
    root_.TakeParentValues();
    for (TComponent* component : created_) component->TakeParentValues();
    root_.EndReading();
    root_.Loaded();
    for (TComponent* component : created_) component->Loaded();
    completed_ = true;
    resolveReferencesAmongForms();
  }

 private:
  struct PendingReference {
    TPersistent* object;
    const PropertyDescriptor* property;
    std::string name;
    bool active;
  };

  // The header's name, or, when a form of the application bears it, the first of
  // name_1, name_2, ... that none bears.
  static std::string uniqueName(std::string_view name) {
    const platform::TApplication* application = platform::Application();
    if (name.empty() || application == nullptr) return std::string(name);
    auto taken = [&](std::string_view candidate) {
      for (const TComponent* form : application->Forms()) {
        if (sameText(form->Name(), candidate)) return true;
      }
      return false;
    };
    std::string candidate(name);
    for (int number = 1; taken(candidate); ++number) {
      candidate = fillMessage(kUniqueName, {name, std::to_string(number)});
    }
    return candidate;
  }

  void readBody(TComponent& holder, BlockRef block) {
    for (LineRef line : block.properties()) applyLine(holder, line);
    for (BlockRef child : block.children()) readNested(holder, child);
  }

  void applyLine(TComponent& holder, LineRef line) {
    const LineSite site{holder, line.path()};
    TPersistent* object = &holder;
    std::string_view rest = line.path();
    for (;;) {
      const ClassInfo& info = classInfoOf(*object);
      auto [part, after] = splitFirst(rest);
      const PropertyDescriptor* property = info.findProperty(part);
      if (after.empty() && part.size() == rest.size()) {
        applyLast(site, *object, info, property, part, line.value());
        return;
      }
      if (property == nullptr) failLine(site, fillMessage(kPropertyDoesNotExist, {part}));
      if (property->kind != PropertyKind::Object) failLine(site, kInvalidPropertyPath);
      object = property->getObject(*object);
      if (object == nullptr) failLine(site, kInvalidPropertyPath);
      rest = after;
    }
  }

  void applyLast(const LineSite& site, TPersistent& object, const ClassInfo& info,
                 const PropertyDescriptor* property, std::string_view name, ValueRef value) {
    if (property != nullptr) {
      applyPublished(site, object, *property, value);
      return;
    }
    const DefinedProperty* defined = info.findDefined(name);
    if (defined == nullptr || !defined->read) {
      failLine(site, fillMessage(kPropertyDoesNotExist, {name}));
    }
    if (!defined->read(object, value)) failValue(site);
  }

  void applyPublished(const LineSite& site, TPersistent& object, const PropertyDescriptor& property,
                      ValueRef value) {
    switch (property.kind) {
      case PropertyKind::Integer:
        return setOrdinal(site, object, property, integerOf(property, value));
      case PropertyKind::Enumeration:
        return setOrdinal(site, object, property, enumerationOf(property, value));
      case PropertyKind::Set:
        return setOrdinal(site, object, property, setOf(property, value));
      case PropertyKind::String: {
        if (!value.is(NodeKind::Text)) failValue(site);
        std::string ansi = pru::proptext::unicodeToAnsi(value.textView(text_));
        // A name that no header could carry would make every later save unreadable.
        if (auto invalid = invalidComponentName(object, property, ansi)) {
          failLine<platform::EComponentError>(site, *invalid);
        }
        // The owner would refuse it; the line says so, as any line that cannot be applied.
        if (takesAnotherComponentsName(object, property, ansi)) {
          failLine<platform::EComponentError>(site, fillMessage(kComponentExists, {ansi}));
        }
        property.setString(object, std::move(ansi));
        return;
      }
      case PropertyKind::Reference:
        return applyReference(site, object, property, value);
      case PropertyKind::Event:
        return applyEvent(site, object, property, value);
      case PropertyKind::Object:
        // A value for the owned object itself (Font = nil, Lines = Memo1) is refused: the
        // object keeps its owned object, whose inner properties are set through paths.
        failValue(site);
    }
  }

  static void setOrdinal(const LineSite& site, TPersistent& object,
                         const PropertyDescriptor& property, std::optional<std::int64_t> value) {
    if (!value) failValue(site);
    property.setOrdinal(object, *value);
  }

  void applyReference(const LineSite& site, TPersistent& object, const PropertyDescriptor& property,
                      ValueRef value) {
    const bool identifier = value.is(NodeKind::Identifier);
    if (!identifier && !value.is(NodeKind::Nil)) failValue(site);
    // A later line for the same property replaces what an earlier one left to resolve.
    const Key key{&object, &property};
    if (auto it = pendingIndex_.find(key); it != pendingIndex_.end()) {
      pending_[it->second].active = false;
      pendingIndex_.erase(it);
    }
    if (!identifier) {
      property.setReference(object, nullptr);
      return;
    }
    pendingIndex_.emplace(key, pending_.size());
    pending_.push_back(PendingReference{&object, &property, std::string(value.identifier()), true});
  }

  void applyEvent(const LineSite& site, TPersistent& object, const PropertyDescriptor& property,
                  ValueRef value) {
    if (value.is(NodeKind::Nil)) {
      property.setEvent(object, platform::TNotifyEvent{});
      return;
    }
    const PublishedMethod* method =
        value.is(NodeKind::Identifier) ? rootClass_.findMethod(value.identifier()) : nullptr;
    if (method == nullptr) failValue(site);
    property.setEvent(object, platform::TNotifyEvent{&root_, method->code});
  }

  void readNested(TComponent& holder, BlockRef block) {
    if (block.kind() == BlockKind::Inherited) {
      TComponent* existing = root_.FindComponent(block.name());
      if (existing == nullptr) {
        throw platform::EReadError(fillMessage(kAncestorNotFound, {block.name()}));
      }
      readBody(*existing, block);
      return;
    }
    // Held here until its block has read without failure; a failure destroys it.
    std::unique_ptr<TComponent> component = creatableClass(block.className()).create();
    if (component == nullptr) {
      throw platform::EClassNotFound(fillMessage(kClassNotFound, {block.className()}));
    }
    requireFreeName(block.name());
    component->SetName(std::string(block.name()));
    const std::size_t slot = created_.size();
    created_.push_back(nullptr);
    component->SetParentComponent(&holder);
    component->BeginReading();
    readBody(*component, block);
    // Its own nested blocks may have taken the name meanwhile, and a Name line of its own
    // may have renamed it while nothing owned it to refuse a name already in use.
    requireFreeName(component->Name());
    created_[slot] = &root_.InsertComponent(std::move(component));
  }

  // Among the classes of the root's published fields, then among the registered classes.
  const ClassInfo& creatableClass(std::string_view className) const {
    for (const PublishedField& field : rootClass_.fields()) {
      if (!sameText(field.className, className)) continue;
      if (const ClassInfo* info = findClassInfo(field.className)) return *info;
    }
    if (const ClassInfo* info = findRegisteredClass(className)) return *info;
    throw platform::EClassNotFound(fillMessage(kClassNotFound, {className}));
  }

  void requireFreeName(std::string_view name) const {
    if (root_.FindComponent(name) != nullptr) {
      throw platform::EComponentError(fillMessage(kComponentExists, {name}));
    }
  }

  // Names found among the root's components are set now; a name without a point that
  // nothing matches empties the reference; a dotted name whose first part matches nothing
  // waits for the forms of the application.
  void resolveReferences() {
    for (PendingReference& reference : pending_) {
      if (!reference.active) continue;
      auto [first, rest] = splitFirst(reference.name);
      TComponent* start = sameText(first, kOwnerName) ? &root_ : root_.FindComponent(first);
      if (start == nullptr && !rest.empty()) {
        amongForms_.push_back(std::move(reference));
        continue;
      }
      reference.property->setReference(*reference.object, descend(start, rest));
    }
  }

  // The first part names a form of the application, the rest a component inside it; when
  // nothing bears the name the reference keeps its value.
  void resolveReferencesAmongForms() {
    const platform::TApplication* application = platform::Application();
    if (application == nullptr) return;
    for (const PendingReference& reference : amongForms_) {
      auto [first, rest] = splitFirst(reference.name);
      for (TComponent* form : application->Forms()) {
        if (!sameText(form->Name(), first)) continue;
        if (TComponent* target = descend(form, rest)) {
          reference.property->setReference(*reference.object, target);
        }
        break;
      }
    }
  }

  using Key = std::pair<const TPersistent*, const PropertyDescriptor*>;
  struct KeyLess {
    bool operator()(const Key& a, const Key& b) const {
      const std::less<const void*> less;
      if (a.first != b.first) return less(a.first, b.first);
      return less(a.second, b.second);
    }
  };

  TComponent& root_;
  const ClassInfo& rootClass_;
  // The components created by nested blocks, in order of creation; an entry stays empty
  // until its block has read without failure.
  std::vector<TComponent*> created_;
  std::vector<PendingReference> pending_;
  std::map<Key, std::size_t, KeyLess> pendingIndex_;
  std::vector<PendingReference> amongForms_;
  std::u16string text_;  // a text value, decoded
  bool began_ = false;
  bool completed_ = false;
};

}  // namespace

void readComponent(TComponent& root, const PropertyTree& tree) {
  if (tree.empty()) return;  // no block to read
  if (nestsTooDeep(tree.root(), 1)) throw platform::EReadError(std::string(kNestingTooDeep));
  Reader(root).read(tree.root());
}

}  // namespace streaming
