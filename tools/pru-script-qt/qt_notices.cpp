// Keeps Qt's notices about the platform that it runs on off standard error.
#include "tools/pru-script-qt/qt_notices.h"

#include <QString>
#include <QtGlobal>
#include <array>
#include <cstdio>

namespace pru_script {
namespace {

// While a QtNoticeFilter lives, Qt hands each message to writeUnlessNotice, which drops what
// isNotice picks out and prints the rest itself, since an installed handler replaces Qt's own
// output.
constexpr std::array<const char*, 2> kNoticeStarts = {"This plugin does not support",
                                                      "QStandardPaths: "};

bool isNotice(QtMsgType type, const QString& message) {
  if (type == QtDebugMsg || type == QtInfoMsg) return true;
  if (type != QtWarningMsg) return false;
  for (const char* start : kNoticeStarts) {
    if (message.startsWith(QLatin1String(start))) return true;
  }
  return false;
}

void writeUnlessNotice(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (isNotice(type, message)) return;
  const QByteArray text = qFormatLogMessage(type, context, message).toLocal8Bit();
  std::fprintf(stderr, "%s\n", text.constData());
  std::fflush(stderr);
}

}  // namespace

QtNoticeFilter::QtNoticeFilter() {
  qInstallMessageHandler(writeUnlessNotice);
}

QtNoticeFilter::~QtNoticeFilter() {
  // A null handler brings back Qt's default one, not a handler installed before the filter, so
  // filters must not be nested: the inner one's end would switch off the outer.
  qInstallMessageHandler(nullptr);
}

}  // namespace pru_script
