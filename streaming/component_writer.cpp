// The component writer: walks each object's class table and turns its live values into
// property lines, then the nested blocks of the components written with the root.
#include "streaming/component_writer.h"

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include <pru/proptext/code_page.h>
#include <pru/proptext/tree_builder.h>
#include "platform/exception.h"
#include "streaming/messages.h"
#include "streaming/property_model.h"
#include "streaming/proptext_names.h"

namespace streaming {
namespace {

// Turns a live component into a property tree in one depth-first walk. A Writer is made for each
// call and holds the root, the root's class table and one tree builder that the steps append to.
// Each object opens a block, has its lines written from its class table, and then has its
// children's blocks nested inside before it closes. References and event handlers are named
// relative to the root, however deep the object being written lies. An object met on the way must
// have a registered class, or the look-up throws and no tree is returned.
constexpr std::string_view kOwnerName = "Owner";

using platform::TComponent;
using platform::TPersistent;

// The root is at depth 1, so a depth equal to kMaxNesting still passes and the next one throws.
void checkDepth(int depth) {
  if (depth > kMaxNesting) throw platform::EWriteError(std::string(kNestingTooDeep));
}

// Picks the narrower form that holds the value: 2147483647 becomes an Integer, 2147483648 an
// Int64.
Value integerValue(std::int64_t value) {
  if (value >= std::numeric_limits<std::int32_t>::min() &&
      value <= std::numeric_limits<std::int32_t>::max()) {
    return Integer{static_cast<std::int32_t>(value)};
  }
  return Int64{value};
}

// The search starts at the component's owner, so the root is not counted as owned by itself. A
// component with no owner gives false.
bool ownedThroughChain(const TComponent& component, const TComponent& root) {
  for (const TComponent* owner = component.Owner(); owner != nullptr; owner = owner->Owner()) {
    if (owner == &root) return true;
  }
  return false;
}

// How a reference to the component is written from within root's block, or nothing.
std::optional<std::string> referenceName(const TComponent& component, const TComponent& root) {
  // Tested before the name, so that a root without a name can still be referred to.
  if (&component == &root) return std::string(kOwnerName);
  if (component.Name().empty()) return std::nullopt;
  const TComponent* owner = component.Owner();
  // Comes before the test for an unnamed owner: what the root owns directly is written by its bare
  // name even when the root has none.
  if (owner == &root) return component.Name();
  if (owner == nullptr || owner->Name().empty()) {
    return component.Name() + "." + std::string(kOwnerName);
  }
  // Builds the path from the outer owner inwards: if the root owns Frame1 and Frame1 owns Edit1,
  // the result is Frame1.Edit1. An owner outside the root's chain gives only its own name as
  // prefix, with no further recursion.
  if (ownedThroughChain(*owner, root)) {
    std::optional<std::string> ownerPath = referenceName(*owner, root);
    if (!ownerPath) return std::nullopt;
    return *ownerPath + "." + component.Name();
  }
  return owner->Name() + "." + component.Name();
}

class Writer {
 public:
  // The root's class is looked up here, so an unregistered root throws before any block is opened.
  // Only references are kept, so the root must outlive the Writer.
  explicit Writer(const TComponent& root) : root_(root), rootClass_(classInfoOf(root)) {}

  PropertyTree tree() {
    block(root_, 1);
    return out_.finish();
  }

 private:
  void block(const TComponent& component, int depth) {
    checkDepth(depth);
    out_.beginBlock(BlockKind::Object, component.Name(), component.ClassName());
    properties(component, "", depth);
    // Each component is asked for its children with the same root, not with its parent in the
    // walk.
    for (const TComponent* child : component.ChildrenToWrite(root_)) block(*child, depth + 1);
    out_.endBlock();
  }

