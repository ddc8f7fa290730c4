// What a screen reader learns of the program through Qt's accessibility interface: the window
// is a frame named by its caption, the six buttons are named by their captions, the memo is
// named, and the font dialog's drop-downs are named by their labels, their value the item shown.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAccessible>
#include <QComboBox>
#include <QDialog>
#include <QPushButton>
#include <QWidget>
#include <memory>
#include <string>

#include "backends/qt/button_peer.h"
#include "backends/qt/memo_peer.h"
#include "backends/qt/qt_backend.h"
#include "backends/qt/window_peer.h"
#include "comp/pru.h"
#include "platform/application.h"
#include "tests/qt/dialog_answer.h"
#include "tests/qt/printers.h"

namespace backends::qt::testing {
namespace {

struct Account {
  QAccessible::Role role;
  std::string name;
  std::string value;
};

Account accountOf(QObject* object) {
  QAccessibleInterface* account = QAccessible::queryAccessibleInterface(object);
  if (account == nullptr) return {QAccessible::NoRole, "no account", ""};
  return {account->role(), account->text(QAccessible::Name).toStdString(),
          account->text(QAccessible::Value).toStdString()};
}

// The program's window as pru shows it, on the Qt backend.
class AccessibilityTest : public ::testing::Test {
 protected:
  AccessibilityTest() : window_(createPru()) { window_->SetVisible(true); }

  QWidget* windowWidget() const {
    return static_cast<QtWindowPeer*>(window_->windowPeer())->widget();
  }
  static QPushButton* buttonOf(const platform::TButton& button) {
    return static_cast<QtButtonPeer*>(button.Peer())->button();
  }

  QtBackend backend_;
  platform::TApplication application_{backend_};
  std::unique_ptr<TPru> window_;
};

TEST_F(AccessibilityTest, TheWindowIsAFrameNamedByItsCaption) {
  const Account window = accountOf(windowWidget());
  EXPECT_EQ(window.role, QAccessible::Window);
  EXPECT_EQ(window.name, "Pru");
  // It holds the memo and the buttons.
  QAccessibleInterface* account = QAccessible::queryAccessibleInterface(windowWidget());
  EXPECT_EQ(account->childCount(), 7);
}

TEST_F(AccessibilityTest, TheButtonsAreNamedByTheirCaptionsAndTheMemoByWhatItIs) {
  const struct {
    const platform::TButton* button;
    const char* caption;
  } buttons[] = {{window_->Button4, "Color fondo"},        {window_->Button5, "Fuente"},
                 {window_->Button1, "Guardar prop. Memo"}, {window_->Button2, "Abrir prop. Memo"},
                 {window_->Button3, "Guardar prop. Form"}, {window_->Button6, "Abrir prop. Form"}};
  for (const auto& b : buttons) {
    SCOPED_TRACE(b.caption);
    const Account button = accountOf(buttonOf(*b.button));
    EXPECT_EQ(button.role, QAccessible::Button);
    EXPECT_EQ(button.name, b.caption);
  }
  const Account memo = accountOf(static_cast<QtMemoPeer*>(window_->Memo1->Peer())->editor());
  EXPECT_EQ(memo.role, QAccessible::EditableText);
  EXPECT_EQ(memo.name, "Memo");
}

TEST_F(AccessibilityTest, TheFontDialogsDropDownsAreNamedByTheirLabels) {
  answerDialog<QDialog>(
      [](QDialog& dialog) {
        const struct {
          const char* objectName;
          const char* name;
          const char* value;
        } dropDowns[] = {{"face", "Font:", "MS Sans Serif"},
                         {"weight", "Style:", "Regular"},
                         {"color", "Color:", "Black"},
                         {"script", "Script:", "Default"}};
        for (const auto& d : dropDowns) {
          SCOPED_TRACE(d.objectName);
          auto* box = dialog.findChild<QComboBox*>(QString::fromLatin1(d.objectName));
          ASSERT_NE(box, nullptr);
          const Account dropDown = accountOf(box);
          EXPECT_EQ(dropDown.role, QAccessible::ComboBox);
          EXPECT_EQ(dropDown.name, d.name);
          EXPECT_EQ(dropDown.value, d.value);
          // The list that drops down, and the line of the face that can be typed into.
          QAccessibleInterface* account = QAccessible::queryAccessibleInterface(box);
          ASSERT_EQ(account->childCount(), box->isEditable() ? 2 : 1);
          EXPECT_EQ(account->child(0)->object(), box->view());
          EXPECT_EQ(account->indexOfChild(account->child(0)), 0);
        }
        dialog.reject();
      },
      QStringLiteral("PruFontDialog"));
  platform::native::FontDialogRequest request;
  request.font = platform::native::LogFont{"MS Sans Serif", -11, 400, false, false, false, 1};
  request.effects = true;
  EXPECT_FALSE(backend_.runFontDialog(request));

  // A drop-down without a label is named by what it shows, as Qt names it.
  QComboBox lone;
  lone.addItem(QStringLiteral("Uno"));
  EXPECT_EQ(accountOf(&lone).name, "Uno");
}

}  // namespace
}  // namespace backends::qt::testing
