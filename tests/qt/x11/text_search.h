// Finding a text on a screenshot by its ink: the text drawn in the same font is compared,
// at every place within an area, with the darkness of the screen's pixels there.
#pragma once

#include <QFont>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>
#include <vector>

namespace pru_x11 {

// How dark each pixel of a picture is: 0 white, 1 black.
class Darkness {
 public:
  Darkness() = default;
  // The pixels of the image within the area (which must lie inside the image).
  Darkness(const QImage& image, const QRect& area);

  int width() const { return width_; }
  int height() const { return height_; }
  double at(int x, int y) const { return values_[static_cast<std::size_t>(y * width_ + x)]; }

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<double> values_;
};

// The text drawn black on white in the font, starting the given fraction of a pixel to the
// right of a whole pixel (a widget that centres a text starts it between pixels), cut to the
// box of its ink.
Darkness inkOfText(const QString& text, const QFont& font, double fraction = 0);

struct TextMatch {
  // The normalised cross-correlation of the text's ink with the pixels at its best place:
  // 1 for the same picture, about 0 for an unrelated one; -1 when it fits nowhere.
  double score = -1;
  QPoint at;  // where the top-left corner of the text's ink box lies in the area
};

// The text's best place in the area, among those where at least nine tenths of its width
// and all of its height lie inside; only the pixels inside the area count, so that a text
// clipped at the area's edges is found as well.
TextMatch findText(const Darkness& area, const Darkness& text);

// The best place of the text drawn in the font, whichever quarter of a pixel it starts at.
TextMatch findText(const Darkness& area, const QString& text, const QFont& font);

}  // namespace pru_x11
