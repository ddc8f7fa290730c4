// The Qt script driver's hands and eyes: a click moves the focus as a mouse click does,
// typing replaces an editor's text key by key (tabs and line breaks included), and the names
// under the run folder are printed relative to it.
#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QWidget>
#include <string>

#include "tools/pru-script-qt/run_folder_names.h"
#include "tools/pru-script-qt/user_input.h"

namespace pru_script {
namespace {

class UserInputTest : public ::testing::Test {
 protected:
  UserInputTest() {
    window_.resize(300, 200);
    button_.setGeometry(10, 10, 80, 25);
    editor_.setGeometry(10, 50, 200, 100);
    editor_.setTabChangesFocus(true);  // as the memo: Tab moves on
    QObject::connect(&button_, &QPushButton::clicked, [this] { ++clicks_; });
  }

  void showActive() {
    window_.show();
    window_.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window_));
  }

  QWidget window_;
  QPushButton button_{QStringLiteral("OK"), &window_};
  QPlainTextEdit editor_{&window_};
  int clicks_ = 0;
};

TEST_F(UserInputTest, AClickMovesTheFocusToTheButtonAndClicksItOnce) {
  showActive();
  editor_.setFocus();
  clickWidget(button_);
  EXPECT_EQ(clicks_, 1);
  EXPECT_TRUE(button_.hasFocus());
}

TEST_F(UserInputTest, TypingReplacesTheWholeTextKeyByKey) {
  showActive();
  editor_.setPlainText(QStringLiteral("old text\nof two lines"));
  editor_.setFocus();
  // The tab is typed, not taken as a move to the next control.
  typeOver(editor_, QString::fromUtf16(u"una\tl\u00EDnea\nB"));
  EXPECT_EQ(editor_.toPlainText(), QString::fromUtf16(u"una\tl\u00EDnea\nB"));
  EXPECT_TRUE(editor_.hasFocus());
  typeOver(editor_, QString());
  EXPECT_EQ(editor_.toPlainText(), QString());
}

TEST(RunFolderNamesTest, NamesUnderTheFolderAreWrittenRelativeToIt) {
  struct Case {
    const char* folder;
    const char* text;
    const char* relative;
  };
  const Case cases[] = {
      {"/tmp/run", "/tmp/run/memo.txt", "memo.txt"},
      {"/tmp/run/", "/tmp/run/memo.txt", "memo.txt"},
      {"/tmp/run", "Cannot open file /tmp/run/missing.", "Cannot open file missing."},
      {"/tmp/run", "/tmp/run/a and /tmp/run/sub/b", "a and sub/b"},
      // A sibling folder whose name begins with the folder's, and the folder itself.
      {"/tmp/run", "/tmp/run2/memo.txt", "/tmp/run2/memo.txt"},
      {"/tmp/run", "/tmp/run", "/tmp/run"},
      {"/tmp/run", "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RunFolderNames(c.folder).relative(c.text), c.relative) << c.folder << " " << c.text;
  }
}

TEST(RunFolderNamesTest, RelativeAnswersAreTypedUnderTheFolder) {
  const RunFolderNames folder("/tmp/run");
  EXPECT_EQ(folder.absolute("c/m.txt"), "/tmp/run/c/m.txt");
  EXPECT_EQ(folder.absolute("memo.txt"), "/tmp/run/memo.txt");
  EXPECT_EQ(folder.absolute("/proc/memo.txt"), "/proc/memo.txt");
  EXPECT_EQ(folder.absolute(""), "");
}

}  // namespace
}  // namespace pru_script
