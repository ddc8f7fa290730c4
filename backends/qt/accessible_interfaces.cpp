// What screen readers learn of the program's widgets where Qt's own accounts fall short.
#include "backends/qt/accessible_interfaces.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QLineEdit>

namespace backends::qt {
namespace {

const char* const kMemoName = "Memo";

// A drop-down named by its accessible name or its label, as a screen reader introduces a
// field, and by what it shows only when it has neither; what it shows is its value. Qt's own
// account names it by its value on Linux and leaves the label to a relation, which not every
// screen reader reads. Its children are Qt's: the list that drops down and, when it can be
// typed into, its line. The name is found each time it is asked for: Qt may make the account
// while the drop-down is being built, before it has its label.
class LabelledComboBox : public QAccessibleWidget {
 public:
  explicit LabelledComboBox(QComboBox* box) : QAccessibleWidget(box, QAccessible::ComboBox) {}

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Value) {
      return box()->isEditable() ? box()->lineEdit()->text() : box()->currentText();
    }
    QString text = QAccessibleWidget::text(t);
    if (t == QAccessible::Name && text.isEmpty()) return this->text(QAccessible::Value);
    return text;
  }

  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.expandable = true;
    s.expanded = box()->view()->isVisible();
    s.editable = box()->isEditable();
    return s;
  }

  int childCount() const override { return box()->isEditable() ? 2 : 1; }
  QAccessibleInterface* child(int index) const override {
    if (index == 0) return QAccessible::queryAccessibleInterface(box()->view());
    if (index == 1 && box()->isEditable()) {
      return QAccessible::queryAccessibleInterface(box()->lineEdit());
    }
    return nullptr;
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    if (child == nullptr) return -1;
    if (child->object() == box()->view()) return 0;
    if (box()->isEditable() && child->object() == box()->lineEdit()) return 1;
    return -1;
  }
  // The line of a drop-down that can be typed into has the focus whenever the drop-down has.
  QAccessibleInterface* focusChild() const override {
    return box()->isEditable() ? child(1) : QAccessibleWidget::focusChild();
  }

  QStringList actionNames() const override { return {showMenuAction(), pressAction()}; }
  void doAction(const QString& action) override {
    if (action != showMenuAction() && action != pressAction()) return;
    if (box()->view()->isVisible()) {
      box()->hidePopup();
    } else {
      box()->showPopup();
    }
  }

 protected:
  ~LabelledComboBox() override = default;

 private:
  QComboBox* box() const { return static_cast<QComboBox*>(widget()); }
};

QAccessibleInterface* accountOf(const QString& className, QObject* object) {
  if (object == nullptr || !object->isWidgetType()) return nullptr;
  auto* widget = static_cast<QWidget*>(object);
  // A plain widget that is a window of its own is the main window: a frame, named by its
  // caption (Qt gives it the role of a client area, which screen readers call a filler).
  if (className == QLatin1String("QWidget") && widget->windowType() == Qt::Window) {
    return new QAccessibleWidget(widget, QAccessible::Window);
  }
  if (className == QLatin1String("QComboBox")) {
    return new LabelledComboBox(static_cast<QComboBox*>(widget));
  }
  return nullptr;
}

}  // namespace

void installAccessibleInterfaces() {
  QAccessible::installFactory(&accountOf);
}

void nameMemoForScreenReaders(QPlainTextEdit& editor) {
  editor.setAccessibleName(QString::fromLatin1(kMemoName));
}

}  // namespace backends::qt
