// The stored rules, each a test on the live object through its public getters.
#include "streaming/classes/stored_rules.h"

#include "platform/control.h"
#include "platform/control_scroll_bar.h"
#include "platform/custom_form.h"
#include "platform/scrolling_win_control.h"
#include "platform/win_control.h"

namespace streaming::classes {

using platform::memberBit;
using platform::TControl;
using platform::TCustomForm;
using platform::TScrollingWinControl;
using platform::TWinControl;

// Each function here returns a StoredRule for a property's descriptor. A rule with a test keeps no
// state: it views the object it is given as the platform class it needs and reads its current
// values, so the answer follows the object as it stands at that moment. Such a rule therefore fits
// only properties of that class or its descendants. The two size rules share one helper, and the
// anchors rule builds on impliedAnchors.
StoredRule parentColorRule() {
  return [](const TPersistent& o) { return !as<TControl>(o).ParentColor(); };
}

StoredRule parentFontRule() {
  return [](const TPersistent& o) { return !as<TControl>(o).ParentFont(); };
}

StoredRule parent3DRule() {
  return [](const TPersistent& o) { return !as<TWinControl>(o).ParentCtl3D(); };
}

StoredRule parentBiDiModeRule() {
  return [](const TPersistent& o) { return !as<TControl>(o).ParentBiDiMode(); };
}

StoredRule parentHintsRule() {
  return [](const TPersistent& o) { return !as<TControl>(o).ParentShowHint(); };
}

StoredRule actionRule() {
  // An empty rule carries no test, the same default that referenceProperty uses.
  return {};
}

platform::TAnchors impliedAnchors(platform::TAlign align) {
  using namespace platform;
  switch (align) {
    case alTop:
      return memberBit(akLeft) | memberBit(akTop) | memberBit(akRight);
    case alBottom:
      return memberBit(akLeft) | memberBit(akRight) | memberBit(akBottom);
    case alLeft:
      return memberBit(akLeft) | memberBit(akTop) | memberBit(akBottom);
    case alRight:
      return memberBit(akTop) | memberBit(akRight) | memberBit(akBottom);
    case alClient:
      return memberBit(akLeft) | memberBit(akTop) | memberBit(akRight) | memberBit(akBottom);
    case alNone:
    case alCustom:
      break;
  }
  // alNone, alCustom and any value outside the cases end here with left and top.
  return memberBit(akLeft) | memberBit(akTop);
}

StoredRule anchorsRule() {
  return [](const TPersistent& o) {
    const TControl& control = as<TControl>(o);
    // With alTop, left+top+right is implied and not stored; the same set under alNone differs from
    // left+top and is stored.
    return control.Anchors() != impliedAnchors(control.Align());
  };
}

StoredRule windowRule() {
  return {};
}

namespace {
bool windowSizeStored(const TPersistent& o) {
  const TScrollingWinControl& window = as<TScrollingWinControl>(o);
  return window.AutoScroll() || window.HorzScrollBar().Range() != 0 ||
         window.VertScrollBar().Range() != 0;
}
}  // namespace

StoredRule windowSizeRule() {
  return windowSizeStored;
}

StoredRule clientSizeRule() {
  // Negating the shared test keeps the two size rules exact opposites, so one object never has
  // both sizes stored or neither.
  return [](const TPersistent& o) { return !windowSizeStored(o); };
}

StoredRule autoScrollRule() {
  return [](const TPersistent& o) {
    const TCustomForm& form = as<TCustomForm>(o);
    const platform::TFormBorderStyle style = form.BorderStyle();
    const bool sizeable = style == platform::TFormBorderStyle::bsSizeable ||
                          style == platform::TFormBorderStyle::bsSizeToolWin;
    // A bsSizeable form with AutoScroll True matches and is not stored; with AutoScroll False it
    // is.
    return form.AutoScroll() != sizeable;
  };
}

StoredRule iconRule() {
  return [](const TPersistent& o) { return as<TCustomForm>(o).Icon().HasImage(); };
}

StoredRule incrementRule() {
  return [](const TPersistent& o) { return !as<platform::TControlScrollBar>(o).Smooth(); };
}

StoredRule rangeRule() {
  return [](const TPersistent& o) {
    return !as<platform::TControlScrollBar>(o).Control().AutoScroll();
  };
}

}  // namespace streaming::classes
