// The tables of TScrollingWinControl, TCustomForm and TForm: the window's published
// properties 12 to 58 and its 34 events, and its defined PixelsPerInch, TextHeight and
// IgnoreFontProperty.
#include <limits>
#include <optional>

#include "platform/control.h"
#include "platform/custom_form.h"
#include "platform/form.h"
#include "platform/scrolling_win_control.h"
#include "platform/win_control.h"
#include "streaming/classes/class_families.h"
#include "streaming/classes/enum_types.h"
#include "streaming/classes/property_helpers.h"
#include "streaming/classes/stored_rules.h"
#include "streaming/identifier_maps.h"

namespace streaming::classes {
namespace {

using namespace platform;
using F = TCustomForm;
using S = TScrollingWinControl;
using W = TWinControl;
using C = TControl;

// The pixels per inch that the layout was made for. It has no reader of its own: a
// PixelsPerInch line is applied through the published property of that name.
DefinedProperty pixelsPerInchProperty() {
  // The empty braces at the end leave this entry without a reading function, while its writing
  // function gives a value for any window. The published PixelsPerInch has storedNever() for the
  // same reason: with both writing, the line would appear twice.
  return DefinedProperty{"PixelsPerInch",
                         [](const TPersistent& o) -> std::optional<Value> {
                           // The cast to TCustomForm relies on this entry being defined in that
                           // class's table, so the object handed in is a window.
                           return Integer{as<F>(o).PixelsPerInch()};
                         },
                         {}};
}

// The height of "0" in the window's font as the backend measures it; a value read is held
// for the scale check at the end of the reading.
DefinedProperty textHeightProperty() {
  // The two functions are not mirror images. Writing asks the window for TextHeight() at that
  // moment, while reading passes the number to SetHeldTextHeight() and changes no font or size
  // here, so a value read is not simply the value written back.
  return DefinedProperty{
      "TextHeight",
      [](const TPersistent& o) -> std::optional<Value> { return Integer{as<F>(o).TextHeight()}; },
      [](TPersistent& o, ValueRef value) {
        // The kind is tested before integer() is called; any other kind returns false and leaves
        // the window untouched.
        if (!value.is(NodeKind::Integer)) return false;
        as<F>(o).SetHeldTextHeight(static_cast<int>(value.integer()));
        return true;
      }};
}

// Never written; True makes the window take its parent's font.
DefinedProperty ignoreFontProperty() {
  // The writing function ignores the object and returns no value, which is how a defined property
  // says that there is nothing to write. The name is still in the table so that a reading can
  // accept it.
  return DefinedProperty{"IgnoreFontProperty",
                         [](const TPersistent&) -> std::optional<Value> { return std::nullopt; },
                         [](TPersistent& o, ValueRef value) {
                           // A value that is not a Boolean is refused before the window is
                           // touched.
                           if (!value.is(NodeKind::Boolean)) return false;
                           // False is accepted but does nothing; it does not clear ParentFont. A
                           // window whose ParentFont is already True keeps it after reading False,
                           // and both values end in a return of true.
                           if (value.boolean()) as<F>(o).SetParentFont(true);
                           return true;
                         }};
}

// Each accessor is named through the class alias that offers it, so inherited and window members
// mix in one chain on the same builder. Integer properties take the default, then the identifier
// map, then the stored rule, which is why nullptr fills the map's place when a rule follows. Where
// the default is std::nullopt there is no value to compare with, so the rule, if there is one,
// decides about writing. Some defaults differ from the memo's: Visible and ParentFont are false
// here and true there.
void publishFormProperties(ClassBuilder& form) {
  // The upper bound for BorderWidth, 2147483647, so the range 0 to kIntMax excludes just the
  // negative 32-bit values.
  constexpr std::int64_t kIntMax = std::numeric_limits<std::int32_t>::max();
  // Width and Height keep their places 5 and 6 with the window-size rule.
  form.publish(integerProperty("Width", &C::Width, &C::SetWidth, std::nullopt, nullptr,
                               windowSizeRule()))
      .publish(integerProperty("Height", &C::Height, &C::SetHeight, std::nullopt, nullptr,
                               windowSizeRule()))
      .publish(referenceProperty("Action", &C::Action, &C::SetAction))
      .publish(
          referenceProperty("ActiveControl", &F::ActiveControl, &F::SetActiveControl, windowRule()))
      .publish(enumProperty("Align", alignType(), &C::Align, &C::SetAlign, alNone))
      .publish(boolProperty("AlphaBlend", &F::AlphaBlend, &F::SetAlphaBlend, false))
      .publish(ranged(
          integerProperty("AlphaBlendValue", &F::AlphaBlendValue, &F::SetAlphaBlendValue, 255), 0,
          255))
      .publish(setProperty("Anchors", anchorKindType(), &C::Anchors, &C::SetAnchors,
                           setOf({akLeft, akTop}), anchorsRule()))
      .publish(
          boolProperty("AutoScroll", &S::AutoScroll, &S::SetAutoScroll, true, autoScrollRule()))
      .publish(boolProperty("AutoSize", &C::AutoSize, &C::SetAutoSize, false))
      .publish(enumProperty("BiDiMode", biDiModeType(), &C::BiDiMode, &C::SetBiDiMode, std::nullopt,
                            parentBiDiModeRule()))
      .publish(setProperty("BorderIcons", borderIconType(), &F::BorderIcons, &F::SetBorderIcons,
                           setOf({biSystemMenu, biMinimize, biMaximize}), windowRule()))
      .publish(enumProperty("BorderStyle", formBorderStyleType(), &F::BorderStyle,
                            &F::SetBorderStyle,
                            static_cast<std::int64_t>(TFormBorderStyle::bsSizeable), windowRule()))
      .publish(ranged(integerProperty("BorderWidth", &W::BorderWidth, &W::SetBorderWidth, 0), 0,
                      kIntMax))
      .publish(stringProperty("Caption", &F::Caption, &F::SetCaption, windowRule()))
      .publish(integerProperty("ClientHeight", &F::ClientHeight, &F::SetClientHeight, std::nullopt,
                               nullptr, clientSizeRule()))
      .publish(integerProperty("ClientWidth", &F::ClientWidth, &F::SetClientWidth, std::nullopt,
                               nullptr, clientSizeRule()))
      .publish(integerProperty("Color", &C::Color, &C::SetColor, std::nullopt, &colorMap(),
                               parentColorRule()))
      .publish(
          boolProperty("TransparentColor", &F::TransparentColor, &F::SetTransparentColor, false))
      .publish(integerProperty("TransparentColorValue", &F::TransparentColorValue,
                               &F::SetTransparentColorValue, clBlack, &colorMap()))
      .publish(objectProperty("Constraints", &C::Constraints))
      .publish(boolProperty("Ctl3D", &W::Ctl3D, &W::SetCtl3D, true, parent3DRule()))
      .publish(boolProperty("UseDockManager", &W::UseDockManager, &W::SetUseDockManager, false))
      .publish(enumProperty("DefaultMonitor", defaultMonitorType(), &F::DefaultMonitor,
                            &F::SetDefaultMonitor, dmActiveForm, windowRule()))
      .publish(boolProperty("DockSite", &W::DockSite, &W::SetDockSite, false))
      .publish(enumProperty("DragKind", dragKindType(), &C::DragKind, &C::SetDragKind, dkDrag))
      .publish(enumProperty("DragMode", dragModeType(), &C::DragMode, &C::SetDragMode, dmManual))
      .publish(boolProperty("Enabled", &C::Enabled, &C::SetEnabled, true, actionRule()))
      .publish(boolProperty("ParentFont", &C::ParentFont, &C::SetParentFont, false))
      .publish(objectProperty("Font", &C::Font, parentFontRule()))
      .publish(enumProperty("FormStyle", formStyleType(), &F::FormStyle, &F::SetFormStyle, fsNormal,
                            windowRule()))
      .publish(stringProperty("HelpFile", &F::HelpFile, &F::SetHelpFile))
      .publish(objectProperty("Icon", &F::Icon, iconRule()))
      .publish(boolProperty("KeyPreview", &F::KeyPreview, &F::SetKeyPreview, false, windowRule()))
      .publish(referenceProperty("Menu", &F::Menu, &F::SetMenu, windowRule()))
      .publish(
          boolProperty("OldCreateOrder", &F::OldCreateOrder, &F::SetOldCreateOrder, std::nullopt))
      .publish(referenceProperty("ObjectMenuItem", &F::ObjectMenuItem, &F::SetObjectMenuItem,
                                 windowRule()))
      .publish(boolProperty("ParentBiDiMode", &C::ParentBiDiMode, &C::SetParentBiDiMode, true))
      // The defined property of the same name writes it.
      .publish(integerProperty("PixelsPerInch", &F::PixelsPerInch, &F::SetPixelsPerInch,
                               std::nullopt, nullptr, storedNever()))
      .publish(referenceProperty("PopupMenu", &C::PopupMenu, &C::SetPopupMenu, windowRule()))
      .publish(enumProperty("Position", positionType(), &F::Position, &F::SetPosition, poDesigned,
                            windowRule()))
      .publish(enumProperty("PrintScale", printScaleType(), &F::PrintScale, &F::SetPrintScale,
                            poProportional, windowRule()))
      .publish(boolProperty("Scaled", &F::Scaled, &F::SetScaled, true, windowRule()))
      .publish(
          boolProperty("ShowHint", &C::ShowHint, &C::SetShowHint, std::nullopt, parentHintsRule()))
      .publish(boolProperty("Visible", &C::Visible, &C::SetVisible, false, actionRule()))
      .publish(enumProperty("WindowState", windowStateType(), &F::WindowState, &F::SetWindowState,
                            wsNormal, windowRule()))
      .publish(referenceProperty("WindowMenu", &F::WindowMenu, &F::SetWindowMenu, windowRule()));
}

// The events; those that only a window that is not a control writes have the window rule.
void publishFormEvents(ClassBuilder& form) {
  // The rule is chosen event by event and cannot be inferred from a neighbour: OnMouseUp has the
  // window rule, OnMouseWheel next to it has none. The same event may also differ between classes,
  // as OnClick has the window rule here and the action rule in the memo's table. A new event needs
  // that choice made for it, and its position in the chain sets its place in the table.
  form.publish(eventProperty("OnActivate", &F::OnActivate, &F::SetOnActivate, windowRule()))
      .publish(eventProperty("OnCanResize", &C::OnCanResize, &C::SetOnCanResize, windowRule()))
      .publish(eventProperty("OnClick", &C::OnClick, &C::SetOnClick, windowRule()))
      .publish(eventProperty("OnClose", &F::OnClose, &F::SetOnClose, windowRule()))
      .publish(eventProperty("OnCloseQuery", &F::OnCloseQuery, &F::SetOnCloseQuery, windowRule()))
      .publish(
          eventProperty("OnConstrainedResize", &C::OnConstrainedResize, &C::SetOnConstrainedResize))
      .publish(eventProperty("OnContextPopup", &C::OnContextPopup, &C::SetOnContextPopup))
      .publish(eventProperty("OnCreate", &F::OnCreate, &F::SetOnCreate, windowRule()))
      .publish(eventProperty("OnDblClick", &C::OnDblClick, &C::SetOnDblClick, windowRule()))
      .publish(eventProperty("OnDestroy", &F::OnDestroy, &F::SetOnDestroy, windowRule()))
      .publish(eventProperty("OnDeactivate", &F::OnDeactivate, &F::SetOnDeactivate, windowRule()))
      .publish(eventProperty("OnDockDrop", &W::OnDockDrop, &W::SetOnDockDrop))
      .publish(eventProperty("OnDockOver", &W::OnDockOver, &W::SetOnDockOver))
      .publish(eventProperty("OnDragDrop", &C::OnDragDrop, &C::SetOnDragDrop, windowRule()))
      .publish(eventProperty("OnDragOver", &C::OnDragOver, &C::SetOnDragOver, windowRule()))
      .publish(eventProperty("OnEndDock", &C::OnEndDock, &C::SetOnEndDock))
      .publish(eventProperty("OnGetSiteInfo", &W::OnGetSiteInfo, &W::SetOnGetSiteInfo))
      .publish(eventProperty("OnHide", &F::OnHide, &F::SetOnHide, windowRule()))
      .publish(eventProperty("OnHelp", &F::OnHelp, &F::SetOnHelp))
      .publish(eventProperty("OnKeyDown", &W::OnKeyDown, &W::SetOnKeyDown, windowRule()))
      .publish(eventProperty("OnKeyPress", &W::OnKeyPress, &W::SetOnKeyPress, windowRule()))
      .publish(eventProperty("OnKeyUp", &W::OnKeyUp, &W::SetOnKeyUp, windowRule()))
      .publish(eventProperty("OnMouseDown", &C::OnMouseDown, &C::SetOnMouseDown, windowRule()))
      .publish(eventProperty("OnMouseMove", &C::OnMouseMove, &C::SetOnMouseMove, windowRule()))
      .publish(eventProperty("OnMouseUp", &C::OnMouseUp, &C::SetOnMouseUp, windowRule()))
      .publish(eventProperty("OnMouseWheel", &C::OnMouseWheel, &C::SetOnMouseWheel))
      .publish(eventProperty("OnMouseWheelDown", &C::OnMouseWheelDown, &C::SetOnMouseWheelDown))
      .publish(eventProperty("OnMouseWheelUp", &C::OnMouseWheelUp, &C::SetOnMouseWheelUp))
      .publish(eventProperty("OnPaint", &F::OnPaint, &F::SetOnPaint, windowRule()))
      .publish(eventProperty("OnResize", &C::OnResize, &C::SetOnResize, windowRule()))
      .publish(eventProperty("OnShortCut", &F::OnShortCut, &F::SetOnShortCut))
      .publish(eventProperty("OnShow", &F::OnShow, &F::SetOnShow, windowRule()))
      .publish(eventProperty("OnStartDock", &C::OnStartDock, &C::SetOnStartDock))
      .publish(eventProperty("OnUnDock", &W::OnUnDock, &W::SetOnUnDock));
}

}  // namespace

// Registers three levels of one inheritance chain from the top down, since each builder needs the
// ClassInfo of the level above. What is published or defined on an upper level belongs to the
// lower ones as well, so the scroll bars and the defined properties are not repeated for TForm.
// None of the three is given a factory, unlike TMemo.
void registerFormClasses() {
  // TWinControl must already be registered, because it is fetched by name here.
  ClassBuilder scrolling("TScrollingWinControl", registeredClass("TWinControl"));
  // These two take places 12 and 13, after the eleven inherited ones. Action, the first new
  // property of TForm, is therefore 14 and WindowMenu is 58; another property published here would
  // move all of those. The bars have no setters, as the window owns them and their contents have
  // the TControlScrollBar table.
  scrolling.publish(objectProperty("HorzScrollBar", &S::HorzScrollBar, windowRule()))
      .publish(objectProperty("VertScrollBar", &S::VertScrollBar, windowRule()));
  const ClassInfo* scrollingInfo = registerBuilt(scrolling);

  ClassBuilder customForm("TCustomForm", scrollingInfo);
  // These go in with define() rather than publish() because they carry their own functions instead
  // of a getter and setter pair. They belong to this level since those functions cast to
  // TCustomForm. PixelsPerInch is thus defined here and published again by TForm.
  customForm.define(pixelsPerInchProperty())
      .define(textHeightProperty())
      .define(ignoreFontProperty());
  const ClassInfo* customFormInfo = registerBuilt(customForm);

  ClassBuilder form("TForm", customFormInfo);
  // Properties go in before events, so the 34 events follow place 58 as 59 to 92. Swapping the two
  // calls would change the order of the table.
  publishFormProperties(form);
  publishFormEvents(form);
  // Registration waits until both functions have filled the builder. The returned pointer is
  // dropped because no class here derives from TForm.
  registerBuilt(form);
}

}  // namespace streaming::classes
