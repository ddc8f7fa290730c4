// The error box: a caption, a text, the error icon and one OK button, modal for the whole
// application.
#include "backends/qt/message_box.h"

#include <QByteArray>
#include <QMessageBox>
#include <cstdio>

#include "backends/qt/descriptor_room.h"
#include "backends/qt/focus_return.h"
#include "backends/qt/text_conversion.h"
#include "platform/exception.h"

namespace backends::qt {

void runErrorBox(std::string_view caption, std::string_view text) {
  try {
    requireFreeDescriptors(kDescriptorsOfAWindow);
  } catch (const platform::Exception&) {
    // No window could show now: the message goes to the standard error as one line, in the
    // terminal's encoding.
    const QByteArray line =
        (toQString(caption) + QStringLiteral(": ") + toQString(text) + u'\n').toLocal8Bit();
    std::fwrite(line.constData(), 1, static_cast<std::size_t>(line.size()), stderr);
    std::fflush(stderr);
    return;
  }
  FocusReturn focusReturn;
  QMessageBox box(QMessageBox::Critical, toQString(caption), toQString(text), QMessageBox::Ok);
  box.setTextFormat(Qt::PlainText);  // a message is shown as it is, never as markup
  box.setWindowModality(Qt::ApplicationModal);
  box.exec();
}

}  // namespace backends::qt
