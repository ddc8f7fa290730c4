// TPru's six commands and the global that holds the main window.
#include "comp/pru.h"

#include <string>

#include "funciones/funciones.h"

// Each click handler runs a dialog and acts only when Execute returns true. Colour and font go
// straight to the memo, while the file commands pass the chosen name to the funciones routines,
// for the memo or for the window.
TPru* Pru = nullptr;

TPru::~TPru() {
  // The test keeps the destruction of one window from clearing a global that already names
  // another.
  if (Pru == this) Pru = nullptr;
}

void TPru::Button4Click(platform::TPersistent* /*sender*/) {
  if (ColorDialog1->Execute()) Memo1->SetColor(ColorDialog1->Color());
}

void TPru::Button5Click(platform::TPersistent* /*sender*/) {
  if (FontDialog1->Execute()) Memo1->Font().Assign(FontDialog1->Font());
}

void TPru::Button1Click(platform::TPersistent* /*sender*/) {
  if (!SaveDialog1->Execute()) return;
  const std::string fileName = SaveDialog1->FileName();
  funciones::GrabarComponente(*Memo1, fileName, true);
}

void TPru::Button2Click(platform::TPersistent* /*sender*/) {
  if (!OpenDialog1->Execute()) return;
  const std::string fileName = OpenDialog1->FileName();
  funciones::LeerComponente(*Memo1, fileName);
}

void TPru::Button3Click(platform::TPersistent* /*sender*/) {
  if (!SaveDialog1->Execute()) return;
  const std::string fileName = SaveDialog1->FileName();
  // The window is reached through the global, not this, so Pru must be set; createPru does that
  // before the clicks are bound.
  funciones::GrabarComponente(*Pru, fileName, false);
}

void TPru::Button6Click(platform::TPersistent* /*sender*/) {
  if (!OpenDialog1->Execute()) return;
  const std::string fileName = OpenDialog1->FileName();
  funciones::LeerComponente(*Pru, fileName);
}
