// The font dialog: face, size, weight, effects, colour and script, built from Qt widgets so
// that it behaves the same everywhere. It lists each family once under its plain name and,
// for the face chosen, the weights that the face has. A face chosen anew shows its own first script
// (Western for faces with Latin letters) until the user picks one. Every input has an object name
// for test harnesses: "face", "size", "weight", "italic", "underline", "strikeout", "color",
// "script" (and "buttons" for OK and Cancel); the dialog itself is "PruFontDialog".
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>
#include <optional>

#include "platform/native.h"

namespace backends::qt {

class FontDialog : public QDialog {
 public:
  // Opens on the request's font and colour; sizes are points at the given pixels per inch.
  FontDialog(const platform::native::FontDialogRequest& request, int pixelsPerInch);

  platform::native::FontDialogAnswer answer() const;

 private:
  void fillChoices(const platform::native::FontDialogRequest& request);
  void arrange(bool effects);
  void connectChoices();
  // A face chosen anew shows its own first script; the script is the user's choice only
  // when the user picks it.
  void followFace();
  // The weights that the face has; the one chosen stays, or the nearest of them.
  void listWeights(const QString& face);
  void updateSample();

  int pixelsPerInch_;
  // The layouts come first, so that they go last: a layout lets go of what it holds only
  // when that goes before it.
  QVBoxLayout layout_{this};
  QFormLayout form_;
  QComboBox face_{this};
  QSpinBox size_{this};
  QComboBox weight_{this};
  QCheckBox italic_{this};
  QCheckBox underline_{this};
  QCheckBox strikeOut_{this};
  QComboBox color_{this};
  QComboBox script_{this};
  QLabel sample_{this};
  QDialogButtonBox buttons_{this};
  // The face whose script the script list shows, and whether it is being shown.
  QString scriptFace_;
  bool followingFace_ = false;
  bool colorChanged_ = false;
  bool scriptChanged_ = false;
};

std::optional<platform::native::FontDialogAnswer> runFontDialog(
    const platform::native::FontDialogRequest& request, int pixelsPerInch);

}  // namespace backends::qt
