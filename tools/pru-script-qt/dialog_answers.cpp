// What the user does in each real dialog.
#include "tools/pru-script-qt/dialog_answers.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include "backends/qt/colors.h"
#include "backends/qt/text_conversion.h"
#include "platform/mul_div.h"
#include "tools/pru-script-qt/user_input.h"

namespace pru_script {
namespace {

constexpr int kPointsPerInch = 72;

template <typename W>
W* part(QWidget& dialog, const char* name = nullptr) {
  return name != nullptr ? dialog.findChild<W*>(QString::fromLatin1(name)) : dialog.findChild<W*>();
}

// Presses the button of the box, if the box has it and it can be pressed.
bool press(QDialogButtonBox* box, QDialogButtonBox::StandardButton which) {
  QPushButton* button = box != nullptr ? box->button(which) : nullptr;
  if (button == nullptr || !button->isVisible() || !button->isEnabled()) return false;
  clickWidget(*button);
  return true;
}

// Presses Cancel, or closes the dialog when it has no Cancel to press; true once it is closed.
bool cancel(QDialog& dialog, QDialogButtonBox* box) {
  if (!press(box, QDialogButtonBox::Cancel)) dialog.reject();
  return !dialog.isVisible();
}

// The dialog cannot take the answer: it is cancelled.
bool refuse(QDialog& dialog, QDialogButtonBox* box) {
  cancel(dialog, box);
  return false;
}

// Presses the confirming button; true when the dialog closed on it, else it is cancelled.
bool confirm(QDialog& dialog, QDialogButtonBox* box, QDialogButtonBox::StandardButton which) {
  if (press(box, which) && !dialog.isVisible()) return true;
  return refuse(dialog, box);
}

// A popup that typing opened (the names that complete the one typed) goes away, as it does
// when the user clicks elsewhere.
void closePopups() {
  constexpr int kMostPopups = 8;  // a popup that would not close stops this all the same
  for (int i = 0; i < kMostPopups; ++i) {
    QWidget* popup = QApplication::activePopupWidget();
    if (popup == nullptr) return;
    popup->close();
  }
}

bool selectData(QComboBox* combo, const QVariant& value) {
  const int index = combo != nullptr ? combo->findData(value) : -1;
  if (index < 0) return false;
  combo->setCurrentIndex(index);
  return true;
}

// The size in points whose height at the pixels per inch is the given one; nothing when no
// size of the field gives it.
std::optional<int> pointsFor(int height, int pixelsPerInch, const QSpinBox& size) {
  if (height >= 0 || pixelsPerInch <= 0) return std::nullopt;
  const int near = platform::MulDiv(-height, kPointsPerInch, pixelsPerInch);
  for (int points = near - 1; points <= near + 1; ++points) {
    if (points >= size.minimum() && points <= size.maximum() &&
        -platform::MulDiv(points, pixelsPerInch, kPointsPerInch) == height) {
      return points;
    }
  }
  return std::nullopt;
}

bool fillFont(QDialog& dialog, const FontAnswer& font, int pixelsPerInch) {
  auto* face = part<QComboBox>(dialog, "face");
  auto* size = part<QSpinBox>(dialog, "size");
  auto* weight = part<QComboBox>(dialog, "weight");
  auto* italic = part<QCheckBox>(dialog, "italic");
  auto* underline = part<QCheckBox>(dialog, "underline");
  auto* strikeOut = part<QCheckBox>(dialog, "strikeout");
  if (face == nullptr || size == nullptr || italic == nullptr || underline == nullptr ||
      strikeOut == nullptr) {
    return false;
  }
  face->setEditText(backends::qt::toQString(font.face));
  const std::optional<int> points = pointsFor(font.height, pixelsPerInch, *size);
  if (!points) return false;
  size->setValue(*points);
  if (!selectData(weight, font.weight)) return false;
  italic->setChecked(font.italic);
  underline->setChecked(font.underline);
  strikeOut->setChecked(font.strikeOut);
  if (font.color && !selectData(part<QComboBox>(dialog, "color"), *font.color)) return false;
  if (font.charset && !selectData(part<QComboBox>(dialog, "script"), *font.charset)) return false;
  return true;
}

}  // namespace

bool answerFileDialog(QFileDialog& dialog, const std::optional<std::string>& name) {
  auto* box = part<QDialogButtonBox>(dialog, "buttonBox");
  if (!name) return cancel(dialog, box);
  auto* field = part<QLineEdit>(dialog, "fileNameEdit");
  if (field == nullptr) return refuse(dialog, box);
  clickWidget(*field);
  // Pasted in one piece: typed a letter at a time, the dialog selects in its list what each
  // first part of the name names (the folder c of c/m.txt), and such a selection left behind
  // kept Save from taking the name.
  pasteOver(*field, backends::qt::fromFileSystemName(*name));
  closePopups();
  return confirm(dialog, box,
                 dialog.acceptMode() == QFileDialog::AcceptSave ? QDialogButtonBox::Save
                                                                : QDialogButtonBox::Open);
}

bool answerColorDialog(QColorDialog& dialog, std::optional<platform::native::Rgb> color) {
  auto* box = part<QDialogButtonBox>(dialog);
  if (!color) return cancel(dialog, box);
  dialog.setCurrentColor(backends::qt::toQColor(*color));
  return confirm(dialog, box, QDialogButtonBox::Ok);
}

bool answerFontDialog(QDialog& dialog, const std::optional<FontAnswer>& font, int pixelsPerInch) {
  auto* box = part<QDialogButtonBox>(dialog, "buttons");
  if (!font) return cancel(dialog, box);
  if (!fillFont(dialog, *font, pixelsPerInch)) return refuse(dialog, box);
  return confirm(dialog, box, QDialogButtonBox::Ok);
}

bool confirmMessageBox(QMessageBox& box) {
  QAbstractButton* ok = box.button(QMessageBox::Ok);
  if (ok == nullptr || !ok->isVisible()) {
    box.reject();
    return false;
  }
  clickWidget(*ok);
  return !box.isVisible();
}

}  // namespace pru_script
