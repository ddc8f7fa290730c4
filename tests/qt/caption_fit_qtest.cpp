// The buttons' captions in the window's font: each fits inside its button as the style draws
// it, with a margin on each side.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <array>

#include "backends/qt/button_peer.h"
#include "tests/qt/window_fixture.h"

namespace backends::qt::testing {
namespace {

struct Caption {
  const char* text;
  int width;  // the button's, as the window's description places it; each is 25 high
};
constexpr std::array<Caption, 6> kCaptions = {{{"Color fondo", 75},
                                               {"Fuente", 75},
                                               {"Guardar prop. Memo", 113},
                                               {"Abrir prop. Memo", 113},
                                               {"Guardar prop. Form", 113},
                                               {"Abrir prop. Form", 113}}};
// The least room between a caption and its button's contents on either side.
constexpr int kMargin = 2;

using CaptionFitTest = WindowFixture;

// Runs at the screen's scale factor, 1 unless QT_SCALE_FACTOR says otherwise (CTest runs it
// at 2 as well).
TEST_F(CaptionFitTest, EveryCaptionFitsItsButtonWithAMargin) {
  const platform::native::FontSpec windowFont{"MS Sans Serif", -11};
  ASSERT_EQ(backend_.textHeight(windowFont), 13);
  for (const Caption& caption : kCaptions) {
    SCOPED_TRACE(caption.text);
    RecordingControlEvents events;
    auto peer = window_->createButton(events);
    peer->setBounds({160, 64, caption.width, 25});
    peer->setFont(windowFont);
    peer->setCaption(caption.text);
    QPushButton& button = *static_cast<QtButtonPeer&>(*peer).button();
    QStyleOptionButton option;
    option.initFrom(&button);
    option.text = button.text();
    const QRect contents =
        button.style()->subElementRect(QStyle::SE_PushButtonContents, &option, &button);
    const int textWidth = QFontMetrics(button.font()).horizontalAdvance(button.text());
    EXPECT_LE(textWidth + 2 * kMargin, contents.width())
        << "caption " << textWidth << " wide in " << contents.width();
  }
}

}  // namespace
}  // namespace backends::qt::testing
