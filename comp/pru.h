// TPru: the program's main window, with its memo, its six buttons, its four dialogs and the
// click handlers of the six commands.
#pragma once

#include <memory>
#include <string_view>

#include "platform/button.h"
#include "platform/color_dialog.h"
#include "platform/file_dialogs.h"
#include "platform/font_dialog.h"
#include "platform/form.h"
#include "platform/memo.h"

class TPru : public platform::TForm {
 public:
  TPru() = default;
  // Empties the global Pru when it names this window, so that it never names a destroyed one.
  ~TPru() override;

  std::string_view ClassName() const override { return "TPru"; }

  // The published fields, in declaration order. The window owns the components; these only
  // point at them.
  platform::TButton* Button1 = nullptr;
  platform::TButton* Button2 = nullptr;
  platform::TOpenDialog* OpenDialog1 = nullptr;
  platform::TSaveDialog* SaveDialog1 = nullptr;
  platform::TColorDialog* ColorDialog1 = nullptr;
  platform::TButton* Button4 = nullptr;
  platform::TMemo* Memo1 = nullptr;
  platform::TButton* Button5 = nullptr;
  platform::TFontDialog* FontDialog1 = nullptr;
  platform::TButton* Button3 = nullptr;
  platform::TButton* Button6 = nullptr;

  // The published methods, in declaration order. Each ignores its sender and catches
  // nothing: a failure goes on to the application's exception display.
  // "Color fondo": the colour dialog's colour becomes the memo's.
  void Button4Click(platform::TPersistent* sender);
  // "Fuente": the memo's font becomes a copy of the font dialog's.
  void Button5Click(platform::TPersistent* sender);
  // "Guardar prop. Memo": saves the memo's whole property text.
  void Button1Click(platform::TPersistent* sender);
  // "Abrir prop. Memo": reads a file onto the memo.
  void Button2Click(platform::TPersistent* sender);
  // "Guardar prop. Form": saves the window's own properties, its nested blocks cut out.
  void Button3Click(platform::TPersistent* sender);
  // "Abrir prop. Form": reads a file onto the window.
  void Button6Click(platform::TPersistent* sender);

 private:
  friend std::unique_ptr<TPru> createPru();

  // Takes the values of the window's design-time description, creates its seven controls
  // and four dialogs and binds the buttons' clicks.
  void readDescription();
};

// The one main window for the whole run: set as soon as the window is allocated, before it
// reads its description, and emptied again if creating it fails.
extern TPru* Pru;

// Creates the main window from its description, with the type information of its classes
// registered. The application object must exist.
std::unique_ptr<TPru> createPru();

// Registers TPru's type information: TForm's, its published fields and its published
// methods. Calling it again does nothing.
void registerPruClass();
