// The tables of the owned objects: TFont, TSizeConstraints, TControlScrollBar, the string
// lists and TIcon.
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include <pru/proptext/tree_builder.h>
#include "platform/control_scroll_bar.h"
#include "platform/font.h"
#include "platform/memo_strings.h"
#include "platform/size_constraints.h"
#include "platform/strings.h"
#include "streaming/classes/class_families.h"
#include "streaming/classes/enum_types.h"
#include "streaming/classes/property_helpers.h"
#include "streaming/classes/stored_rules.h"
#include "streaming/identifier_maps.h"
#include "streaming/line_list.h"
#include "streaming/proptext_names.h"

namespace streaming::classes {
namespace {

using platform::TControlScrollBar;
using platform::TFont;
using platform::TSizeConstraints;
using platform::TStrings;

constexpr std::int64_t kIntMax = std::numeric_limits<std::int32_t>::max();

void registerFont(const ClassInfo* persistent) {
  ClassBuilder font("TFont", persistent);
  font.publish(ranged(integerProperty("Charset", &TFont::Charset, &TFont::SetCharset, std::nullopt,
                                      &charsetMap()),
                      0, 255))
      .publish(integerProperty("Color", &TFont::Color, &TFont::SetColor, std::nullopt, &colorMap()))
      .publish(integerProperty("Height", &TFont::Height, &TFont::SetHeight, std::nullopt))
      .publish(stringProperty("Name", &TFont::Name, &TFont::SetName))
      .publish(enumProperty("Pitch", fontPitchType(), &TFont::Pitch, &TFont::SetPitch,
                            platform::fpDefault))
      // Height says it all; the size in points follows from it.
      .publish(integerProperty("Size", &TFont::Size, &TFont::SetSize, std::nullopt, nullptr,
                               storedNever()))
      // No default, so an empty style is written too.
      .publish(
          setProperty("Style", fontStyleType(), &TFont::Style, &TFont::SetStyle, std::nullopt));
  registerBuilt(font);
}

void registerSizeConstraints(const ClassInfo* persistent) {
  ClassBuilder constraints("TSizeConstraints", persistent);
  constraints
      .publish(ranged(integerProperty("MaxHeight", &TSizeConstraints::MaxHeight,
                                      &TSizeConstraints::SetMaxHeight, 0),
                      0, kIntMax))
      .publish(ranged(integerProperty("MaxWidth", &TSizeConstraints::MaxWidth,
                                      &TSizeConstraints::SetMaxWidth, 0),
                      0, kIntMax))
      .publish(ranged(integerProperty("MinHeight", &TSizeConstraints::MinHeight,
                                      &TSizeConstraints::SetMinHeight, 0),
                      0, kIntMax))
      .publish(ranged(integerProperty("MinWidth", &TSizeConstraints::MinWidth,
                                      &TSizeConstraints::SetMinWidth, 0),
                      0, kIntMax));
  registerBuilt(constraints);
}

void registerScrollBar(const ClassInfo* persistent) {
  using S = TControlScrollBar;
  ClassBuilder scrollBar("TControlScrollBar", persistent);
  scrollBar.publish(integerProperty("ButtonSize", &S::ButtonSize, &S::SetButtonSize, 0))
      .publish(
          integerProperty("Color", &S::Color, &S::SetColor, platform::clBtnHighlight, &colorMap()))
      .publish(ranged(integerProperty("Increment", &S::Increment, &S::SetIncrement, 8, nullptr,
                                      incrementRule()),
                      1, 32767))
      .publish(ranged(integerProperty("Margin", &S::Margin, &S::SetMargin, 0), 0, 65535))
      .publish(boolProperty("ParentColor", &S::ParentColor, &S::SetParentColor, true))
      .publish(integerProperty("Position", &S::Position, &S::SetPosition, 0))
      .publish(integerProperty("Range", &S::Range, &S::SetRange, 0, nullptr, rangeRule()))
      .publish(boolProperty("Smooth", &S::Smooth, &S::SetSmooth, false))
      .publish(integerProperty("Size", &S::Size, &S::SetSize, 0))
      .publish(
          enumProperty("Style", scrollBarStyleType(), &S::Style, &S::SetStyle, platform::ssRegular))
      .publish(integerProperty("ThumbSize", &S::ThumbSize, &S::SetThumbSize, 0))
      .publish(boolProperty("Tracking", &S::Tracking, &S::SetTracking, false))
      .publish(boolProperty("Visible", &S::Visible, &S::SetVisible, true));
  registerBuilt(scrollBar);
}

// The lines, as a list of texts; written when there is at least one, by the component writer
// straight from the lines into the tree (as a value for those that print it). Reading
// replaces every line by the listed ones, and every item must be a text.
DefinedProperty stringsProperty() {
  return DefinedProperty{
      "Strings",
      [](const TPersistent& o) -> std::optional<Value> {
        const std::vector<std::string> lines = as<TStrings>(o).ToVector();
        if (lines.empty()) return std::nullopt;
        return listOfLines(lines);
      },
      [](TPersistent& o, ValueRef value) {
        // The memo's lines take their whole text in one step, built straight from the tree's.
        if (auto* memoLines = dynamic_cast<platform::TMemoStrings*>(&o)) {
          std::optional<std::string> text = textOfList(value);
          if (!text) return false;
          memoLines->SetText(std::move(*text));
          return true;
        }
        std::optional<std::vector<std::string>> lines = linesOfList(value);
        if (!lines) return false;
        as<TStrings>(o).SetStrings(std::move(*lines));
        return true;
      },
      [](const TPersistent& o, TreeBuilder& out, std::string_view path) {
        if (const auto* memoLines = dynamic_cast<const platform::TMemoStrings*>(&o)) {
          const platform::MemoLines& lines = memoLines->laidOutLines();
          if (!lines.empty()) out.codePageTextList(path, lines);
          return;
        }
        const std::vector<std::string> lines = as<TStrings>(o).ToVector();
        if (!lines.empty()) out.codePageTextList(path, lines);
      }};
}

void registerStringLists(const ClassInfo* persistent) {
  ClassBuilder strings("TStrings", persistent);
  strings.define(stringsProperty());
  const ClassInfo* stringsInfo = registerBuilt(strings);
  ClassBuilder memoStrings("TMemoStrings", stringsInfo);
  registerBuilt(memoStrings);
  ClassBuilder stringList("TStringList", stringsInfo);
  registerBuilt(stringList);
}

void registerIcon(const ClassInfo* persistent) {
  ClassBuilder icon("TIcon", persistent);
  // The image's bytes, written only when the icon holds an image. No icon of this program
  // can hold one (TIcon::HasImage), so there is never anything to write, and no Data can be
  // read onto an icon.
  icon.define(DefinedProperty{
      "Data", [](const TPersistent&) -> std::optional<Value> { return std::nullopt; }, {}});
  registerBuilt(icon);
}

}  // namespace

void registerNestedClasses() {
  const ClassInfo* persistent = registeredClass("TPersistent");
  registerFont(persistent);
  registerSizeConstraints(persistent);
  registerScrollBar(persistent);
  registerStringLists(persistent);
  registerIcon(persistent);
}

}  // namespace streaming::classes
