// The desktop program as a screen reader finds it on the accessibility bus (AT-SPI): an
// application "pru" with a frame "Pru" that holds the six buttons, named by their captions,
// and the memo, named "Memo"; the font dialog, opened by pressing "Fuente" through AT-SPI as a
// screen reader's user does, names its drop-downs by their labels.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusPendingCall>
#include <QDeadlineTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QThread>
#include <functional>
#include <optional>
#include <string>

#include "tests/qt/atspi/atspi_client.h"

namespace pru_atspi {
namespace {

constexpr int kPatienceMs = 20000;
constexpr int kLookEveryMs = 100;

std::string listed(const std::vector<Accessible>& tree) {
  std::string all;
  for (const Accessible& a : tree)
    all += "\n  " + a.role.toStdString() + " \"" + a.name.toStdString() + '"';
  return all;
}

// What the look gives once it gives something, or nothing after the patience.
template <typename Found>
auto waitFor(const std::function<std::optional<Found>()>& look) -> std::optional<Found> {
  const QDeadlineTimer deadline(kPatienceMs);
  std::optional<Found> found = look();
  while (!found && !deadline.hasExpired()) {
    QCoreApplication::processEvents();
    QThread::msleep(kLookEveryMs);
    found = look();
  }
  return found;
}

class PruOnAtSpi : public ::testing::Test {
 protected:
  PruOnAtSpi() {
    // The accessibility bus keeps its socket in the runtime folder: one of the test's own.
    qDBusRegisterMetaType<QMap<QString, QString>>();
    QDBusMessage update = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("UpdateActivationEnvironment"));
    update << QVariant::fromValue(QMap<QString, QString>{{"XDG_RUNTIME_DIR", runtime_.path()}});
    QDBusConnection::sessionBus().call(update);
    qputenv("XDG_RUNTIME_DIR", runtime_.path().toLocal8Bit());
  }
  ~PruOnAtSpi() override {
    pru_.kill();
    pru_.waitForFinished();
  }

  // The tree of the one application on the bus once its frame is there.
  std::optional<std::vector<Accessible>> waitForTreeWith(const QString& role, const QString& name) {
    return waitFor<std::vector<Accessible>>([&]() -> std::optional<std::vector<Accessible>> {
      for (const Reference& application : client_->applications()) {
        std::vector<Accessible> tree = client_->tree(application);
        if (find(tree, role, name)) return tree;
      }
      return std::nullopt;
    });
  }

  QTemporaryDir runtime_;
  std::optional<AtSpiClient> client_;
  QProcess pru_;
};

TEST_F(PruOnAtSpi, NamesTheFrameTheButtonsTheMemoAndTheFontDialogsDropDowns) {
  client_.emplace();
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
  pru_.setProcessEnvironment(environment);
  pru_.setProgram(QStringLiteral(PRU_PROGRAM));
  pru_.start();
  ASSERT_TRUE(pru_.waitForStarted());

  const std::optional<std::vector<Accessible>> window =
      waitForTreeWith(QStringLiteral("frame"), QStringLiteral("Pru"));
  ASSERT_TRUE(window) << "no frame \"Pru\" on the bus";
  EXPECT_EQ(window->front().role.toStdString(), "application");
  for (const char* caption : {"Color fondo", "Fuente", "Guardar prop. Memo", "Abrir prop. Memo",
                              "Guardar prop. Form", "Abrir prop. Form"}) {
    EXPECT_TRUE(find(*window, QStringLiteral("push button"), QString::fromUtf8(caption)))
        << caption << " in" << listed(*window);
  }
  EXPECT_TRUE(find(*window, QStringLiteral("text"), QStringLiteral("Memo"))) << listed(*window);

  const std::optional<Accessible> fuente =
      find(*window, QStringLiteral("push button"), QStringLiteral("Fuente"));
  ASSERT_TRUE(fuente);
  QDBusPendingCall press = client_->startFirstAction(fuente->reference);
  const std::optional<std::vector<Accessible>> dialog =
      waitForTreeWith(QStringLiteral("dialog"), QStringLiteral("Font"));
  ASSERT_TRUE(dialog) << "no font dialog";
  for (const char* label : {"Font:", "Style:", "Color:", "Script:"}) {
    EXPECT_TRUE(find(*dialog, QStringLiteral("combo box"), QString::fromUtf8(label)))
        << label << " in" << listed(*dialog);
  }
  const std::optional<Accessible> cancel =
      find(*dialog, QStringLiteral("push button"), QStringLiteral("Cancel"));
  ASSERT_TRUE(cancel) << listed(*dialog);
  client_->startFirstAction(cancel->reference).waitForFinished();
  press.waitForFinished();
  EXPECT_FALSE(press.isError()) << press.error().message().toStdString();
}

}  // namespace
}  // namespace pru_atspi
