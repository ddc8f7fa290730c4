// A screen reader's side of AT-SPI, as far as the tests need it.
#include "tests/qt/atspi/atspi_client.h"

#include <QDBusArgument>
#include <QDBusInterface>
#include <QDBusMetaType>
#include <QDBusReply>
#include <QDBusVariant>
#include <algorithm>
#include <string>

#include "platform/exception.h"

// Reads the accessible objects of running programs over D-Bus and starts their actions. The
// constructor asks the session bus for the address of a separate accessibility bus, and the later
// queries travel over that second connection. Children arrive as References, which tree() follows
// downwards, describing each object on the way, into one flat list that find() can search. A
// missing bus throws, while a failed query for a role, a name or children gives an empty value.
Q_DECLARE_METATYPE(pru_atspi::Reference)

namespace pru_atspi {

// On the wire a Reference is a structure of a string and an object path; the reading operator must
// take the fields in this same order.
QDBusArgument& operator<<(QDBusArgument& argument, const Reference& reference) {
  argument.beginStructure();
  argument << reference.service << reference.path;
  argument.endStructure();
  return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, Reference& reference) {
  argument.beginStructure();
  argument >> reference.service >> reference.path;
  argument.endStructure();
  return argument;
}

namespace {

constexpr std::string_view kNoBus = "No accessibility bus in this D-Bus session";
const QString kBusService = QStringLiteral("org.a11y.Bus");
const QString kBusPath = QStringLiteral("/org/a11y/bus");
const QString kRegistry = QStringLiteral("org.a11y.atspi.Registry");
const QString kRoot = QStringLiteral("/org/a11y/atspi/accessible/root");
const QString kAccessible = QStringLiteral("org.a11y.atspi.Accessible");
const QString kAction = QStringLiteral("org.a11y.atspi.Action");
const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");

QDBusConnection accessibilityBus() {
  // Both registrations must come before the first reply that carries these types: without them Qt
  // cannot unpack GetChildren's list, and children() would find nothing.
  qDBusRegisterMetaType<Reference>();
  qDBusRegisterMetaType<QList<Reference>>();
  QDBusConnection session = QDBusConnection::sessionBus();
  QDBusInterface status(kBusService, kBusPath, kProperties, session);
  // Set expects its value as a D-Bus variant, hence the QDBusVariant around the bool; a bare bool
  // would give the call another signature.
  status.call(QStringLiteral("Set"), QStringLiteral("org.a11y.Status"), QStringLiteral("IsEnabled"),
              QVariant::fromValue(QDBusVariant(true)));
  QDBusInterface bus(kBusService, kBusPath, kBusService, session);
  const QDBusReply<QString> address = bus.call(QStringLiteral("GetAddress"));
  if (!address.isValid()) throw platform::Exception(std::string(kNoBus));
  // The last argument is Qt's own name for the connection; while that name is in use, connecting
  // again gives back the same connection.
  QDBusConnection connection = QDBusConnection::connectToBus(address.value(), "pru-atspi-test");
  if (!connection.isConnected()) throw platform::Exception(std::string(kNoBus));
  return connection;
}

}  // namespace

AtSpiClient::AtSpiClient() : bus_(accessibilityBus()) {}

QList<Reference> AtSpiClient::children(const Reference& object) const {
  QDBusInterface accessible(object.service, object.path.path(), kAccessible, bus_);
  const QDBusReply<QList<Reference>> reply = accessible.call(QStringLiteral("GetChildren"));
  // An object that cannot answer, for instance because it has just gone, counts as having no
  // children, so a walk through the tree carries on.
  return reply.isValid() ? reply.value() : QList<Reference>{};
}

QList<Reference> AtSpiClient::applications() const {
  return children({kRegistry, QDBusObjectPath(kRoot)});
}

Accessible AtSpiClient::describe(const Reference& object) const {
  QDBusInterface accessible(object.service, object.path.path(), kAccessible, bus_);
  const QDBusReply<QString> role = accessible.call(QStringLiteral("GetRoleName"));
  QDBusInterface properties(object.service, object.path.path(), kProperties, bus_);
  // The name is a property, not a method like the role, so it comes wrapped in a variant and is
  // unwrapped before the conversion to a string.
  const QDBusReply<QDBusVariant> name =
      properties.call(QStringLiteral("Get"), kAccessible, QStringLiteral("Name"));
  return {object, role.isValid() ? role.value() : QString(),
          name.isValid() ? name.value().variant().toString() : QString()};
}

// The root is always at the front. A root with children A and B, where A holds A1, gives root, A,
// A1, B.
std::vector<Accessible> AtSpiClient::tree(const Reference& root) const {
  std::vector<Accessible> all{describe(root)};
  for (const Reference& child : children(root)) {
    std::vector<Accessible> below = tree(child);
    all.insert(all.end(), below.begin(), below.end());
  }
  return all;
}

QDBusPendingCall AtSpiClient::startFirstAction(const Reference& object) const {
  QDBusInterface action(object.service, object.path.path(), kAction, bus_);
  return action.asyncCall(QStringLiteral("DoAction"), 0);
}

std::optional<Accessible> find(const std::vector<Accessible>& tree, const QString& role,
                               const QString& name) {
  // Role and name must both match exactly, case included.
  const auto found = std::find_if(tree.begin(), tree.end(), [&](const Accessible& a) {
    return a.role == role && a.name == name;
  });
  if (found == tree.end()) return std::nullopt;
  return *found;
}

}  // namespace pru_atspi
