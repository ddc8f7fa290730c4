// The main window's design-time description: the window's own values, its seven controls in
// the description's order and its four dialogs, and the buttons' click bindings.
#include <memory>
#include <string>
#include <vector>

#include <pru/proptext/code_page.h>
#include "comp/pru.h"
#include "platform/graphics_types.h"
#include "platform/method.h"
#include "streaming/standard_classes.h"

namespace {

using platform::methodThunk;
using platform::TNotifyEvent;

struct ButtonDescription {
  platform::TButton* TPru::*field;
  const char* name;
  int left, top, width, height;
  const char* caption;
  int tabOrder;
  platform::MethodCode onClick;
};

// The memo's sample lines; the second holds ó and is kept here as UTF-8.
const char* const kMemoLines[] = {"Prueba de ", "grabaci\xC3\xB3n/lectura", "de componentes"};

constexpr int kMemoTabOrder = 3;

template <typename T>
T& createOwned(TPru& window, const char* name) {
  T& component = window.InsertComponent(std::make_unique<T>());
  component.SetName(name);
  return component;
}

}  // namespace

void TPru::readDescription() {
  using namespace platform;
  // Read as a description is: in the loading state, so that the text height it records is
  // checked against the screen's once all values are in.
  BeginReading();
  SetName("Pru");
  SetCaption("Pru");
  SetBounds(362, 189, 364, 220);
  SetColor(clBtnFace);
  Font().SetCharset(kDefaultCharset);
  Font().SetColor(clWindowText);
  Font().SetHeight(-11);
  Font().SetName("MS Sans Serif");
  Font().SetStyle(0);
  SetOldCreateOrder(false);
  SetPixelsPerInch(96);
  SetHeldTextHeight(13);

  // The controls in the description's order, which is also their order among the window's
  // components and on the window.
  const ButtonDescription buttonsBeforeMemo[] = {
      {&TPru::Button1, "Button1", 160, 64, 113, 25, "Guardar prop. Memo", 0,
       methodThunk<TPru, &TPru::Button1Click>},
      {&TPru::Button2, "Button2", 160, 88, 113, 25, "Abrir prop. Memo", 1,
       methodThunk<TPru, &TPru::Button2Click>},
      {&TPru::Button4, "Button4", 160, 8, 75, 25, "Color fondo", 2,
       methodThunk<TPru, &TPru::Button4Click>},
  };
  const ButtonDescription buttonsAfterMemo[] = {
      {&TPru::Button5, "Button5", 160, 32, 75, 25, "Fuente", 4,
       methodThunk<TPru, &TPru::Button5Click>},
      {&TPru::Button3, "Button3", 160, 120, 113, 25, "Guardar prop. Form", 5,
       methodThunk<TPru, &TPru::Button3Click>},
      {&TPru::Button6, "Button6", 160, 144, 113, 25, "Abrir prop. Form", 6,
       methodThunk<TPru, &TPru::Button6Click>},
  };
  auto addButton = [this](const ButtonDescription& d) {
    TButton& button = createOwned<TButton>(*this, d.name);
    this->*d.field = &button;
    button.SetParent(this);
    button.SetBounds(d.left, d.top, d.width, d.height);
    button.SetCaption(d.caption);
    button.SetTabOrder(d.tabOrder);
    button.SetOnClick(TNotifyEvent{this, d.onClick});
  };
  for (const ButtonDescription& d : buttonsBeforeMemo) addButton(d);

  Memo1 = &createOwned<TMemo>(*this, "Memo1");
  Memo1->SetParent(this);
  Memo1->SetBounds(8, 8, 137, 177);
  std::vector<std::string> lines;
  for (const char* line : kMemoLines) lines.push_back(pru::proptext::utf8ToAnsi(line));
  Memo1->Lines().SetStrings(std::move(lines));
  Memo1->SetTabOrder(kMemoTabOrder);

  for (const ButtonDescription& d : buttonsAfterMemo) addButton(d);

  // The dialogs' positions only place their icons at design time.
  OpenDialog1 = &createOwned<TOpenDialog>(*this, "OpenDialog1");
  OpenDialog1->SetDesignLeft(288);
  OpenDialog1->SetDesignTop(8);
  SaveDialog1 = &createOwned<TSaveDialog>(*this, "SaveDialog1");
  SaveDialog1->SetDesignLeft(288);
  SaveDialog1->SetDesignTop(40);
  ColorDialog1 = &createOwned<TColorDialog>(*this, "ColorDialog1");
  ColorDialog1->SetCtl3D(true);
  ColorDialog1->SetDesignLeft(320);
  ColorDialog1->SetDesignTop(8);
  FontDialog1 = &createOwned<TFontDialog>(*this, "FontDialog1");
  FontDialog1->Font().SetCharset(kDefaultCharset);
  FontDialog1->Font().SetColor(clWindowText);
  FontDialog1->Font().SetHeight(-11);
  FontDialog1->Font().SetName("MS Sans Serif");
  FontDialog1->Font().SetStyle(0);
  FontDialog1->SetMinFontSize(0);
  FontDialog1->SetMaxFontSize(0);
  FontDialog1->SetDesignLeft(320);
  FontDialog1->SetDesignTop(40);

  TakeParentValues();
  EndReading();
  Loaded();
}

std::unique_ptr<TPru> createPru() {
  streaming::registerStandardClasses();
  registerPruClass();
  auto window = std::make_unique<TPru>();
  Pru = window.get();
  // Should reading the description fail, destroying the window empties Pru again.
  window->readDescription();
  return window;
}
