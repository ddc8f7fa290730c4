// The font families and weights that the font dialog offers, as a user knows them.
#include "backends/qt/font_families.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QSet>
#include <algorithm>
#include <set>

#include "backends/qt/fonts.h"
#include "backends/qt/text_conversion.h"

namespace backends::qt {
namespace {

// Weights are looked up by plain family name. The database's families that share the name pool
// their rounded weights; if none match, the search runs again with the family Qt picks for the
// face, and then falls back to the full range.
constexpr int kLightest = 100;
constexpr int kHeaviest = 900;
constexpr int kWeightStep = 100;

// Halves round up: 350 gives 400, 349 gives 300; 950 rounds to 1000 and is clamped to 900.
int roundedWeight(int weight) {
  const int rounded = (weight + kWeightStep / 2) / kWeightStep * kWeightStep;
  return std::clamp(rounded, kLightest, kHeaviest);
}

// The weights of the styles of every family that goes by the plain name.
std::set<int> weightsOfFamily(const QStringList& families, const QString& name) {
  // The set drops duplicates and keeps the ascending order that weightsOf returns.
  std::set<int> weights;
  for (const QString& family : families) {
    if (plainFamily(family).compare(name, Qt::CaseInsensitive) != 0) continue;
    for (const QString& style : QFontDatabase::styles(family)) {
      weights.insert(roundedWeight(QFontDatabase::weight(family, style)));
    }
  }
  return weights;
}

}  // namespace

QString plainFamily(const QString& family) {
  const qsizetype bracket = family.lastIndexOf(QStringLiteral(" ["));
  // Without a bracket the index is -1; requiring more than 0 also keeps the result from being
  // empty.
  return bracket > 0 && family.endsWith(u']') ? family.left(bracket) : family;
}

QStringList plainFamilies(const QStringList& families) {
  QStringList plain;
  QSet<QString> listed;
  for (const QString& family : families) {
    if (QFontDatabase::isPrivateFamily(family)) continue;
    QString name = plainFamily(family);
    if (listed.contains(name)) continue;
    // The set takes its copy before the move below empties name.
    listed.insert(name);
    plain.append(std::move(name));
  }
  return plain;
}

std::vector<int> weightsOf(const QString& face) {
  const QStringList families = QFontDatabase::families();
  std::set<int> weights = weightsOfFamily(families, face);
  if (weights.empty()) {
    platform::native::FontSpec spec;
    spec.name = toAnsi(face);
    weights = weightsOfFamily(families, plainFamily(QFontInfo(toQFont(spec)).family()));
  }
  if (weights.empty()) {
    for (int weight = kLightest; weight <= kHeaviest; weight += kWeightStep) weights.insert(weight);
  }
  return {weights.begin(), weights.end()};
}

}  // namespace backends::qt
