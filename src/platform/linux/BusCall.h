#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QVariantList>

// Calls to an input-method daemon's bus name. Both frameworks install D-Bus
// activation files, so an ordinary call (QDBusInterface introspects in its
// constructor) would start a daemon where none runs: every call here asks
// the bus not to start one, and waits only briefly, as a stuck daemon must
// not hang the station's only thread.
namespace BusCall {

inline constexpr int kTimeoutMs = 1000;

// Whether the name has an owner now; never starts one.
bool hasOwner(const QDBusConnection &bus, const QString &service);

QDBusMessage call(const QDBusConnection &bus, const QString &service, const QString &path, const QString &interface,
                  const QString &method, const QVariantList &args = {});

// A property through org.freedesktop.DBus.Properties.Get; invalid on failure.
QVariant property(const QDBusConnection &bus, const QString &service, const QString &path, const QString &interface,
                  const QString &name);

} // namespace BusCall
