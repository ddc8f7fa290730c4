// Finding a text on a screenshot by its ink.
#include "tests/qt/x11/text_search.h"

#include <QColor>
#include <QFontMetrics>
#include <QPainter>
#include <cmath>

namespace pru_x11 {
namespace {

// Scores how well a text drawn in a font matches part of a screenshot. Both become grids of
// darkness: inkOfText() draws the text and crops it to its ink, and findText() slides that grid
// over the area and keeps the offset that correlates best. The search for a string repeats this
// with the drawing shifted by quarters of a pixel, as smoothed glyphs look different between whole
// pixels.
constexpr int kMargin = 4;
constexpr int kQuarters = 4;

// White gives 0 and black 1; pure red gives 1 - 0.299 = 0.701.
double darknessOf(QRgb pixel) {
  return 1.0 - (0.299 * qRed(pixel) + 0.587 * qGreen(pixel) + 0.114 * qBlue(pixel)) / 255.0;
}

// The correlation of the text with the area's pixels, the text's top-left at the offset.
double correlation(const Darkness& area, const Darkness& text, int dx, int dy) {
  double sumT = 0, sumA = 0, sumTT = 0, sumAA = 0, sumTA = 0;
  int count = 0;
  for (int y = 0; y < text.height(); ++y) {
    const int ay = y + dy;
    // Text pixels outside the area are left out of the sums, so the score rests on the overlap
    // alone.
    if (ay < 0 || ay >= area.height()) continue;
    for (int x = 0; x < text.width(); ++x) {
      const int ax = x + dx;
      if (ax < 0 || ax >= area.width()) continue;
      const double t = text.at(x, y);
      const double a = area.at(ax, ay);
      sumT += t;
      sumA += a;
      sumTT += t * t;
      sumAA += a * a;
      sumTA += t * a;
      ++count;
    }
  }
  if (count == 0) return -1;
  const double varT = sumTT - sumT * sumT / count;
  const double varA = sumAA - sumA * sumA / count;
  // An evenly coloured area has no variance; this avoids dividing by zero and scores it as no
  // likeness.
  if (varT <= 0 || varA <= 0) return 0;
  return (sumTA - sumT * sumA / count) / std::sqrt(varT * varA);
}

}  // namespace

Darkness::Darkness(const QImage& image, const QRect& area)
    : width_(area.width()), height_(area.height()) {
  values_.reserve(static_cast<std::size_t>(width_ * height_));
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) {
      values_.push_back(darknessOf(image.pixel(x, y)));
    }
  }
}

Darkness inkOfText(const QString& text, const QFont& font, double fraction) {
  const QFontMetrics metrics(font);
  QImage picture(metrics.horizontalAdvance(text) + 2 * kMargin, metrics.height() + 2 * kMargin,
                 QImage::Format_RGB32);
  picture.fill(Qt::white);
  {
    QPainter painter(&picture);
    painter.setFont(font);
    painter.setPen(Qt::black);
    // drawText() takes the baseline, hence the ascent; the margin keeps ink that reaches beyond
    // the advance width.
    painter.drawText(QPointF(kMargin + fraction, kMargin + metrics.ascent()), text);
  }
  QRect ink;
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) {
      if (picture.pixel(x, y) != qRgb(255, 255, 255)) ink |= QRect(x, y, 1, 1);
    }
  }
  return Darkness(picture, ink);
}

TextMatch findText(const Darkness& area, const Darkness& text) {
  TextMatch best;
  // A text 60 pixels wide may stick out by 3 on either side, one under 20 not at all.
  const int overhang = text.width() / 20;  // up to a tenth of the width outside in all
  for (int dy = 0; dy + text.height() <= area.height(); ++dy) {
    for (int dx = -overhang; dx + text.width() - overhang <= area.width(); ++dx) {
      const double score = correlation(area, text, dx, dy);
      if (score > best.score) best = {score, QPoint(dx, dy)};
    }
  }
  return best;
}

TextMatch findText(const Darkness& area, const QString& text, const QFont& font) {
  TextMatch best;
  for (int quarter = 0; quarter < kQuarters; ++quarter) {
    const TextMatch match =
        findText(area, inkOfText(text, font, static_cast<double>(quarter) / kQuarters));
    if (match.score > best.score) best = match;
  }
  return best;
}

}  // namespace pru_x11
