// The error box: a caption, a text, the error icon and one OK button, modal for the whole
// application.
#include "backends/qt/message_box.h"

#include <QMessageBox>

#include "backends/qt/focus_return.h"
#include "backends/qt/text_conversion.h"

namespace backends::qt {

void runErrorBox(std::string_view caption, std::string_view text) {
  FocusReturn focusReturn;
  QMessageBox box(QMessageBox::Critical, toQString(caption), toQString(text), QMessageBox::Ok);
  box.setTextFormat(Qt::PlainText);  // a message is shown as it is, never as markup
  box.setWindowModality(Qt::ApplicationModal);
  box.exec();
}

}  // namespace backends::qt
