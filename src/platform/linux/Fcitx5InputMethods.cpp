#include "Fcitx5InputMethods.h"

#include "BusCall.h"

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusReply>
#include <QHash>

namespace {

const QString kPath = QStringLiteral("/controller");
const QString kInterface = QStringLiteral("org.fcitx.Fcitx.Controller1");

// How often, and how long after a focus change, the wanted input method is
// checked on the focused input context. The context appears, and the Qt
// plugin's focus-out and focus-in after a change of field (which may switch
// the context back to the keyboard) arrive, within a few hundred
// milliseconds; the check ends once the input method has held that long
// since it was last sent, or after the longest wait a loaded machine needs.
constexpr int kSettleIntervalMs = 50;
constexpr int kSettleHeldMs = 500;
constexpr int kSettleMaxMs = 5000;

struct Names
{
    QString name;
    QString nativeName;
};

// AvailableInputMethods: unique name -> display and native name.
QHash<QString, Names> availableNames(const QDBusMessage &reply)
{
    QHash<QString, Names> names;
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
        names.insert(unique, {name, nativeName});
    }
    list.endArray();
    return names;
}

// InputMethodGroupInfo: the unique names of a group's items, in order.
QStringList groupItems(const QDBusMessage &reply)
{
    QStringList items;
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
    return BusCall::hasOwner(QDBusConnection::sessionBus(), kService);
}

Fcitx5InputMethods::Fcitx5InputMethods()
    : m_bus(QDBusConnection::sessionBus())
{
    m_settle.setInterval(kSettleIntervalMs);
    QObject::connect(&m_settle, &QTimer::timeout, [this] { settle(); });
    // The layer outlives the application object; its timer must not.
    if (QCoreApplication *app = QCoreApplication::instance())
        QObject::connect(app, &QCoreApplication::aboutToQuit, &m_settle, &QTimer::stop);
}

QDBusMessage Fcitx5InputMethods::call(const QString &method, const QVariantList &args)
{
    return BusCall::call(m_bus, kService, kPath, kInterface, method, args);
}

QList<InputMethods::Entry> Fcitx5InputMethods::readInstalled()
{
    const QDBusReply<QString> group = call(QStringLiteral("CurrentInputMethodGroup"));
    if (!group.isValid())
        return {};
    const QStringList items = groupItems(call(QStringLiteral("InputMethodGroupInfo"), {group.value()}));
    m_keyboardId = items.value(0);
    const QHash<QString, Names> names = availableNames(call(QStringLiteral("AvailableInputMethods")));
    QList<Entry> entries;
    for (const QString &unique : items) {
        const auto named = names.constFind(unique);
        if (!isKeyboardLayout(unique) && named != names.cend())
            entries << Entry{unique, named->name, named->nativeName};
    }
    return entries;
}

QString Fcitx5InputMethods::focusedContextIm()
{
    const QDBusReply<QString> reply = call(QStringLiteral("CurrentInputMethod"));
    return reply.isValid() ? reply.value() : QString();
}

QString Fcitx5InputMethods::currentId()
{
    // Empty while no input context has the focus (as at the station's start):
    // the group's "off" is then what a new context types with.
    const QString current = focusedContextIm();
    return current.isEmpty() ? m_keyboardId : current;
}

void Fcitx5InputMethods::activateId(const QString &id)
{
    want(id);
}

// SetCurrentIM switches the context on with an input method, or off with the
// group's first item; Activate would switch on whatever input method fcitx5
// used last, not the field's.
void Fcitx5InputMethods::setOpen(bool open)
{
    if (open)
        call(QStringLiteral("Activate"));
    else
        want(m_keyboardId);
}

void Fcitx5InputMethods::openWith(const QString &id)
{
    want(id);
}

void Fcitx5InputMethods::want(const QString &id)
{
    if (id.isEmpty())
        return;
    m_wanted = id;
    call(QStringLiteral("SetCurrentIM"), {id});
    m_since.start();
    m_sent.start();
    m_settle.start();
}

bool Fcitx5InputMethods::isSettling() const
{
    return m_settle.isActive();
}

void Fcitx5InputMethods::settle()
{
    const QString current = focusedContextIm();
    const bool reached = current == m_wanted
                         // No context has the focus (a closed field): nothing can type Chinese.
                         || (current.isEmpty() && m_wanted == m_keyboardId);
    if (!reached) {
        call(QStringLiteral("SetCurrentIM"), {m_wanted});
        m_sent.start();
    }
    if ((reached && m_sent.elapsed() >= kSettleHeldMs) || m_since.elapsed() >= kSettleMaxMs)
        m_settle.stop();
}
