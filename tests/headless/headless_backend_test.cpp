// The headless backend's fixed model: measures, colours, lower-casing, layout, dialogs from
// queues, records, the message loop and the user's actions on peers.
#include "backends/headless/headless_backend.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "backends/headless/text_layout.h"
#include "platform/exception.h"
#include "tests/platform/expect_failure.h"

namespace {

using backends::headless::HeadlessBackend;
using Lines = std::vector<std::string>;
namespace native = platform::native;

// A positive height is the text height itself (20 gives 20), while a negative one gives a text
// height above its magnitude once rounding allows: -11 gives 13, but -1 gives 1. Height 0 still
// has a character width of 1.
TEST(HeadlessBackendTest, MeasuresFontsByItsModel) {
  const HeadlessBackend backend;
  struct Case {
    int height;
    int textHeight;
    int characterWidth;
  };
  const Case cases[] = {{-11, 13, 6}, {-22, 26, 12}, {-13, 15, 7},
                        {20, 20, 11}, {-1, 1, 1},    {0, 0, 1}};
  for (const Case& c : cases) {
    const native::FontSpec font{"MS Sans Serif", c.height};
    EXPECT_EQ(backend.textHeight(font), c.textHeight) << c.height;
    EXPECT_EQ(backends::headless::characterWidth(font), c.characterWidth) << c.height;
  }
  EXPECT_EQ(backend.screenPixelsPerInch(), 96);
}

// An index with no colour behind it, such as -1, gives 0 and raises nothing.
TEST(HeadlessBackendTest, GivesTheClassicSystemColours) {
  const HeadlessBackend backend;
  EXPECT_EQ(backend.systemColor(8), 0x000000u);
  EXPECT_EQ(backend.systemColor(5), 0xFFFFFFu);
  EXPECT_EQ(backend.systemColor(15), 0xC0C0C0u);
  EXPECT_EQ(backend.systemColor(20), 0xFFFFFFu);
  EXPECT_EQ(backend.systemColor(31), 0u);
  EXPECT_EQ(backend.systemColor(-1), 0u);
}

// Most capitals move up by 0x20 (C0 to E0), but 8A, 8C and 8E move by 0x10 and 9F goes to FF. D7
// lies among the capitals and is no letter, so it stays, as do DF and FF, which are lower case
// already.
TEST(HeadlessBackendTest, LowerCasesWindows1252) {
  const HeadlessBackend backend;
  EXPECT_EQ(backend.lowerCase("ABCxyz\xC0\xC9\xD7\xD8\xDE\xDF\x8A\x8C\x8E\x9F\xFF"),
            "abcxyz\xE0\xE9\xD7\xF8\xFE\xDF\x9A\x9C\x9E\xFF\xFF");
  // This backend hands the bytes back unchanged instead of converting them.
  EXPECT_EQ(backend.oemToAnsi("\x80\xA2"), "\x80\xA2");
}

// With characters 6 wide, a width of 30 holds 5 and a width of 60 holds 10. Blanks at a break do
// not count against the width: "abcd   " keeps its 7 characters on a line of 5. An empty text has
// no lines, while a lone break makes one empty line.
TEST(HeadlessBackendTest, LaysOutLinesByItsModel) {
  struct Case {
    const char* name;
    std::string text;
    int width;
    bool wordWrap;
    Lines lines;
  };
  const Case cases[] = {
      {"empty", "", 60, true, {}},
      {"breaks of every kind", "a\r\nb\rc\nd", 60, true, {"a", "b", "c", "d"}},
      {"LF CR is two breaks", "a\n\rb", 60, true, {"a", "", "b"}},
      {"only a break", "\r\n", 60, true, {""}},
      {"blanks stay at the end of the line", "abcd   efgh", 30, true, {"abcd   ", "efgh"}},
      {"a blank right after a full line", "abcde fgh", 30, true, {"abcde ", "fgh"}},
      {"a long word breaks at the character", "abcdefghijkl", 30, true, {"abcde", "fghij", "kl"}},
      {"without word wrap a paragraph is one line",
       "abcd efgh ijkl",
       30,
       false,
       {"abcd efgh ijkl"}},
      {"a text area too narrow holds one character", "abc", 0, true, {"a", "b", "c"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(backends::headless::layOutLines(c.text, c.width, 6, c.wordWrap), c.lines) << c.name;
  }
}

TEST(HeadlessBackendTest, AnswersDialogsFromQueuesAndRecordsThem) {
  HeadlessBackend backend;
  std::vector<std::string> seen;
  // The observer is called for each thing shown, and the index is the record's alternative in the
  // variant: 0 for a file dialog, 1 for a colour dialog, 2 for a font dialog, 3 for a message box.
  backend.setObserver([&](const backends::headless::Shown& shown) {
    seen.push_back(std::to_string(shown.index()));
  });
  backend.queueFileName("/tmp/a");
  // A queued cancel uses up one dialog. The caller gets the same empty answer from it as from an
  // empty queue.
  backend.queueFileCancel();
  EXPECT_EQ(backend.runFileDialog({}), std::optional<std::string>("/tmp/a"));
  EXPECT_EQ(backend.runFileDialog({}), std::nullopt);
  EXPECT_EQ(backend.runFileDialog({}), std::nullopt);  // nothing queued
  EXPECT_FALSE(backend.runColorDialog({}).has_value());
  native::FontDialogAnswer font;
  font.font.faceName = "Arial";
  backend.queueFont(font);
  EXPECT_EQ(backend.runFontDialog({})->font.faceName, "Arial");
  backend.showErrorBox("Pru", "Stream write error.");
  // Cancelled and unanswered dialogs are recorded too, hence three zeros for the three file
  // dialogs.
  EXPECT_EQ(seen, (std::vector<std::string>{"0", "0", "0", "1", "2", "3"}));
  ASSERT_EQ(backend.shown().size(), 6u);
  const auto& box = std::get<backends::headless::MessageBoxShown>(backend.shown()[5]);
  EXPECT_EQ(box.caption, "Pru");
  EXPECT_EQ(box.text, "Stream write error.");
  EXPECT_FALSE(box.startupFailure);
}

// A quit asked for before the loop starts ends it at once with its code, and that request is then
// used up, so the next run does process tasks. The second task's quit stops the loop before the
// third task, which stays queued for the following run.
TEST(HeadlessBackendTest, TheMessageLoopRunsTasksUntilQuit) {
  HeadlessBackend backend;
  backend.quit(3);
  EXPECT_EQ(backend.runMessageLoop(), 3);
  std::vector<int> ran;
  backend.post([&] { ran.push_back(1); });
  backend.post([&] {
    ran.push_back(2);
    backend.quit(0);
  });
  backend.post([&] { ran.push_back(3); });
  EXPECT_EQ(backend.runMessageLoop(), 0);
  EXPECT_EQ(ran, (std::vector<int>{1, 2}));
  // The task left over runs, and then nothing could end the loop.
  testing_support::expectFailure<platform::EInvalidOperation>(
      [&] { backend.runMessageLoop(); }, "EInvalidOperation",
      "The message loop has nothing left to run and was not told to quit");
  EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
}

// Records what a peer reports, in order.
class RecordingEvents : public native::ControlEvents, public native::WindowEvents {
 public:
  void onClick() override { events.push_back("click"); }
  void onFocused() override { events.push_back("focus"); }
  void onTextEdited() override { events.push_back("edit"); }
  // The new bounds are dropped: the list keeps only that a report came and its place in the order.
  void onBoundsChanged(native::Bounds) override { events.push_back("bounds"); }
  void onStateChanged(native::WindowState) override { events.push_back("state"); }
  void onActivated() override { events.push_back("activated"); }
  void onCloseRequested() override { events.push_back("close"); }
  std::vector<std::string> events;
};

TEST(HeadlessBackendTest, PeersReportTheUsersActionsAsTheSystemWould) {
  HeadlessBackend backend;
  // The recorders are declared before the peers that report to them, so they are destroyed after
  // them.
  RecordingEvents windowEvents;
  RecordingEvents buttonEvents;
  RecordingEvents memoEvents;
  std::unique_ptr<native::WindowPeer> window = backend.createWindow(windowEvents);
  std::unique_ptr<native::ButtonPeer> button = window->createButton(buttonEvents);
  std::unique_ptr<native::MemoPeer> memo = window->createMemo(memoEvents);
  auto& headlessWindow = *backend.windows().front();
  // A cast to a reference throws std::bad_cast if the peer is of another type, so no null check is
  // needed.
  auto& headlessButton = dynamic_cast<backends::headless::HeadlessButtonPeer&>(*button);
  auto& headlessMemo = dynamic_cast<backends::headless::HeadlessMemoPeer&>(*memo);
  // Where the user's mouse reaches the button.
  window->setBounds({362, 189, 364, 220});
  button->setBounds({160, 64, 113, 25});

  // Only the change from hidden to visible activates the window; the repeated call reports
  // nothing.
  window->setVisible(true);
  window->setVisible(true);
  EXPECT_EQ(windowEvents.events, std::vector<std::string>{"activated"});

  // The first click moves the focus and then clicks; the second finds the button focused already
  // and only clicks, which makes three reports in all.
  EXPECT_TRUE(headlessButton.userClick());
  EXPECT_TRUE(headlessButton.userClick());
  EXPECT_EQ(buttonEvents.events, (std::vector<std::string>{"focus", "click", "click"}));
  EXPECT_TRUE(button->focused());

  memo->setFocus();  // set by the program: reported to nobody
  EXPECT_TRUE(memo->focused());
  EXPECT_FALSE(button->focused());
  EXPECT_TRUE(headlessMemo.userType("typed"));
  EXPECT_EQ(memo->text(), "typed");
  // Read-only turns the user's typing away: userType answers false and no second edit is reported.
  memo->setReadOnly(true);
  EXPECT_FALSE(headlessMemo.userType("again"));
  EXPECT_EQ(memoEvents.events, std::vector<std::string>{"edit"});

  button->setEnabled(false);
  EXPECT_FALSE(headlessButton.userClick());
  // The count is still the 3 from before, so the refused click moved no focus and reported
  // nothing.
  EXPECT_EQ(buttonEvents.events.size(), 3u);

  // Bounds set by the user are reported, unlike those the program set above: the list holds a
  // single "bounds".
  headlessWindow.userSetBounds({1, 2, 3, 4});
  EXPECT_EQ(window->bounds(), (native::Bounds{1, 2, 3, 4}));
  // Closing is only a request. The window goes on existing until its peer is destroyed below.
  headlessWindow.userClose();
  EXPECT_EQ(windowEvents.events, (std::vector<std::string>{"activated", "bounds", "close"}));

  // The memo holds the focus at this point, so its destruction has to clear the window's focused
  // control, or that would point at a dead peer.
  memo.reset();
  EXPECT_EQ(headlessWindow.focusedControl(), nullptr);
  window.reset();
  EXPECT_TRUE(backend.windows().empty());
  button.reset();  // outlives its window harmlessly
}

// The user's mouse reaches a button only where some of it shows in the window's client area
// (364 by 220 less the frame: 356 by 193).
TEST(HeadlessBackendTest, AButtonWhollyOutsideTheClientAreaCannotBeClicked) {
  // The extremes test the edge arithmetic: kMax + kMax does not fit in an int, while kMin + kMax
  // is -1, a right edge just short of column 0.
  constexpr int kMin = std::numeric_limits<int>::min();
  constexpr int kMax = std::numeric_limits<int>::max();
  const struct {
    native::Bounds bounds;
    bool clicked;
  } cases[] = {
      {{160, 64, 113, 25}, true},    // inside
      {{355, 64, 113, 25}, true},    // one column shows on the right
      {{356, 64, 113, 25}, false},   // just beyond the right
      {{-112, 64, 113, 25}, true},   // one column shows on the left
      {{-113, 64, 113, 25}, false},  // ends where the client area begins
      {{160, 192, 113, 25}, true},   // one row shows at the bottom
      {{160, 193, 113, 25}, false},  // below
      {{160, -25, 113, 25}, false},  // above
      {{160, 64, 0, 25}, false},     // no width
      {{kMax, kMax, kMax, kMax}, false},
      {{kMin, 0, kMax, 25}, false},  // ends one column before the client area
      {{kMin, kMin, kMax, kMax}, false},
  };
  HeadlessBackend backend;
  RecordingEvents windowEvents;
  RecordingEvents buttonEvents;
  std::unique_ptr<native::WindowPeer> window = backend.createWindow(windowEvents);
  std::unique_ptr<native::ButtonPeer> button = window->createButton(buttonEvents);
  window->setBounds({362, 189, 364, 220});
  window->setVisible(true);
  auto& headlessButton = dynamic_cast<backends::headless::HeadlessButtonPeer&>(*button);
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.bounds.left) + ", " + std::to_string(c.bounds.top) + ", " +
                 std::to_string(c.bounds.width) + ", " + std::to_string(c.bounds.height));
    button->setBounds(c.bounds);
    // One button serves all the cases, so the first successful click may report focus and click
    // and later ones click alone. For that reason only the presence of reports is compared.
    buttonEvents.events.clear();
    EXPECT_EQ(headlessButton.userClick(), c.clicked);
    EXPECT_EQ(!buttonEvents.events.empty(), c.clicked);
  }
}

}  // namespace
