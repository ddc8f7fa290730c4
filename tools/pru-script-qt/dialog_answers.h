// What the user does in each real dialog: types a name, picks a colour, fills in the font
// dialog's fields, presses OK or Cancel, as the script's answer says.
#pragma once

#include <QColorDialog>
#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <optional>
#include <string>

#include "platform/native.h"
#include "tools/pru-script/script_steps.h"

namespace pru_script {

// Each returns true when the dialog took the answer (a cancel included), false when it does
// not let the user give it (a part it lacks, a choice it does not offer) or did not close on
// it; the dialog is cancelled then.

// Pastes the name (the file system's bytes) into the name field and presses Open or Save;
// nothing: presses Cancel.
bool answerFileDialog(QFileDialog& dialog, const std::optional<std::string>& name);

// Sets the colour and presses OK; nothing: presses Cancel.
bool answerColorDialog(QColorDialog& dialog, std::optional<platform::native::Rgb> color);

// Fills in the backend's font dialog ("PruFontDialog") and presses OK: the face, the size in
// points that gives the answer's height at the pixels per inch, the weight, the effects, and
// the colour and the script only when the answer changes them. Nothing: presses Cancel.
bool answerFontDialog(QDialog& dialog, const std::optional<FontAnswer>& font, int pixelsPerInch);

// Presses OK.
bool confirmMessageBox(QMessageBox& box);

}  // namespace pru_script
