// The table of TButton: a push button's published properties and events.
#include "platform/button.h"
#include "platform/control.h"
#include "platform/win_control.h"
#include "streaming/classes/class_families.h"
#include "streaming/classes/enum_types.h"
#include "streaming/classes/property_helpers.h"
#include "streaming/classes/stored_rules.h"
#include "streaming/identifier_maps.h"

namespace streaming::classes {

// Describes a push button to the streaming code: each entry joins a published name to accessors
// taken from TButton, TWinControl or TControl, and may add a default, a rule for storing it or a
// range. The finished table, together with the factory that creates a TButton, is then registered
// under the class name. It has to run after registerControlClasses, because the parent's table is
// looked up by name.
void registerButtonClass() {
  using namespace platform;
  using B = TButton;
  using W = TWinControl;
  using C = TControl;
  // Left, Top, Width, Height, Cursor, Hint and the help properties are published in TControl's
  // table, which this one reaches through TWinControl, so they are not repeated below.
  ClassBuilder button("TButton", registeredClass("TWinControl"));
  // The properties stand in alphabetical order, followed by the events in theirs. Constraints and
  // Font are given a getter but no setter, since they are objects the control owns and are changed
  // in place. DragCursor is limited to the range of a signed 16-bit number, like Cursor in
  // TControl's table. TabOrder may go down to -1, the kept value a window control starts with,
  // which sorts to the end.
  button.publish(referenceProperty("Action", &C::Action, &C::SetAction))
      .publish(setProperty("Anchors", anchorKindType(), &C::Anchors, &C::SetAnchors,
                           setOf({akLeft, akTop}), anchorsRule()))
      .publish(enumProperty("BiDiMode", biDiModeType(), &C::BiDiMode, &C::SetBiDiMode, std::nullopt,
                            parentBiDiModeRule()))
      .publish(boolProperty("Cancel", &B::Cancel, &B::SetCancel, false))
      .publish(stringProperty("Caption", &B::Caption, &B::SetCaption, actionRule()))
      .publish(objectProperty("Constraints", &C::Constraints))
      .publish(boolProperty("Default", &B::Default, &B::SetDefault, false))
      .publish(ranged(
          integerProperty("DragCursor", &C::DragCursor, &C::SetDragCursor, crDrag, &cursorMap()),
          -32768, 32767))
      .publish(enumProperty("DragKind", dragKindType(), &C::DragKind, &C::SetDragKind, dkDrag))
      .publish(enumProperty("DragMode", dragModeType(), &C::DragMode, &C::SetDragMode, dmManual))
      .publish(boolProperty("Enabled", &C::Enabled, &C::SetEnabled, true, actionRule()))
      .publish(objectProperty("Font", &C::Font, parentFontRule()))
      .publish(integerProperty("ModalResult", &B::ModalResult, &B::SetModalResult, 0))
      .publish(boolProperty("ParentBiDiMode", &C::ParentBiDiMode, &C::SetParentBiDiMode, true))
      .publish(boolProperty("ParentFont", &C::ParentFont, &C::SetParentFont, true))
      .publish(boolProperty("ParentShowHint", &C::ParentShowHint, &C::SetParentShowHint, true))
      .publish(referenceProperty("PopupMenu", &C::PopupMenu, &C::SetPopupMenu))
      .publish(
          boolProperty("ShowHint", &C::ShowHint, &C::SetShowHint, std::nullopt, parentHintsRule()))
      .publish(ranged(integerProperty("TabOrder", &W::TabOrder, &W::SetTabOrder, -1), -1, 32767))
      .publish(boolProperty("TabStop", &W::TabStop, &W::SetTabStop, true))
      .publish(boolProperty("Visible", &C::Visible, &C::SetVisible, true, actionRule()))
      .publish(eventProperty("OnClick", &C::OnClick, &C::SetOnClick, actionRule()))
      .publish(eventProperty("OnContextPopup", &C::OnContextPopup, &C::SetOnContextPopup))
      .publish(eventProperty("OnDragDrop", &C::OnDragDrop, &C::SetOnDragDrop))
      .publish(eventProperty("OnDragOver", &C::OnDragOver, &C::SetOnDragOver))
      .publish(eventProperty("OnEndDock", &C::OnEndDock, &C::SetOnEndDock))
      .publish(eventProperty("OnEndDrag", &C::OnEndDrag, &C::SetOnEndDrag))
      .publish(eventProperty("OnEnter", &W::OnEnter, &W::SetOnEnter))
      .publish(eventProperty("OnExit", &W::OnExit, &W::SetOnExit))
      .publish(eventProperty("OnKeyDown", &W::OnKeyDown, &W::SetOnKeyDown))
      .publish(eventProperty("OnKeyPress", &W::OnKeyPress, &W::SetOnKeyPress))
      .publish(eventProperty("OnKeyUp", &W::OnKeyUp, &W::SetOnKeyUp))
      .publish(eventProperty("OnMouseDown", &C::OnMouseDown, &C::SetOnMouseDown))
      .publish(eventProperty("OnMouseMove", &C::OnMouseMove, &C::SetOnMouseMove))
      .publish(eventProperty("OnMouseUp", &C::OnMouseUp, &C::SetOnMouseUp))
      .publish(eventProperty("OnStartDock", &C::OnStartDock, &C::SetOnStartDock))
      .publish(eventProperty("OnStartDrag", &C::OnStartDrag, &C::SetOnStartDrag))
      .factory(createComponent<TButton>);
  // The returned ClassInfo is not needed here, as this function builds no descendant of TButton.
  registerBuilt(button);
}

}  // namespace streaming::classes
