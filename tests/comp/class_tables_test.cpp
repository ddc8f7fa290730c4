// The type information of the memo's and the window's classes: their published lists in
// order, their defined properties, TPru's fields and methods, and the class chains.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "comp/pru.h"
#include "streaming/property_model.h"
#include "streaming/standard_classes.h"

namespace {

using Names = std::vector<std::string>;

// Pins down what the class information holds: published and defined properties, the fields and
// methods of TPru, and the chains of parents. The constructor registers the classes, then static
// helpers look one up by name and turn one of its lists into plain strings. The tests compare
// whole vectors, so a missing, extra or misplaced entry fails. The last test turns to
// findRegisteredClass, which finds far fewer classes than the lookup used by the helpers.
class ClassTables : public ::testing::Test {
 protected:
  // GoogleTest builds a new fixture object for each test, so both registrations run again before
  // every test of this suite and have to bear being repeated in one process.
  ClassTables() {
    streaming::registerStandardClasses();
    registerPruClass();
  }

  // Throws because GoogleTest's fatal assertions can't be used in a function that returns a value.
  // GoogleTest reports the exception as a failure of the running test, and the null pointer is
  // never dereferenced.
  static const streaming::ClassInfo& info(const char* className) {
    const streaming::ClassInfo* found = streaming::findClassInfo(className);
    if (found == nullptr) throw std::runtime_error(std::string("no class ") + className);
    return *found;
  }
  // The list includes what a class inherits: TPru is expected to give the same 92 names as TForm.
  static Names published(const char* className) {
    Names names;
    for (const auto& p : info(className).properties()) names.emplace_back(p.name);
    return names;
  }
  // A list separate from the published one, and a name may be in both: PixelsPerInch is published
  // by the window and also among its defined properties.
  static Names defined(const char* className) {
    Names names;
    for (const auto& p : info(className).definedProperties()) names.emplace_back(p.name);
    return names;
  }
  // Starts with the class itself and follows parent() until it is null, so the last name is the
  // root of the hierarchy.
  static Names chain(const char* className) {
    Names names;
    for (const streaming::ClassInfo* c = &info(className); c != nullptr; c = c->parent()) {
      names.emplace_back(c->name());
    }
    return names;
  }
};

// Both the memo's and the window's list begin with these names, so an edit here changes what two
// tests expect, along with their totals of 67 and 92.
const Names kFirstEleven = {"Name",   "Tag",  "Left",     "Top",         "Width",      "Height",
                            "Cursor", "Hint", "HelpType", "HelpKeyword", "HelpContext"};

// Takes the first list by value and extends that copy, which leaves the shared kFirstEleven
// unchanged.
Names join(Names first, const Names& rest) {
  first.insert(first.end(), rest.begin(), rest.end());
  return first;
}

TEST_F(ClassTables, MemoPublishesItsPropertiesAndEventsInOrder) {
  const Names expected =
      join(kFirstEleven,
           {"TabStop",        "Align",       "Alignment",   "Anchors",        "BevelEdges",
            "BevelInner",     "BevelKind",   "BevelOuter",  "BiDiMode",       "BorderStyle",
            "Color",          "Constraints", "Ctl3D",       "DragCursor",     "DragKind",
            "DragMode",       "Enabled",     "Font",        "HideSelection",  "ImeMode",
            "ImeName",        "Lines",       "MaxLength",   "OEMConvert",     "ParentBiDiMode",
            "ParentColor",    "ParentCtl3D", "ParentFont",  "ParentShowHint", "PopupMenu",
            "ReadOnly",       "ScrollBars",  "ShowHint",    "TabOrder",       "Visible",
            "WantReturns",    "WantTabs",    "WordWrap",    "OnChange",       "OnClick",
            "OnContextPopup", "OnDblClick",  "OnDragDrop",  "OnDragOver",     "OnEndDock",
            "OnEndDrag",      "OnEnter",     "OnExit",      "OnKeyDown",      "OnKeyPress",
            "OnKeyUp",        "OnMouseDown", "OnMouseMove", "OnMouseUp",      "OnStartDock",
            "OnStartDrag"});
  // Checks the expected list itself: 11 shared names and 56 more. ASSERT stops the test here, so a
  // name lost from the table shows up as a wrong count rather than as a fault of the class.
  ASSERT_EQ(expected.size(), 67u);
  EXPECT_EQ(published("TMemo"), expected);
}

TEST_F(ClassTables, WindowPublishesItsPropertiesAndEventsInOrder) {
  // The order isn't alphabetical and mustn't be tidied: ParentFont stands before Font, and
  // OnDestroy before OnDeactivate.
  const Names expected = join(kFirstEleven, {"HorzScrollBar",
                                             "VertScrollBar",
                                             "Action",
                                             "ActiveControl",
                                             "Align",
                                             "AlphaBlend",
                                             "AlphaBlendValue",
                                             "Anchors",
                                             "AutoScroll",
                                             "AutoSize",
                                             "BiDiMode",
                                             "BorderIcons",
                                             "BorderStyle",
                                             "BorderWidth",
                                             "Caption",
                                             "ClientHeight",
                                             "ClientWidth",
                                             "Color",
                                             "TransparentColor",
                                             "TransparentColorValue",
                                             "Constraints",
                                             "Ctl3D",
                                             "UseDockManager",
                                             "DefaultMonitor",
                                             "DockSite",
                                             "DragKind",
                                             "DragMode",
                                             "Enabled",
                                             "ParentFont",
                                             "Font",
                                             "FormStyle",
                                             "HelpFile",
                                             "Icon",
                                             "KeyPreview",
                                             "Menu",
                                             "OldCreateOrder",
                                             "ObjectMenuItem",
                                             "ParentBiDiMode",
                                             "PixelsPerInch",
                                             "PopupMenu",
                                             "Position",
                                             "PrintScale",
                                             "Scaled",
                                             "ShowHint",
                                             "Visible",
                                             "WindowState",
                                             "WindowMenu",
                                             "OnActivate",
                                             "OnCanResize",
                                             "OnClick",
                                             "OnClose",
                                             "OnCloseQuery",
                                             "OnConstrainedResize",
                                             "OnContextPopup",
                                             "OnCreate",
                                             "OnDblClick",
                                             "OnDestroy",
                                             "OnDeactivate",
                                             "OnDockDrop",
                                             "OnDockOver",
                                             "OnDragDrop",
                                             "OnDragOver",
                                             "OnEndDock",
                                             "OnGetSiteInfo",
                                             "OnHide",
                                             "OnHelp",
                                             "OnKeyDown",
                                             "OnKeyPress",
                                             "OnKeyUp",
                                             "OnMouseDown",
                                             "OnMouseMove",
                                             "OnMouseUp",
                                             "OnMouseWheel",
                                             "OnMouseWheelDown",
                                             "OnMouseWheelUp",
                                             "OnPaint",
                                             "OnResize",
                                             "OnShortCut",
                                             "OnShow",
                                             "OnStartDock",
                                             "OnUnDock"});
  // The 11 shared names and the 81 listed here.
  ASSERT_EQ(expected.size(), 92u);
  // Width and Height keep their places 5 and 6 although the window publishes them again.
  EXPECT_EQ(published("TPru"), expected);
  // TPru publishes nothing beyond TForm's list; its own components and handlers are found through
  // fields() and methods().
  EXPECT_EQ(published("TForm"), expected);
}

TEST_F(ClassTables, DefinedPropertiesFollowTheClassChain) {
  // The parentheses around Names{...} are required: without them the preprocessor would split the
  // macro's arguments at the commas within the braces.
  EXPECT_EQ(defined("TComponent"), (Names{"Left", "Top"}));
  EXPECT_EQ(defined("TOpenDialog"), (Names{"Left", "Top"}));
  EXPECT_EQ(defined("TMenuItem"), (Names{"Left", "Top"}));
  // Although TMemo's chain passes through TComponent, Left and Top are missing here. Controls have
  // them in their published list instead.
  EXPECT_EQ(defined("TMemo"), (Names{"IsControl", "DesignSize"}));
  EXPECT_EQ(defined("TButton"), (Names{"IsControl", "DesignSize"}));
  // The window keeps the two names of the other controls in front and adds three of its own.
  EXPECT_EQ(defined("TPru"), (Names{"IsControl", "DesignSize", "PixelsPerInch", "TextHeight",
                                    "IgnoreFontProperty"}));
  EXPECT_EQ(defined("TMemoStrings"), (Names{"Strings"}));
  EXPECT_EQ(defined("TStringList"), (Names{"Strings"}));
  EXPECT_EQ(defined("TIcon"), (Names{"Data"}));
}

TEST_F(ClassTables, NestedObjectsPublishTheirListsInOrder) {
  EXPECT_EQ(published("TFont"),
            (Names{"Charset", "Color", "Height", "Name", "Pitch", "Size", "Style"}));
  EXPECT_EQ(published("TSizeConstraints"),
            (Names{"MaxHeight", "MaxWidth", "MinHeight", "MinWidth"}));
  EXPECT_EQ(published("TControlScrollBar"),
            (Names{"ButtonSize", "Color", "Increment", "Margin", "ParentColor", "Position", "Range",
                   "Smooth", "Size", "Style", "ThumbSize", "Tracking", "Visible"}));
  // Nothing is published by these two classes; their content goes through the defined properties
  // Strings and Data, which the test above checks.
  EXPECT_EQ(published("TMemoStrings"), Names{});
  EXPECT_EQ(published("TIcon"), Names{});
}

TEST_F(ClassTables, WindowClassHoldsItsFieldsAndMethodsInDeclarationOrder) {
  Names fields;
  for (const auto& f : info("TPru").fields()) {
    // Name and class are joined, as in "Memo1: TMemo", so that one comparison covers both and
    // their order. The order follows the declarations, not the numbers: Button4 comes before
    // Button3.
    fields.push_back(std::string(f.name) + ": " + std::string(f.className));
  }
  EXPECT_EQ(fields, (Names{"Button1: TButton", "Button2: TButton", "OpenDialog1: TOpenDialog",
                           "SaveDialog1: TSaveDialog", "ColorDialog1: TColorDialog",
                           "Button4: TButton", "Memo1: TMemo", "Button5: TButton",
                           "FontDialog1: TFontDialog", "Button3: TButton", "Button6: TButton"}));
  Names methods;
  for (const auto& m : info("TPru").methods()) methods.emplace_back(m.name);
  EXPECT_EQ(methods, (Names{"Button4Click", "Button5Click", "Button1Click", "Button2Click",
                            "Button3Click", "Button6Click"}));
  // The handlers belong to the window's class, so the memo's class has to have none.
  EXPECT_TRUE(info("TMemo").methods().empty());
}

TEST_F(ClassTables, ClassesChainUpToTPersistent) {
  // Every chain here ends at TPersistent, which therefore must have no parent.
  EXPECT_EQ(chain("TPru"), (Names{"TPru", "TForm", "TCustomForm", "TScrollingWinControl",
                                  "TWinControl", "TControl", "TComponent", "TPersistent"}));
  EXPECT_EQ(chain("TMemo"), (Names{"TMemo", "TCustomMemo", "TCustomEdit", "TWinControl", "TControl",
                                   "TComponent", "TPersistent"}));
  EXPECT_EQ(chain("TSaveDialog"),
            (Names{"TSaveDialog", "TOpenDialog", "TCommonDialog", "TComponent", "TPersistent"}));
  // This chain doesn't pass through TComponent, unlike those of the window, the memo and the
  // dialog.
  EXPECT_EQ(chain("TMemoStrings"), (Names{"TMemoStrings", "TStrings", "TPersistent"}));
}

TEST_F(ClassTables, OnlyTheMenuItemIsCreatableByNameAlone) {
  // The name is in lower case on purpose: the lookup has to ignore case and still find TMenuItem.
  const streaming::ClassInfo* menuItem = streaming::findRegisteredClass("tmenuitem");
  // Must be an ASSERT, as the next line dereferences the pointer.
  ASSERT_NE(menuItem, nullptr);
  EXPECT_EQ(menuItem->create()->ClassName(), "TMenuItem");
  // Class information for TButton and TPru exists, as the tests above read it through
  // findClassInfo. A null result here means only that they can't be found by name for creation.
  EXPECT_EQ(streaming::findRegisteredClass("TButton"), nullptr);
  EXPECT_EQ(streaming::findRegisteredClass("TPru"), nullptr);
}

}  // namespace
