// The tables of TControl and TWinControl: the properties that every control publishes first,
// and the defined properties that replace a component's design position.
#include <optional>

#include "platform/control.h"
#include "platform/custom_form.h"
#include "platform/win_control.h"
#include "streaming/classes/class_families.h"
#include "streaming/classes/enum_types.h"
#include "streaming/classes/property_helpers.h"
#include "streaming/classes/stored_rules.h"
#include "streaming/identifier_maps.h"

namespace streaming::classes {
namespace {

using platform::TControl;
using platform::TWinControl;

// Whether the object is a form used as a control. No window of this program is one, so the
// value (written only when True) is never written; a value read is a Boolean and changes
// nothing.
DefinedProperty isControlProperty() {
  return DefinedProperty{"IsControl",
                         [](const TPersistent&) -> std::optional<Value> { return std::nullopt; },
                         [](TPersistent&, ValueRef value) { return value.is(NodeKind::Boolean); }};
}

bool anchoredOtherwise(const TControl& control) {
  return control.Align() == platform::alNone &&
         control.Anchors() != impliedAnchors(platform::alNone);
}

// The client size that the anchors of the controls on the object were laid out against:
// written when one of them has Align alNone and anchors other than [akLeft, akTop]. Read as a
// list of two integers; the program lays nothing out by anchors, so it keeps nothing of it.
DefinedProperty designSizeProperty() {
  return DefinedProperty{
      "DesignSize",
      [](const TPersistent& o) -> std::optional<Value> {
        const TWinControl& control = as<TWinControl>(o);
        bool needed = false;
        for (int i = 0; i < control.ControlCount() && !needed; ++i) {
          needed = anchoredOtherwise(*control.Controls(i));
        }
        if (!needed) return std::nullopt;
        const auto* form = dynamic_cast<const platform::TCustomForm*>(&control);
        const int width = form != nullptr ? form->ClientWidth() : control.Width();
        const int height = form != nullptr ? form->ClientHeight() : control.Height();
        return List{{Integer{width}, Integer{height}}};
      },
      [](TPersistent&, ValueRef value) {
        if (!value.is(NodeKind::List)) return false;
        const NodeRange<ValueRef> items = value.items();
        auto item = items.begin();
        for (int i = 0; i < 2; ++i, ++item) {
          if (item == items.end() || !(*item).is(NodeKind::Integer)) return false;
        }
        return item == items.end();
      }};
}

}  // namespace

void registerControlClasses() {
  ClassBuilder control("TControl", registeredClass("TComponent"));
  control.publish(integerProperty("Left", &TControl::Left, &TControl::SetLeft, std::nullopt))
      .publish(integerProperty("Top", &TControl::Top, &TControl::SetTop, std::nullopt))
      .publish(integerProperty("Width", &TControl::Width, &TControl::SetWidth, std::nullopt))
      .publish(integerProperty("Height", &TControl::Height, &TControl::SetHeight, std::nullopt))
      .publish(ranged(integerProperty("Cursor", &TControl::Cursor, &TControl::SetCursor,
                                      platform::crDefault, &cursorMap()),
                      -32768, 32767))
      .publish(stringProperty("Hint", &TControl::Hint, &TControl::SetHint, actionRule()))
      .publish(enumProperty("HelpType", helpTypeType(), &TControl::HelpType, &TControl::SetHelpType,
                            platform::htContext))
      .publish(stringProperty("HelpKeyword", &TControl::HelpKeyword, &TControl::SetHelpKeyword,
                              actionRule()))
      .publish(integerProperty("HelpContext", &TControl::HelpContext, &TControl::SetHelpContext, 0,
                               nullptr, actionRule()))
      // A control's Left and Top are its published bounds.
      .undefine("Left")
      .undefine("Top")
      .define(isControlProperty());
  const ClassInfo* controlInfo = registerBuilt(control);

  ClassBuilder winControl("TWinControl", controlInfo);
  winControl.define(designSizeProperty());
  registerBuilt(winControl);
}

}  // namespace streaming::classes