  // The published properties, then the defined ones, of one object, each path prefixed.
  void properties(const TPersistent& object, const std::string& prefix, int depth) {
    // Checked here as well as in block, because owned objects recurse through this method without
    // opening a block.
    checkDepth(depth);
    const ClassInfo& info = classInfoOf(object);
    for (const PropertyDescriptor& property : info.properties()) {
      // The stored rule runs before any getter. For an object property, a false result drops all
      // the lines beneath it.
      if (!property.isStored(object)) continue;
      if (property.kind == PropertyKind::Object) {
        if (const TPersistent* inner = property.getObject(object)) {
          // The object gets no line of its own; its name lives on only as a prefix, as in
          // Font.Color. If none of its properties yields a value, nothing of it appears.
          properties(*inner, prefix + std::string(property.name) + ".", depth + 1);
        }
        continue;
      }
      if (std::optional<Value> value = publishedValue(property, object)) {
        out_.line(prefix + std::string(property.name), *value);
      }
    }
    for (const DefinedProperty& defined : info.definedProperties()) {
      // writeInto wins when both functions are set. With neither set the property writes nothing.
      if (defined.writeInto) {
        defined.writeInto(object, out_, prefix + std::string(defined.name));
      } else if (defined.write) {
        if (std::optional<Value> value = defined.write(object)) {
          out_.line(prefix + std::string(defined.name), *value);
        }
      }
    }
  }

  // An empty result means that the caller writes no line for the property.
  std::optional<Value> publishedValue(const PropertyDescriptor& property,
                                      const TPersistent& object) const {
    switch (property.kind) {
      case PropertyKind::Integer:
      case PropertyKind::Enumeration:
      case PropertyKind::Set:
        return ordinalValue(property, property.getOrdinal(object));
      case PropertyKind::String: {
        const std::string text = property.getString(object);
        if (text.empty()) return std::nullopt;
        return Text{pru::proptext::ansiToUnicode(text)};
      }
      case PropertyKind::Reference: {
        const TComponent* component = property.getReference(object);
        if (component == nullptr) return std::nullopt;
        std::optional<std::string> name = referenceName(*component, root_);
        if (!name) return std::nullopt;
        return Identifier{std::move(*name)};
      }
      case PropertyKind::Event: {
        const platform::TNotifyEvent handler = property.getEvent(object);
        // Handlers are sought in the root's class, not in the class of the object that holds the
        // event. An unassigned event, or code that the root does not publish, finds no method and
        // leaves no line.
        const PublishedMethod* method = rootClass_.findMethod(handler.code);
        if (method == nullptr) return std::nullopt;
        return Identifier{std::string(method->name)};
      }
      // Owned objects are handled in properties before this call; the case is here to complete the
      // switch.
      case PropertyKind::Object:
        break;
    }
    return std::nullopt;
  }

  static std::optional<Value> ordinalValue(const PropertyDescriptor& property, std::int64_t value) {
    // Compares the raw number for all three ordinal kinds. A property without a default is always
    // written once its stored rule allows it.
    if (property.defaultValue && *property.defaultValue == value) return std::nullopt;
    if (property.kind == PropertyKind::Integer) {
      if (property.map != nullptr) {
        // A known identifier is preferred, such as crSizeAll for cursor -22; a number without one
        // is written as a plain integer.
        if (std::optional<std::string_view> name = property.map->nameOf(value)) {
          return Identifier{std::string(*name)};
        }
      }
      return integerValue(value);
    }
    const EnumType& type = *property.enumType;
    if (property.kind == PropertyKind::Set) {
      Set set;
      // The limit of 64 keeps the shift below the width of the mask, where it would be undefined.
      // A mask of 5 gives members 0 and 2; a mask of 0 gives an empty set, which is still written.
      for (int member = 0; member < type.count() && member < 64; ++member) {
        if ((static_cast<std::uint64_t>(value) >> member) & 1U) {
          set.members.emplace_back(type.name(member));
        }
      }
      return set;
    }
    // A value outside its enumeration could not be read back; refuse it rather than write
    // a file that fails later.
    if (value < 0 || value >= type.count()) {
      throw platform::EWriteError(std::string(kInvalidPropertyValue));
    }
    // Booleans are recognised by the address of the shared type, not by its names, so a property
    // must use booleanType() itself to be written as a Boolean.
    if (&type == &booleanType()) return Boolean{value != 0};
    return Identifier{std::string(type.name(static_cast<int>(value)))};
  }

  const TComponent& root_;
  const ClassInfo& rootClass_;
  TreeBuilder out_;
};

}  // namespace

PropertyTree writeComponent(const TComponent& root) {
  return Writer(root).tree();
}

}  // namespace streaming
