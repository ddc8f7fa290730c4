// The font dialog: face, size, weight, effects, colour and script.
#include "backends/qt/font_dialog.h"

#include <QApplication>
#include <QFontDatabase>
#include <QPixmap>
#include <QPushButton>
#include <QSignalBlocker>
#include <algorithm>
#include <array>
#include <cstdlib>

#include "backends/qt/colors.h"
#include "backends/qt/descriptor_room.h"
#include "backends/qt/focus_return.h"
#include "backends/qt/font_families.h"
#include "backends/qt/fonts.h"
#include "backends/qt/messages.h"
#include "backends/qt/system_translations.h"
#include "backends/qt/text_conversion.h"
#include "platform/flag_scope.h"
#include "platform/mul_div.h"

namespace backends::qt {
namespace {

// A label and the number behind it, for the weight and script tables alike; the lists show the
// name and keep the value as the item's data, which is what the code reads back.
struct Named {
  const char* name;
  int value;
};

// Stands in for a request's weight of 0, which names no weight.
constexpr int kRegular = 400;

// The weights 100, 200, ... 900 by name; another weight by its number.
QString weightName(int weight) {
  if (weight % 100 == 0 && weight >= 100 && weight <= 900) {
    return qtText(kWeightNames[static_cast<std::size_t>(weight / 100 - 1)]);
  }
  return QStringLiteral("Weight %1").arg(weight);
}

// Selects the item whose data is nearest the value, the lighter of two as near.
void selectNearest(QComboBox& combo, int value) {
  // The strict comparison keeps the earlier item at a tie, which is the lighter one as long as the
  // list runs upwards: 500 between 400 and 600 gives 400. An empty list leaves -1, which selects
  // nothing.
  int best = -1;
  for (int i = 0; i < combo.count(); ++i) {
    if (best < 0 || std::abs(combo.itemData(i).toInt() - value) <
                        std::abs(combo.itemData(best).toInt() - value)) {
      best = i;
    }
  }
  combo.setCurrentIndex(best);
}

// The character sets, by the names of the scripts they serve.
constexpr std::array<Named, 11> kScripts = {{{"Western", 0},
                                             {"Default", 1},
                                             {"Symbol", 2},
                                             {"Greek", 161},
                                             {"Turkish", 162},
                                             {"Hebrew", 177},
                                             {"Arabic", 178},
                                             {"Baltic", 186},
                                             {"Cyrillic", 204},
                                             {"Thai", 222},
                                             {"Central European", 238}}};

constexpr int kWestern = 0;

// The script that a face shows first when it is chosen, by the first of its writing systems
// that has one; a face with Latin letters, or one that this system lacks, shows Western.
struct WritingSystemScript {
  QFontDatabase::WritingSystem system;
  int charset;
};
// Each charset here is also a value in kScripts, so that following a face selects an item already
// in the list. The order of these rows decides nothing.
constexpr std::array<WritingSystemScript, 6> kWritingSystemScripts = {
    {{QFontDatabase::Greek, 161},
     {QFontDatabase::Cyrillic, 204},
     {QFontDatabase::Hebrew, 177},
     {QFontDatabase::Arabic, 178},
     {QFontDatabase::Thai, 222},
     {QFontDatabase::Symbol, 2}}};

int firstScriptOf(const QString& face) {
  const QList<QFontDatabase::WritingSystem> systems = QFontDatabase::writingSystems(face);
  if (systems.isEmpty() || systems.contains(QFontDatabase::Latin)) return kWestern;
  // The outer loop runs over the face's own systems, so their order picks the script: without
  // Latin, a face that reports Greek before Cyrillic gives 161. Systems with no row are passed
  // over, and a face with none that has a row ends at Western.
  for (QFontDatabase::WritingSystem system : systems) {
    for (const WritingSystemScript& script : kWritingSystemScripts) {
      if (script.system == system) return script.charset;
    }
  }
  return kWestern;
}

struct NamedColor {
  const char* name;
  platform::native::Rgb rgb;  // 0x00BBGGRR
};

// The 16 basic colours.
constexpr std::array<NamedColor, 16> kColors = {{{"Black", 0x000000},
                                                 {"Maroon", 0x000080},
                                                 {"Green", 0x008000},
                                                 {"Olive", 0x008080},
                                                 {"Navy", 0x800000},
                                                 {"Purple", 0x800080},
                                                 {"Teal", 0x808000},
                                                 {"Gray", 0x808080},
                                                 {"Silver", 0xC0C0C0},
                                                 {"Red", 0x0000FF},
                                                 {"Lime", 0x00FF00},
                                                 {"Yellow", 0x00FFFF},
                                                 {"Blue", 0xFF0000},
                                                 {"Fuchsia", 0xFF00FF},
                                                 {"Aqua", 0xFFFF00},
                                                 {"White", 0xFFFFFF}}};

// These limits apply where the request sets none, that is, where its own limit is 0 or less.
constexpr int kMinPoints = 1;
constexpr int kMaxPoints = 1638;
constexpr int kDefaultPoints = 8;
constexpr int kPointsPerInch = 72;
constexpr int kSwatchSize = 12;
const char* const kSampleText = "AaBbYyZz";

// Selects the item whose data is the value, adding one named by the label when none is.
void selectValue(QComboBox& combo, const QVariant& value, const QString& label) {
  // A value from the request is thus never lost: a weight of 450 missing from the list is appended
  // at its end and selected, and reads back as 450.
  int index = combo.findData(value);
  if (index < 0) {
    combo.addItem(label, value);
    index = combo.count() - 1;
  }
  combo.setCurrentIndex(index);
}

QIcon swatch(platform::native::Rgb rgb) {
  QPixmap pixmap(kSwatchSize, kSwatchSize);
  pixmap.fill(toQColor(rgb));
  return QIcon(pixmap);
}

// The size in points of a font height; a positive (cell) height is taken as the character
// height, which it exceeds only by the font's internal leading.
int pointsOf(int height, int pixelsPerInch) {
  // The sign plays no part in the size: at 96 pixels per inch both -16 and 16 give 16 * 72 / 96 =
  // 12 points. A height of 0 gives the default of 8.
  if (height == 0) return kDefaultPoints;
  return platform::magnitudeMulDiv(height, kPointsPerInch, pixelsPerInch);
}

}  // namespace

FontDialog::FontDialog(const platform::native::FontDialogRequest& request, int pixelsPerInch)
    : pixelsPerInch_(pixelsPerInch), scriptFace_(toQString(request.font.faceName)) {
  setObjectName(QStringLiteral("PruFontDialog"));
  setWindowTitle(qtText(kFontTitle));
  setWindowModality(Qt::ApplicationModal);
  face_.setObjectName(QStringLiteral("face"));
  size_.setObjectName(QStringLiteral("size"));
  weight_.setObjectName(QStringLiteral("weight"));
  italic_.setObjectName(QStringLiteral("italic"));
  underline_.setObjectName(QStringLiteral("underline"));
  strikeOut_.setObjectName(QStringLiteral("strikeout"));
  color_.setObjectName(QStringLiteral("color"));
  script_.setObjectName(QStringLiteral("script"));
  sample_.setObjectName(QStringLiteral("sample"));
  buttons_.setObjectName(QStringLiteral("buttons"));
  fillChoices(request);
  arrange(request.effects);
  connectChoices();
  updateSample();
}

void FontDialog::fillChoices(const platform::native::FontDialogRequest& request) {
  const platform::native::LogFont& font = request.font;
  // The face may be one that this system lacks: it is kept as typed text.
  face_.setEditable(true);
  face_.setInsertPolicy(QComboBox::NoInsert);
  face_.addItems(plainFamilies(QFontDatabase::families()));
  face_.setEditText(toQString(font.faceName));

  size_.setRange(request.minSize > 0 ? request.minSize : kMinPoints,
                 request.maxSize > 0 ? request.maxSize : kMaxPoints);
  size_.setValue(pointsOf(font.height, pixelsPerInch_));

  listWeights(toQString(font.faceName));
  const int weight = font.weight == 0 ? kRegular : font.weight;
  selectValue(weight_, weight, QStringLiteral("Weight %1").arg(weight));

  italic_.setText(qtText(kItalic));
  italic_.setChecked(font.italic);
  underline_.setText(qtText(kUnderline));
  underline_.setChecked(font.underline);
  strikeOut_.setText(qtText(kStrikeout));
  strikeOut_.setChecked(font.strikeOut);

  for (const NamedColor& color : kColors) {
    color_.addItem(swatch(color.rgb), QString::fromLatin1(color.name), color.rgb);
  }
  selectValue(color_, request.color, QStringLiteral("Custom"));
  color_.setItemIcon(color_.currentIndex(), swatch(request.color));

  for (const Named& script : kScripts) {
    script_.addItem(QString::fromLatin1(script.name), script.value);
  }
  selectValue(script_, font.charset, QString::fromLatin1(kCharacterSetNumber).arg(font.charset));

  sample_.setText(QString::fromLatin1(kSampleText));
  sample_.setAlignment(Qt::AlignCenter);
  sample_.setMinimumHeight(48);
  buttons_.setStandardButtons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
}

void FontDialog::arrange(bool effects) {
  // The labels in the words of Qt's own font dialog, which Qt translates.
  const auto label = [](const QtWord& word) { return qtText(word) + QLatin1Char(':'); };
  form_.addRow(label(kFontLabel), &face_);
  form_.addRow(label(kSizeLabel), &size_);
  form_.addRow(label(kStyleLabel), &weight_);
  form_.addRow(QString(), &italic_);
  form_.addRow(QString(), &underline_);
  form_.addRow(QString(), &strikeOut_);
  form_.addRow(label(kColorLabel), &color_);
  form_.addRow(label(kScriptLabel), &script_);
  // Without effects there is no choice of colour, underline or strike-out.
  form_.setRowVisible(&underline_, effects);
  form_.setRowVisible(&strikeOut_, effects);
  form_.setRowVisible(&color_, effects);
  layout_.addLayout(&form_);
  layout_.addWidget(&sample_);
  layout_.addWidget(&buttons_);
}

void FontDialog::connectChoices() {
  connect(&buttons_, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(&buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);
  // Any change of the selection counts, even one that comes back to the first choice.
  connect(&color_, &QComboBox::currentIndexChanged, this, [this] {
    colorChanged_ = true;
    updateSample();
  });
  connect(&script_, &QComboBox::currentIndexChanged, this, [this] {
    // The flag is set while followFace selects a script itself, so only a choice of the user's
    // counts as a change.
    if (!followingFace_) scriptChanged_ = true;
  });
  const auto allowConfirmation = [this] {
    buttons_.button(QDialogButtonBox::Ok)->setEnabled(!face_.currentText().trimmed().isEmpty());
  };
  // Called once by hand, as the signal comes only with a later change. The OK button must exist by
  // now; fillChoices makes it.
  allowConfirmation();
  connect(&face_, &QComboBox::currentTextChanged, this, [this, allowConfirmation] {
    allowConfirmation();
    // The sample comes last because it reads the weight, which listWeights may change without a
    // signal.
    followFace();
    listWeights(face_.currentText().trimmed());
    updateSample();
  });
  connect(&size_, &QSpinBox::valueChanged, this, [this] { updateSample(); });
  connect(&weight_, &QComboBox::currentIndexChanged, this, [this] { updateSample(); });
  for (QCheckBox* box : {&italic_, &underline_, &strikeOut_}) {
    connect(box, &QCheckBox::toggled, this, [this] { updateSample(); });
  }
}

void FontDialog::followFace() {
  // The same face written in another case is no other face.
  const QString face = face_.currentText().trimmed();
  if (face.isEmpty() || face.compare(scriptFace_, Qt::CaseInsensitive) == 0) return;
  scriptFace_ = face;
  platform::FlagScope scope(followingFace_);
  const int charset = firstScriptOf(face);
  selectValue(script_, charset, QString::fromLatin1(kCharacterSetNumber).arg(charset));
}

void FontDialog::listWeights(const QString& face) {
  // Read before the list is cleared, which would lose it.
  const QVariant chosen = weight_.currentData();
  // Clearing and refilling would otherwise report passing selections and redraw the sample with
  // each. Callers must bring the sample up to date themselves.
  const QSignalBlocker quiet(weight_);
  weight_.clear();
  for (int weight : weightsOf(face)) weight_.addItem(weightName(weight), weight);
  // The weight chosen stays when the face has it, else the nearest one that it has.
  if (chosen.isValid()) selectNearest(weight_, chosen.toInt());
}

void FontDialog::updateSample() {
  // In the face that the program would show, a stand-in for a face this system lacks.
  platform::native::FontSpec shown;
  shown.name = toAnsi(face_.currentText());
  // Negative for a character height: 12 points at 96 pixels per inch give -16. At least one pixel,
  // so that a tiny size at a low resolution does not round to 0, which pointsOf takes as no size
  // given.
  shown.height = -std::max(1, platform::MulDiv(size_.value(), pixelsPerInch_, kPointsPerInch));
  QFont font = toQFont(shown);
  // The list may hold weights without a QFont name, such as 450; the cast passes the number on as
  // it is.
  font.setWeight(static_cast<QFont::Weight>(weight_.currentData().toInt()));
  font.setItalic(italic_.isChecked());
  font.setUnderline(underline_.isChecked());
  font.setStrikeOut(strikeOut_.isChecked());
  sample_.setFont(font);
  QPalette palette = sample_.palette();
  palette.setColor(QPalette::WindowText, toQColor(color_.currentData().toUInt()));
  sample_.setPalette(palette);
}

platform::native::FontDialogAnswer FontDialog::answer() const {
  platform::native::FontDialogAnswer answer;
  answer.font.faceName = toAnsi(face_.currentText().trimmed());
  // The reverse of pointsOf, and always a character height: at 96 pixels per inch a request's cell
  // height of 16 opens as 12 points and comes back as -16, and a height of 0 opens as 8 points and
  // comes back as -11.
  answer.font.height = -platform::MulDiv(size_.value(), pixelsPerInch_, kPointsPerInch);
  answer.font.weight = weight_.currentData().toInt();
  answer.font.italic = italic_.isChecked();
  answer.font.underline = underline_.isChecked();
  answer.font.strikeOut = strikeOut_.isChecked();
  answer.font.charset = script_.currentData().toInt();
  answer.color = color_.currentData().toUInt();
  answer.colorChanged = colorChanged_;
  // Stays false when only a change of face moved the script, even though the charset above then
  // differs from the request's.
  answer.scriptChanged = scriptChanged_;
  return answer;
}

std::optional<platform::native::FontDialogAnswer> runFontDialog(
    const platform::native::FontDialogRequest& request, int pixelsPerInch) {
  requireFreeDescriptors(kDescriptorsOfAWindow);
  FocusReturn focusReturn;
  FontDialog dialog(request, pixelsPerInch);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.answer();
}

}  // namespace backends::qt
