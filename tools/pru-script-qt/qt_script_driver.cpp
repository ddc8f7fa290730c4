// QtScriptDriver: the real widgets as the user's hands, the real dialogs answered from one
// queue of answers.
#include "tools/pru-script-qt/qt_script_driver.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QWindow>

#include "backends/qt/button_peer.h"
#include "backends/qt/memo_peer.h"
#include "backends/qt/text_conversion.h"
#include "backends/qt/window_peer.h"
#include "tools/pru-script-qt/dialog_answers.h"
#include "tools/pru-script-qt/dialog_watch.h"
#include "tools/pru-script-qt/user_input.h"
#include "tools/pru-script/messages.h"

namespace pru_script {
namespace {

namespace native = platform::native;

// File, colour and message dialogs derive from QDialog too, so the class alone would not tell the
// font dialog from them; its object name does.
const char* const kFontDialogName = "PruFontDialog";

// The dialog in front when it is a W (with the object name, when one is given).
template <typename W>
DialogWatch::Find frontIs(const char* objectName = nullptr) {
  // The pointer is captured, not the characters, so the name has to outlive the watch that holds
  // this function; a constant with static storage does.
  return [objectName](QWidget& front) -> QWidget* {
    auto* dialog = qobject_cast<W*>(&front);
    if (dialog == nullptr) return nullptr;
    if (objectName != nullptr && dialog->objectName() != QLatin1String(objectName)) {
      return nullptr;
    }
    return dialog;
  };
}

QWidget* windowWidgetOf(const platform::TCustomForm& window) {
  // The cast gives null both for a window without a peer and for a peer of another kind, so
  // callers need only the one null check.
  const auto* peer = dynamic_cast<const backends::qt::QtWindowPeer*>(window.windowPeer());
  return peer != nullptr ? peer->widget() : nullptr;
}

// Whether the user can reach the widget: it is shown, not in an iconified window (as the Qt
// backend keeps a hidden window under a window manager), and takes input.
bool reachable(const QWidget* widget) {
  // Qt counts a widget in an iconified window as visible, which is why the minimized state is
  // asked for separately.
  return widget != nullptr && widget->isVisible() && !widget->window()->isMinimized() &&
         widget->isEnabled();
}

// The user acts on a window in front: a click there brings it to the front first.
void bringToFront(QWidget& widget) {
  QWidget* window = widget.window();
  // Activation may arrive only as a later event. Settling here lets the window handle it before
  // the caller sends its click or sets the focus.
  if (window->isActiveWindow()) return;
  window->activateWindow();
  TaskPump::settle();
}

}  // namespace

QtScriptDriver::QtScriptDriver(std::string runFolder) : runFolder_(std::move(runFolder)) {}

DialogAnswer QtScriptDriver::takeAnswer() {
  // An empty queue counts as a cancel, so a dialog that the script did not foresee is still closed
  // and the run goes on.
  if (answers_.empty()) return CancelAnswer{};
  DialogAnswer answer = std::move(answers_.front());
  answers_.pop_front();
  return answer;
}

void QtScriptDriver::unfit(std::string_view dialogKind) {
  // Until setObserver has been called there is nobody to tell, and the misfit passes silently.
  // Unlike a missing dialog, it sets no fault.
  if (observer_ != nullptr) observer_->answerUnfit(dialogKind);
}

void QtScriptDriver::dialogMissing(std::string_view dialogKind) {
  // The first fault is kept and later ones are dropped. The run is not stopped here: main reads
  // the fault after the runner returns, and it then takes the place of the program's own exit
  // code.
  if (!fault_) {
    fault_ = std::string(kMissingStart) + std::string(dialogKind) + std::string(kMissingEnd);
  }
}

bool QtScriptDriver::click(const platform::TButton& button) {
  const auto* peer = dynamic_cast<const backends::qt::QtButtonPeer*>(button.Peer());
  QPushButton* widget = peer != nullptr ? peer->button() : nullptr;
  // The mouse reaches a button only where the window shows some of it.
  if (!reachable(widget) || visiblePart(*widget).isEmpty()) return false;
  bringToFront(*widget);
  clickWidget(*widget);
  return true;
}

bool QtScriptDriver::focus(const platform::TWinControl& control) {
  const auto* peer = dynamic_cast<const backends::qt::QtControl*>(control.Peer());
  QWidget* widget = peer != nullptr ? peer->widget() : nullptr;
  // setFocus would give the focus even to a widget whose policy is NoFocus, so the policy is
  // checked first.
  if (!reachable(widget) || widget->focusPolicy() == Qt::NoFocus) return false;
  bringToFront(*widget);
  widget->setFocus(Qt::TabFocusReason);
  return true;
}

bool QtScriptDriver::type(const platform::TMemo& memo, std::string_view text) {
  const auto* peer = dynamic_cast<const backends::qt::QtMemoPeer*>(memo.Peer());
  QPlainTextEdit* editor = peer != nullptr ? peer->editor() : nullptr;
  if (!reachable(editor) || editor->isReadOnly()) return false;
  bringToFront(*editor);
  // A scroll area takes its mouse events on the viewport, not on the editor widget itself. Should
  // the click leave the editor without focus, the next line sets it directly.
  clickWidget(*editor->viewport());
  if (!editor->hasFocus()) editor->setFocus(Qt::MouseFocusReason);
  QString typed = backends::qt::toQString(text);
  // The pairs go first: "a\r\nb" becomes "a\nb", while replacing lone returns first would make two
  // line ends of each pair.
  typed.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  typed.replace(u'\r', u'\n');
  typeOver(*editor, typed);
  return true;
}

bool QtScriptDriver::moveWindow(const platform::TCustomForm& window, native::Bounds outer) {
  const auto* peer = dynamic_cast<const backends::qt::QtWindowPeer*>(window.windowPeer());
  QWidget* widget = peer != nullptr ? peer->widget() : nullptr;
  // The window handle is null until the native window has been created, and there is nothing to
  // move before that.
  if (widget == nullptr || !widget->isVisible() || widget->windowHandle() == nullptr) {
    return false;
  }
  // As the system moves and sizes a window: the frame placed, the client area sized.
  const native::FrameExtents frame = peer->frameExtents();
  // An outer size of 400 by 300 with a frame of 4 left, 4 right, 24 top and 4 bottom gives a
  // client area of 392 by 272.
  QWindow& handle = *widget->windowHandle();
  handle.setFramePosition(QPoint(outer.left, outer.top));
  handle.resize(outer.width - frame.left - frame.right, outer.height - frame.top - frame.bottom);
  return true;
}

void QtScriptDriver::close(const platform::TCustomForm& window) {
  QWidget* widget = windowWidgetOf(window);
  // As the close box asks the window to close.
  if (widget != nullptr && widget->windowHandle() != nullptr) widget->windowHandle()->close();
}

std::optional<std::string> QtScriptDriver::ObservingBackend::runFileDialog(
    const native::FileDialogRequest& request) {
  // The copy with the shortened name is for the observer only; the backend below gets the request
  // as the program made it.
  native::FileDialogRequest shown = request;
  shown.fileName = driver_.runFolder_.relative(request.fileName);
  if (driver_.observer_ != nullptr) driver_.observer_->fileDialogOpened(shown);
  const std::string_view kind = request.save ? kSaveDialog : kOpenDialog;
  // Taken before the dialog opens, so each request uses up one queued answer even when its dialog
  // never comes to the front.
  const DialogAnswer answer = driver_.takeAnswer();
  std::optional<std::string> name;
  if (const auto* file = std::get_if<FileAnswer>(&answer)) {
    // Relative to the folder that the program runs in, not to the one the dialog shows.
    name = driver_.runFolder_.absolute(file->path);
  } else if (!std::holds_alternative<CancelAnswer>(answer)) {
    // An answer meant for another kind of dialog is used up all the same. The name stays empty, so
    // the dialog is cancelled.
    driver_.unfit(kind);
  }
  // The watch has to exist before the forwarded call, which returns only when the dialog is done:
  // its timer fires inside the dialog's own event loop. The static_cast holds because frontIs has
  // already checked the class.
  const DialogWatch watch(frontIs<QFileDialog>(), [this, name, kind](QWidget& dialog) {
    if (!answerFileDialog(static_cast<QFileDialog&>(dialog), name)) driver_.unfit(kind);
  });
  std::optional<std::string> result = ForwardingBackend::runFileDialog(request);
  // The watch counts as answered once it has handed the dialog over, even if the answer was then
  // refused. A refusal is therefore reported as unfit and not as a missing dialog as well.
  if (!watch.answered()) driver_.dialogMissing(kind);
  return result;
}

std::optional<native::ColorDialogAnswer> QtScriptDriver::ObservingBackend::runColorDialog(
    const native::ColorDialogRequest& request) {
  if (driver_.observer_ != nullptr) driver_.observer_->colorDialogOpened(request);
  const DialogAnswer answer = driver_.takeAnswer();
  std::optional<native::Rgb> color;
  if (const auto* chosen = std::get_if<ColorAnswer>(&answer)) {
    color = chosen->color;
  } else if (!std::holds_alternative<CancelAnswer>(answer)) {
    driver_.unfit(kColorDialog);
  }
  const DialogWatch watch(frontIs<QColorDialog>(), [this, color](QWidget& dialog) {
    if (!answerColorDialog(static_cast<QColorDialog&>(dialog), color)) {
      driver_.unfit(kColorDialog);
    }
  });
  std::optional<native::ColorDialogAnswer> result = ForwardingBackend::runColorDialog(request);
  if (!watch.answered()) driver_.dialogMissing(kColorDialog);
  return result;
}

std::optional<native::FontDialogAnswer> QtScriptDriver::ObservingBackend::runFontDialog(
    const native::FontDialogRequest& request) {
  if (driver_.observer_ != nullptr) driver_.observer_->fontDialogOpened(request);
  const DialogAnswer answer = driver_.takeAnswer();
  std::optional<FontAnswer> font;
  if (const auto* chosen = std::get_if<FontAnswer>(&answer)) {
    font = *chosen;
  } else if (!std::holds_alternative<CancelAnswer>(answer)) {
    driver_.unfit(kFontDialog);
  }
  // The answer gives a height, the dialog's field a size in points. At 96 pixels per inch a height
  // of -16 becomes 12 points, which convert back to 16.
  const int pixelsPerInch = screenPixelsPerInch();
  const DialogWatch watch(
      frontIs<QDialog>(kFontDialogName), [this, font, pixelsPerInch](QWidget& dialog) {
        if (!answerFontDialog(static_cast<QDialog&>(dialog), font, pixelsPerInch)) {
          driver_.unfit(kFontDialog);
        }
      });
  std::optional<native::FontDialogAnswer> result = ForwardingBackend::runFontDialog(request);
  if (!watch.answered()) driver_.dialogMissing(kFontDialog);
  return result;
}

void QtScriptDriver::ObservingBackend::runMessageBox(const std::function<void()>& show) {
  const DialogWatch watch(frontIs<QMessageBox>(), [this](QWidget& dialog) {
    auto& box = static_cast<QMessageBox&>(dialog);
    // What the box shows, as the user reads it.
    if (driver_.observer_ != nullptr) {
      // Told before OK is pressed, so that the observer hears of the box ahead of whatever the
      // program does once it closes.
      driver_.observer_->messageShown(
          driver_.runFolder_.relative(backends::qt::toAnsi(box.windowTitle())),
          driver_.runFolder_.relative(backends::qt::toAnsi(box.text())));
    }
    // A box takes no answer from the queue, so one that cannot be confirmed is a fault of the run,
    // not an unfit answer. An earlier fault stays.
    if (!confirmMessageBox(box) && !driver_.fault_) driver_.fault_ = std::string(kBoxStaysOpen);
  });
  show();
  if (!watch.answered()) driver_.dialogMissing(kMessageBox);
}

void QtScriptDriver::ObservingBackend::showErrorBox(std::string_view caption,
                                                    std::string_view text) {
  // The qualified name calls the base class's version; a plain call would come back to this
  // override without end. Capturing by reference is enough, as the function is run before
  // runMessageBox returns.
  runMessageBox([&] { ForwardingBackend::showErrorBox(caption, text); });
}

void QtScriptDriver::ObservingBackend::showStartupFailureBox(std::string_view caption,
                                                             std::string_view text) {
  runMessageBox([&] { ForwardingBackend::showStartupFailureBox(caption, text); });
}

}  // namespace pru_script
