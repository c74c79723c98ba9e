/*
 * Thin wrappers for calls to a daemon's bus name. call builds each method call so that the bus
 * starts no service and the caller blocks for at most kTimeoutMs. property sends Properties.Get
 * through call and unwraps the variant in the reply.
 */
#include "BusCall.h"

#include <QDBusConnectionInterface>
#include <QDBusVariant>

namespace BusCall {

bool hasOwner(const QDBusConnection &bus, const QString &service)
{
    // NameHasOwner asks the bus itself, which starts nothing.
    return bus.isConnected() && bus.interface() && bus.interface()->isServiceRegistered(service).value();
}

QDBusMessage call(const QDBusConnection &bus, const QString &service, const QString &path, const QString &interface,
                  const QString &method, const QVariantList &args)
{
    QDBusMessage message = QDBusMessage::createMethodCall(service, path, interface, method);
    message.setAutoStartService(false);
    message.setArguments(args);
    return bus.call(message, QDBus::Block, kTimeoutMs);
}

QVariant property(const QDBusConnection &bus, const QString &service, const QString &path, const QString &interface,
                  const QString &name)
{
    const QDBusMessage reply = call(bus, service, path, QStringLiteral("org.freedesktop.DBus.Properties"),
                                    QStringLiteral("Get"), {interface, name});
    // An error reply, a timeout and an empty reply all give an invalid QVariant, which callers
    // read as failure.
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return {};
    // Only the outer QDBusVariant is unwrapped, so a value nested deeper stays wrapped for the
    // caller.
    return reply.arguments().constFirst().value<QDBusVariant>().variant();
}

} // namespace BusCall
