#include "Fcitx5InputMethods.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusReply>
#include <QHash>

namespace {

// A call that waits for its answer must never hang the station's only thread
// for long when the daemon is stuck.
constexpr int kCallTimeoutMs = 1000;

// AvailableInputMethods: unique name -> display name.
QHash<QString, QString> displayNames(QDBusInterface &controller)
{
    QHash<QString, QString> names;
    const QDBusMessage reply = controller.call(QStringLiteral("AvailableInputMethods"));
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return names;
    const auto list = reply.arguments().constFirst().value<QDBusArgument>();
    list.beginArray();
    while (!list.atEnd()) {
        QString unique, name, nativeName, icon, label, language;
        bool configurable = false;
        list.beginStructure();
        list >> unique >> name >> nativeName >> icon >> label >> language >> configurable;
        list.endStructure();
        names.insert(unique, name);
    }
    list.endArray();
    return names;
}

// InputMethodGroupInfo: the unique names of a group's items, in order.
QStringList groupItems(QDBusInterface &controller, const QString &group)
{
    QStringList items;
    const QDBusMessage reply = controller.call(QStringLiteral("InputMethodGroupInfo"), group);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().size() < 2)
        return items;
    const auto list = reply.arguments().at(1).value<QDBusArgument>();
    list.beginArray();
    while (!list.atEnd()) {
        QString unique, layout;
        list.beginStructure();
        list >> unique >> layout;
        list.endStructure();
        items << unique;
    }
    list.endArray();
    return items;
}

bool isKeyboardLayout(const QString &unique)
{
    return unique.startsWith(QLatin1String("keyboard-"));
}

} // namespace

bool Fcitx5InputMethods::isRunning()
{
    const QDBusConnection bus = QDBusConnection::sessionBus();
    return bus.isConnected() && bus.interface() && bus.interface()->isServiceRegistered(kService).value();
}

Fcitx5InputMethods::Fcitx5InputMethods()
    : m_controller(kService, QStringLiteral("/controller"), QStringLiteral("org.fcitx.Fcitx.Controller1"),
                   QDBusConnection::sessionBus())
{
    m_controller.setTimeout(kCallTimeoutMs);
}

QList<InputMethods::Entry> Fcitx5InputMethods::readInstalled()
{
    const QDBusReply<QString> group = m_controller.call(QStringLiteral("CurrentInputMethodGroup"));
    if (!group.isValid())
        return {};
    const QHash<QString, QString> names = displayNames(m_controller);
    QList<Entry> entries;
    for (const QString &unique : groupItems(m_controller, group.value())) {
        if (!isKeyboardLayout(unique) && names.contains(unique))
            entries << Entry{unique, names.value(unique)};
    }
    return entries;
}

QString Fcitx5InputMethods::currentId()
{
    const QDBusReply<QString> reply = m_controller.call(QStringLiteral("CurrentInputMethod"));
    return reply.isValid() ? reply.value() : QString();
}

void Fcitx5InputMethods::activateId(const QString &id)
{
    m_controller.call(QStringLiteral("SetCurrentIM"), id);
}

void Fcitx5InputMethods::setOpen(bool open)
{
    m_controller.call(open ? QStringLiteral("Activate") : QStringLiteral("Deactivate"));
}
