// A screen reader's side of AT-SPI, as far as the tests need it: the accessibility bus of the
// D-Bus session, the applications on it, and for each accessible object its role, name,
// children and actions.
#pragma once

#include <QDBusConnection>
#include <QDBusObjectPath>
#include <QDBusPendingCall>
#include <QList>
#include <QString>
#include <optional>
#include <vector>

namespace pru_atspi {

// An accessible object: the bus name of the application that serves it, and its path there.
struct Reference {
  QString service;
  QDBusObjectPath path;
};

// What a screen reader reads of an object.
struct Accessible {
  Reference reference;
  QString role;  // the role's name: "frame", "push button", "combo box", ...
  QString name;
};

class AtSpiClient {
 public:
  // Turns accessibility on for the session, as a screen reader does when it starts (so that
  // programs started from now on serve their trees), and connects to the accessibility bus;
  // platform::Exception when there is none.
  AtSpiClient();

  // The applications on the bus.
  QList<Reference> applications() const;
  Accessible describe(const Reference& object) const;
  QList<Reference> children(const Reference& object) const;
  // The object and all below it, depth first.
  std::vector<Accessible> tree(const Reference& root) const;
  // Starts the object's first action (a button's press) without waiting for it to end: a
  // press that opens a modal dialog ends only when the dialog has closed.
  QDBusPendingCall startFirstAction(const Reference& object) const;

 private:
  QDBusConnection bus_;
};

// The first object of the tree with the role and the name, if any.
std::optional<Accessible> find(const std::vector<Accessible>& tree, const QString& role,
                               const QString& name);

}  // namespace pru_atspi
