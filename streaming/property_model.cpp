// The property model: identifier look-ups, the class tables built by inheritance, and the
// class library's registry of classes.
#include "streaming/property_model.h"

#include <algorithm>
#include <deque>

#include "platform/exception.h"
#include "streaming/message_text.h"
#include "streaming/messages.h"

namespace streaming {
namespace {

using platform::sameText;

// Builds class tables, keeps them in one registry and answers look-ups in them. A ClassBuilder
// copies the parent's lists, changes its own copy and yields a ClassInfo; registering stores that
// in the registry, where classInfoOf later finds it by a live object's class name. Searches are
// linear and the first match wins, so list order matters as well as content. The template here
// serves the look-ups by name: the caller passes a function that takes the name from an entry, and
// the iterator is const or mutable as the list is, which lets the builder replace an entry through
// it.
template <typename Entries, typename Name>
auto findByName(Entries& entries, std::string_view name, Name nameOf) {
  return std::find_if(entries.begin(), entries.end(),
                      [&](const auto& entry) { return sameText(nameOf(entry), name); });
}

// The class library's registry: every class with type information, and among them the
// classes that a reading may create by name. Filled at start-up, read afterwards.
struct Registry {
  std::deque<ClassInfo> classes;  // a deque keeps the addresses handed out stable
  // Holds names rather than tables. These, like the names inside the tables, are views, so the
  // characters they point at must live as long as the registry.
  std::vector<std::string_view> creatable;
};

Registry& registry() {
  // Created on first use, so a class may register during static initialisation whatever the order
  // in which source files are initialised.
  static Registry theRegistry;
  return theRegistry;
}

}  // namespace

std::optional<std::string_view> IdentMap::nameOf(std::int64_t value) const {
  for (const Entry& entry : entries_) {
    if (entry.value == value) return entry.name;
  }
  return std::nullopt;
}

std::optional<std::int64_t> IdentMap::valueOf(std::string_view name) const {
  auto it = findByName(entries_, name, [](const Entry& e) { return e.name; });
  if (it == entries_.end()) return std::nullopt;
  return it->value;
}

std::optional<int> EnumType::ordinalOf(std::string_view name) const {
  auto it = findByName(names_, name, [](std::string_view n) { return n; });
  if (it == names_.end()) return std::nullopt;
  // The position in the list is the ordinal, so the names must stand in the enumeration's own
  // order, without gaps.
  return static_cast<int>(it - names_.begin());
}

const EnumType& booleanType() {
  // One shared instance, since the component writer recognises booleans by its address. False must
  // stay at 0 and True at 1 to match the ordinals that boolProperty uses for defaults.
  static const EnumType type({"False", "True"});
  return type;
}

StoredRule storedNever() {
  // A rule that returns false is needed here, because an empty StoredRule means that the property
  // is always written.
  return [](const TPersistent&) { return false; };
}

// The pointer leads into this table's own list and is valid only as long as the table.
const PropertyDescriptor* ClassInfo::findProperty(std::string_view name) const {
  auto it = findByName(properties_, name, [](const PropertyDescriptor& p) { return p.name; });
  return it == properties_.end() ? nullptr : &*it;
}

const DefinedProperty* ClassInfo::findDefined(std::string_view name) const {
  auto it = findByName(defined_, name, [](const DefinedProperty& p) { return p.name; });
  return it == defined_.end() ? nullptr : &*it;
}

const PublishedMethod* ClassInfo::findMethod(std::string_view name) const {
  auto it = findByName(methods_, name, [](const PublishedMethod& m) { return m.name; });
  return it == methods_.end() ? nullptr : &*it;
}

const PublishedMethod* ClassInfo::findMethod(platform::MethodCode code) const {
  // A published method's code is null unless set, so without this test an unassigned event could
  // match such an entry.
  if (code == nullptr) return nullptr;
  auto it = std::find_if(methods_.begin(), methods_.end(),
                         [&](const PublishedMethod& m) { return m.code == code; });
  return it == methods_.end() ? nullptr : &*it;
}

bool ClassInfo::inheritsFrom(std::string_view className) const {
  // Starts with the class itself, so a class inherits from its own name. The walk follows the
  // parent pointers, not the copied lists, so each ancestor's table must still exist.
  for (const ClassInfo* info = this; info != nullptr; info = info->parent_) {
    if (sameText(info->name_, className)) return true;
  }
  return false;
}

ClassBuilder::ClassBuilder(std::string_view name, const ClassInfo* parent) {
  if (parent != nullptr) {
    // These are copies: the parent must be complete by now, as later changes to it do not reach
    // this class, and changes here leave the parent alone.
    info_.properties_ = parent->properties_;
    info_.defined_ = parent->defined_;
    info_.methods_ = parent->methods_;
    info_.fields_ = parent->fields_;
  }
  // The factory is not inherited: a class without one of its own is never created by name.
  info_.name_ = name;
  info_.parent_ = parent;
}

ClassBuilder& ClassBuilder::publish(PropertyDescriptor property) {
  auto& list = info_.properties_;
  // Replacing in place keeps the written order. If the parent publishes A, B, C and this class
  // publishes B again, the order stays A, B, C with the new B; a new D would follow C.
  auto it = findByName(list, property.name, [](const PropertyDescriptor& p) { return p.name; });
  if (it != list.end()) {
    *it = std::move(property);
  } else {
    list.push_back(std::move(property));
  }
  return *this;
}

ClassBuilder& ClassBuilder::define(DefinedProperty property) {
  auto& list = info_.defined_;
  auto it = findByName(list, property.name, [](const DefinedProperty& p) { return p.name; });
  if (it != list.end()) {
    *it = std::move(property);
  } else {
    list.push_back(std::move(property));
  }
  return *this;
}

// Drops an inherited defined property from this class and from those later built on it. A name
// that is not there changes nothing.
ClassBuilder& ClassBuilder::undefine(std::string_view name) {
  auto& list = info_.defined_;
  list.erase(std::remove_if(list.begin(), list.end(),
                            [&](const DefinedProperty& p) { return sameText(p.name, name); }),
             list.end());
  return *this;
}

ClassBuilder& ClassBuilder::method(PublishedMethod method) {
  info_.methods_.push_back(method);
  return *this;
}

ClassBuilder& ClassBuilder::field(PublishedField field) {
  info_.fields_.push_back(field);
  return *this;
}

ClassBuilder& ClassBuilder::factory(std::function<std::unique_ptr<TComponent>()> factory) {
  info_.factory_ = std::move(factory);
  return *this;
}

// Returns a copy, so the builder keeps its state and can be extended and built again.
ClassInfo ClassBuilder::build() {
  return info_;
}

const ClassInfo& registerClassInfo(const ClassInfo& info) {
  // A second registration under a known name ignores the table passed in, even if its content
  // differs. Callers should go on with the returned reference rather than their own table.
  if (const ClassInfo* known = findClassInfo(info.name())) return *known;
  registry().classes.push_back(info);
  return registry().classes.back();
}

const ClassInfo* findClassInfo(std::string_view className) {
  const auto& classes = registry().classes;
  auto it = findByName(classes, className, [](const ClassInfo& c) { return c.name(); });
  return it == classes.end() ? nullptr : &*it;
}

const ClassInfo& classInfoOf(const TPersistent& object) {
  const std::string_view className = object.ClassName();
  // Only the object's own class name is tried. A derived class that reports a new name needs its
  // own registration, as there is no falling back to the parent.
  if (const ClassInfo* info = findClassInfo(className)) return *info;
  throw platform::EClassNotFound(fillMessage(kClassNotFound, {className}));
}

const ClassInfo& registerClass(const ClassInfo& info) {
  const ClassInfo& registered = registerClassInfo(info);
  auto& creatable = registry().creatable;
  auto it = findByName(creatable, registered.name(), [](std::string_view n) { return n; });
  // Taken from the registry's entry, and added once however often the class is registered.
  if (it == creatable.end()) creatable.push_back(registered.name());
  return registered;
}

const ClassInfo* findRegisteredClass(std::string_view className) {
  const auto& creatable = registry().creatable;
  auto it = findByName(creatable, className, [](std::string_view n) { return n; });
  // A class known only through registerClassInfo gives nullptr here, though findClassInfo finds
  // it. That keeps type information apart from permission to create by name.
  return it == creatable.end() ? nullptr : findClassInfo(*it);
}

}  // namespace streaming
