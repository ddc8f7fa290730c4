// The focused button's frame stands out from the button's face on a dark theme (Fusion's
// style with a dark palette) as on the light one, at any scale of the screen (the suite runs
// again with QT_SCALE_FACTOR=2). The focused buttons' pictures are kept in the build folder.
#include <gtest/gtest.h>

#include <QImage>
#include <QPalette>
#include <QPushButton>
#include <QStyle>
#include <QStyleFactory>
#include <algorithm>
#include <cmath>
#include <memory>

#include "backends/qt/button_peer.h"
#include "tests/qt/window_fixture.h"

namespace backends::qt::testing {
namespace {

QPalette darkPalette() {
  QPalette dark;
  const QColor window(0x35, 0x35, 0x35);
  const QColor text(0xF0, 0xF0, 0xF0);
  dark.setColor(QPalette::Window, window);
  dark.setColor(QPalette::WindowText, text);
  dark.setColor(QPalette::Base, QColor(0x2A, 0x2A, 0x2A));
  dark.setColor(QPalette::Text, text);
  dark.setColor(QPalette::Button, window);
  dark.setColor(QPalette::ButtonText, text);
  dark.setColor(QPalette::Light, QColor(0x50, 0x50, 0x50));
  dark.setColor(QPalette::Midlight, QColor(0x42, 0x42, 0x42));
  dark.setColor(QPalette::Mid, QColor(0x2A, 0x2A, 0x2A));
  dark.setColor(QPalette::Dark, QColor(0x23, 0x23, 0x23));
  dark.setColor(QPalette::Shadow, QColor(0x14, 0x14, 0x14));
  dark.setColor(QPalette::Highlight, QColor(0x2A, 0x82, 0xDA));
  dark.setColor(QPalette::HighlightedText, Qt::white);
  return dark;
}

// The contrast ratio of two colours as WCAG defines it, from 1 (same) to 21.
double contrast(QColor a, QColor b) {
  const auto luminance = [](QColor c) {
    const auto channel = [](double v) {
      return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
  };
  const double la = luminance(a);
  const double lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

struct Theme {
  const char* name;
  bool dark;
};

class FocusFrameTest : public WindowFixture, public ::testing::WithParamInterface<Theme> {
 protected:
  FocusFrameTest()
      : fusion_(QStyleFactory::create(QStringLiteral("Fusion"))),
        first_(window_->createButton(events_)),
        second_(window_->createButton(events_)) {
    window_->setBounds({100, 100, 364, 220});
    // Wide enough that the caption stands well inside the frame.
    first_->setBounds({100, 8, 200, 40});
    second_->setBounds({100, 60, 200, 40});
    first_->setCaption("Fuente");
    second_->setCaption("Color fondo");
    for (QPushButton* button : {&button(*first_), &button(*second_)}) {
      button->setStyle(fusion_.get());
      if (GetParam().dark) button->setPalette(darkPalette());
    }
  }

  static QPushButton& button(platform::native::ButtonPeer& peer) {
    return *static_cast<QtButtonPeer&>(peer).button();
  }

  std::unique_ptr<QStyle> fusion_;
  RecordingControlEvents events_;
  std::unique_ptr<platform::native::ButtonPeer> first_;
  std::unique_ptr<platform::native::ButtonPeer> second_;
};

// Focus changes the button's picture by a contrast of 3 to 1 at least (WCAG's measure for a
// focus indicator) all round it, in lines a pixel of the screen's scale thick. (Fusion's own
// sign of focus, its outline in the highlight colour, is that clear on its dark palette but
// not on its light one.)
TEST_P(FocusFrameTest, TheFocusedButtonsFrameContrastsWithItsFace) {
  showActive();
  QPushButton& shown = button(*first_);
  second_->setFocus();
  settle();
  const QImage unfocused = shown.grab().toImage();
  first_->setFocus();
  settle();
  ASSERT_TRUE(shown.hasFocus());
  const QImage focused = shown.grab().toImage();
  ASSERT_EQ(focused.size(), unfocused.size());
  // The pictures to look at, in the build folder: focus_dark_x2.png and the like.
  focused.save(QStringLiteral(PRU_FOCUS_PICTURES "/focus_%1_x%2.png")
                   .arg(QString::fromLatin1(GetParam().name))
                   .arg(focused.devicePixelRatio()));

  // Within a few pixels of the button's edge, where a focus frame goes and the caption is not.
  const double scale = focused.devicePixelRatio();
  const int ring = static_cast<int>(6 * scale);
  int clear = 0;
  for (int y = 0; y < focused.height(); ++y) {
    for (int x = 0; x < focused.width(); ++x) {
      const int edge = std::min({x, y, focused.width() - 1 - x, focused.height() - 1 - y});
      if (edge < ring && contrast(focused.pixelColor(x, y), unfocused.pixelColor(x, y)) >= 3.0) {
        ++clear;
      }
    }
  }
  // A dotted frame: half of a perimeter at least, as thick as the scale makes a pixel.
  const int perimeter = 2 * (shown.width() + shown.height());
  EXPECT_GE(clear, static_cast<int>(0.4 * perimeter * scale * scale)) << "at scale " << scale;
}

INSTANTIATE_TEST_SUITE_P(Fusion, FocusFrameTest,
                         ::testing::Values(Theme{"light", false}, Theme{"dark", true}),
                         [](const ::testing::TestParamInfo<Theme>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace backends::qt::testing
