// TThing and its companions: their behaviour and their class tables.
#include "tests/support/test_thing.h"

#include <algorithm>
#include <limits>

#include <pru/proptext/code_page.h>
#include "platform/exception.h"
#include "streaming/property_model.h"
#include "streaming/proptext_names.h"

namespace testing_support {

using namespace streaming;  // NOLINT: the class tables read like declarations

// The check comes before the assignment, so a refused call leaves the earlier buddy in place. Null
// passes it and clears the reference. The thing does not own its buddy; it keeps a bare pointer.
void TThing::SetBuddy(TComponent* buddy) {
  if (buddy == this) throw platform::EInvalidOperation(std::string(kOwnBuddy));
  buddy_ = buddy;
}

// The sender is ignored; a call only raises the counter. registerAll publishes the method by name,
// which is how an event such as OnPing can be bound to it from text.
void TThing::ThingPing(TPersistent*) {
  ++pings;
}
void TThing::ThingPong(TPersistent*) {
  ++pongs;
}

// The entry is made before the base class runs and uses the name the thing has at that moment, so
// a hook that runs before the name is set is noted with the name still empty.
void TThing::BeginReading() {
  journal.push_back("BeginReading " + Name());
  TComponent::BeginReading();
}
void TThing::TakeParentValues() {
  journal.push_back("TakeParentValues " + Name());
}
void TThing::EndReading() {
  journal.push_back("EndReading " + Name());
}
void TThing::Loaded() {
  journal.push_back("Loaded " + Name());
  TComponent::Loaded();
}

// Only a thing that is itself the root lists anything. If it owns A standing on the thing, B
// standing on A, and C standing on nothing, the result is A and C; B is left for A's own
// ChildrenToWrite, so that it is not listed twice.
std::vector<TComponent*> TThing::ChildrenToWrite(const TComponent& root) const {
  std::vector<TComponent*> children;
  if (&root != this) return children;
  for (int i = 0; i < ComponentCount(); ++i) {
    // The cast gives null for an owned component that is not a TThingChild. Such a component has
    // no parent to compare and is always listed.
    auto* child = dynamic_cast<TThingChild*>(Components(i));
    if (child != nullptr && child->ParentComponent() != nullptr &&
        child->ParentComponent() != this) {
      continue;
    }
    children.push_back(Components(i));
  }
  return children;
}

// Both directions of the link are undone: this child leaves its parent's list, and the children
// standing on it lose their pointer to it. Otherwise their next detachFromParent would examine a
// destroyed object.
TThingChild::~TThingChild() {
  detachFromParent();
  for (TThingChild* child : standing_) child->parent_ = nullptr;
}

// Only a TThingChild parent keeps a list of who stands on it. For a TThing or no parent, dropping
// the pointer is all there is to do. The journal pointer is left alone here; SetParentComponent
// resets it.
void TThingChild::detachFromParent() {
  if (auto* parent = dynamic_cast<TThingChild*>(parent_)) {
    auto& siblings = parent->standing_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  }
  parent_ = nullptr;
}

// Detaching first keeps a child in one standing list at most; setting the same parent again moves
// it to the end of the list instead of entering it twice. A null parent fails both casts and
// leaves the child with neither parent nor journal.
void TThingChild::SetParentComponent(TComponent* parent) {
  detachFromParent();
  parent_ = parent;
  journal_ = nullptr;
  if (auto* thing = dynamic_cast<TThing*>(parent)) journal_ = &thing->journal;
  if (auto* child = dynamic_cast<TThingChild*>(parent)) {
    child->standing_.push_back(this);
    // The journal pointer is copied once, at this moment. With B on A and A on a thing, A has to
    // be placed first for B to reach the thing's journal.
    journal_ = child->journal_;
  }
}

// Without a journal the hook goes unrecorded, so a child that stands on nothing can still be read.
void TThingChild::note(const std::string& hook) {
  if (journal_ != nullptr) journal_->push_back(hook + " " + Name());
}

void TThingChild::BeginReading() {
  note("BeginReading");
  TComponent::BeginReading();
}
void TThingChild::TakeParentValues() {
  note("TakeParentValues");
}
void TThingChild::EndReading() {
  note("EndReading");
}
void TThingChild::Loaded() {
  note("Loaded");
  TComponent::Loaded();
}

// Ownership and standing are separate: the root owns the components, so its list is searched for
// those whose direct parent is this child. The result follows the order of ownership, not that of
// standing_.
std::vector<TComponent*> TThingChild::ChildrenToWrite(const TComponent& root) const {
  std::vector<TComponent*> children;
  for (int i = 0; i < root.ComponentCount(); ++i) {
    auto* child = dynamic_cast<TThingChild*>(root.Components(i));
    if (child != nullptr && child->ParentComponent() == this) children.push_back(child);
  }
  return children;
}

namespace {

// shRed and shCrimson share the value 1, so a stored 1 does not tell which of the two names was
// read.
const IdentMap& shadeMap() {
  static const IdentMap map({{"shNone", 0}, {"shRed", 1}, {"shGreen", 2}, {"shCrimson", 1}});
  return map;
}
// The names follow the order of ThingMode, from mdOff at 0 to mdFast at 2. Reordering one means
// reordering the other.
const EnumType& modeType() {
  static const EnumType type({"mdOff", "mdSlow", "mdFast"});
  return type;
}
// A name's position is its bit number: stUnderline is at position 2 and has the mask 4 in
// ThingStyle.
const EnumType& styleType() {
  static const EnumType type({"stBold", "stItalic", "stUnderline"});
  return type;
}
const EnumType& flagType() {
  static const EnumType type({"flOne", "flTwo"});
  return type;
}

// What every component of the family publishes first: Name (never stored) and Tag.
const ClassInfo& thingComponentInfo() {
  // The static object keeps one address for the whole run, which matters because the class tables
  // below hand that address over as their parent.
  static const ClassInfo info =
      ClassBuilder("TThingComponent", nullptr)
          .publish(stringProperty("Name", &TComponent::Name, &TComponent::SetName, storedNever()))
          .publish(integerProperty("Tag", &TComponent::Tag, &TComponent::SetTag, 0))
          .build();
  return info;
}

// A component reference through a getter and a setter that takes any component.
template <typename C>
PropertyDescriptor referenceProperty(std::string_view name, TComponent* (C::*getter)() const,
                                     void (C::*setter)(TComponent*)) {
  PropertyDescriptor d;
  d.name = name;
  d.kind = PropertyKind::Reference;
  // The getter and setter belong to the concrete class C, while a descriptor is handed a plain
  // TPersistent, so as<C> has to restore the type before the call.
  d.getReference = [getter](const TPersistent& o) { return (as<C>(o).*getter)(); };
  d.setReference = [setter](TPersistent& o, TComponent* c) { (as<C>(o).*setter)(c); };
  return d;
}

std::optional<Value> textList(const std::vector<std::string>& lines) {
  // No value, rather than an empty list, is what keeps an empty Items or Notes out of the written
  // text.
  if (lines.empty()) return std::nullopt;
  List list;
  for (const std::string& line : lines)
    list.items.emplace_back(Text{pru::proptext::ansiToUnicode(line)});
  return list;
}

// The texts are gathered in a local list and moved over only when every item has proved to be a
// text. A list such as ('a' 1) returns false and leaves the old lines untouched; an empty list is
// accepted and clears them.
bool readTextList(const Value& value, std::vector<std::string>& lines) {
  const auto* list = value.get<List>();
  if (list == nullptr) return false;
  std::vector<std::string> read;
  for (const Value& item : list->items) {
    const auto* text = item.get<Text>();
    if (text == nullptr) return false;
    read.push_back(pru::proptext::unicodeToAnsi(text->chars));
  }
  lines = std::move(read);
  return true;
}

void registerAll() {
  const ClassInfo& detail = registerClassInfo(
      ClassBuilder("TThingDetail", nullptr)
          .publish(integerProperty("Level", &TThingDetail::Level, &TThingDetail::SetLevel, 0))
          .build());
  static_cast<void>(detail);
  registerClassInfo(
      ClassBuilder("TThingPart", nullptr)
          .publish(integerProperty("Size", &TThingPart::Size, &TThingPart::SetSize, 0))
          .publish(stringProperty("Label", &TThingPart::Label, &TThingPart::SetLabel))
          .publish(objectProperty("Detail", &TThingPart::Detail))
          .define({"Notes", [](const TPersistent& o) { return textList(as<TThingPart>(o).notes); },
                   [](TPersistent& o, ValueRef v) {
                     return readTextList(toValue(v), as<TThingPart>(o).notes);
                   }})
          .build());

  // The empty default means there is no value at which Count is left out. The bounds live only in
  // the descriptor; SetCount itself accepts any int.
  PropertyDescriptor count = integerProperty("Count", &TThing::Count, &TThing::SetCount, {});
  count.minValue = -1000;
  count.maxValue = 1000;
  PropertyDescriptor big = integerProperty("Big", &TThing::Big, &TThing::SetBig, 0);
  big.minValue = std::numeric_limits<std::int64_t>::min();
  big.maxValue = std::numeric_limits<std::int64_t>::max();
  // The defaults given here repeat the initial values of TThing's fields, for example stBold for
  // Styles and true for ParentCaption, and have to change with them. Caption counts as stored only
  // while ParentCaption is false, and SetCaption does not switch that off.
  registerClassInfo(
      ClassBuilder("TThing", &thingComponentInfo())
          .publish(std::move(count))
          .publish(integerProperty("Shade", &TThing::Shade, &TThing::SetShade, 0, &shadeMap()))
          .publish(std::move(big))
          .publish(enumProperty("Mode", modeType(), &TThing::Mode, &TThing::SetMode, 0))
          .publish(boolProperty("Active", &TThing::Active, &TThing::SetActive, false))
          .publish(boolProperty("Ready", &TThing::Ready, &TThing::SetReady, {}))
          .publish(setProperty("Styles", styleType(), &TThing::Styles, &TThing::SetStyles, stBold))
          .publish(setProperty("Flags", flagType(), &TThing::Flags, &TThing::SetFlags, {}))
          .publish(
              stringProperty("Caption", &TThing::Caption, &TThing::SetCaption,
                             [](const TPersistent& o) { return !as<TThing>(o).ParentCaption(); }))
          .publish(boolProperty("ParentCaption", &TThing::ParentCaption, &TThing::SetParentCaption,
                                true))
          .publish(stringProperty("Hint", &TThing::Hint, &TThing::SetHint))
          .publish(objectProperty("Part", &TThing::Part))
          .publish(referenceProperty("Buddy", &TThing::Buddy, &TThing::SetBuddy))
          .publish(eventProperty("OnPing", &TThing::OnPing, &TThing::SetOnPing))
          .define({"Items", [](const TPersistent& o) { return textList(as<TThing>(o).items); },
                   [](TPersistent& o, ValueRef v) {
                     return readTextList(toValue(v), as<TThing>(o).items);
                   }})
          .define({"Secret", [](const TPersistent&) { return std::optional<Value>(); },
                   [](TPersistent& o, ValueRef v) {
                     // Anything but a Boolean is refused with false and leaves secret as it was.
                     // The getter above never gives a value, so Secret can be read but is not
                     // written.
                     const bool flag = v.is(NodeKind::Boolean);
                     if (flag) as<TThing>(o).secret = v.boolean();
                     return flag;
                   }})
          .define({"Stamp",
                   [](const TPersistent& o) -> std::optional<Value> {
                     const int stamp = as<TThing>(o).stamp;
                     if (stamp == 0) return std::nullopt;
                     return Integer{stamp};
                   },
                   {}})
          .method({"ThingPing", &platform::methodThunk<TThing, &TThing::ThingPing>})
          .method({"ThingPong", &platform::methodThunk<TThing, &TThing::ThingPong>})
          .field({"Child1", "TThingChild"})
          .build());

  registerClassInfo(
      ClassBuilder("TThingChild", &thingComponentInfo())
          .publish(integerProperty("Size", &TThingChild::Size, &TThingChild::SetSize, {}))
          .publish(referenceProperty("Buddy", &TThingChild::Buddy, &TThingChild::SetBuddy))
          .publish(eventProperty("OnPing", &TThingChild::OnPing, &TThingChild::SetOnPing))
          .factory([] { return std::make_unique<TThingChild>(); })
          .build());

  // This class goes through registerClass, unlike the others, which only register their type
  // information.
  registerClass(ClassBuilder("TThingGadget", &thingComponentInfo())
                    .factory([] { return std::make_unique<TThingGadget>(); })
                    .build());
}

}  // namespace

void registerThingClasses() {
  // A static local is initialised once, even when several threads arrive together, so later calls
  // do nothing. If registerAll throws, the initialisation does not count and the next call runs it
  // again.
  static const bool registered = (registerAll(), true);
  static_cast<void>(registered);
}

}  // namespace testing_support
