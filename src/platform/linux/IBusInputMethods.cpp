/*
 * Reads and switches IBus engines over the daemon's own bus. connect checks the session-bus name,
 * then finds the address with busAddress and connects to it. readInstalled asks for the preloaded
 * engines by name and decodes each descriptor by position; when none of them is a non-keyboard
 * engine, it falls back to the Engines property. m_keyboardId comes from the first keyboard engine
 * and is refreshed by currentId, and setOpen(false) switches to it. Every switch goes through
 * switchTo, which sends SetGlobalEngine only when the named engine is not already the global one.
 */
#include "IBusInputMethods.h"

#include "BusCall.h"
#include "IBusPreloadEngines.h"

#include <QDBusArgument>
#include <QDBusVariant>
#include <QFile>
#include <QStandardPaths>

#include <libintl.h>

namespace {

const QString kService = QStringLiteral("org.freedesktop.IBus");
const QString kPath = QStringLiteral("/org/freedesktop/IBus");
const QString kInterface = QStringLiteral("org.freedesktop.IBus");
// The plain US keyboard, every IBus installation has it.
const QString kUsKeyboard = QStringLiteral("xkb:us::eng");

// An empty name marks a descriptor that could not be read, and readEngines drops it.
struct Engine
{
    QString name;
    QString longName;
    QString textDomain;
};

bool isKeyboardEngine(const QString &name)
{
    return name.startsWith(QLatin1String("xkb:"));
}

// A variant may arrive wrapped in further variants (GlobalEngine is one).
QVariant unwrap(QVariant value)
{
    // This loops rather than unwrapping once, so nesting of any depth ends at the first value that
    // is not a variant.
    while (value.userType() == qMetaTypeId<QDBusVariant>())
        value = value.value<QDBusVariant>().variant();
    return value;
}

// An IBusEngineDesc: ("IBusEngineDesc", attachments, name, longname,
// description, language, license, author, icon, layout, rank, hotkeys,
// symbol, setup, layout_variant, layout_option, version, textdomain, ...);
// older daemons end earlier.
Engine readEngine(const QVariant &value)
{
    const QVariant inner = unwrap(value);
    if (inner.userType() != qMetaTypeId<QDBusArgument>())
        return {};
    const auto arg = inner.value<QDBusArgument>();
    QVariantList fields;
    arg.beginStructure();
    // Each field is read as a variant, so the structure can be walked without a fixed signature,
    // since older daemons send fewer fields.
    while (!arg.atEnd())
        fields << arg.asVariant();
    arg.endStructure();
    if (fields.value(0).toString() != QLatin1String("IBusEngineDesc"))
        return {};
    // Field 2 is the name, 3 the long name and 17 the text domain. value() gives an empty QVariant
    // past the end, so a short, older descriptor yields an empty text domain.
    return {fields.value(2).toString(), fields.value(3).toString(), fields.value(17).toString()};
}

QList<Engine> readEngines(const QVariant &value)
{
    QList<Engine> engines;
    const QVariant list = unwrap(value);
    if (list.userType() != qMetaTypeId<QDBusArgument>())
        return engines;
    const auto arg = list.value<QDBusArgument>();
    arg.beginArray();
    while (!arg.atEnd()) {
        QDBusVariant item;
        arg >> item;
        const Engine e = readEngine(item.variant());
        if (!e.name.isEmpty())
            engines << e;
    }
    arg.endArray();
    return engines;
}

QString displayName(const Engine &e)
{
    if (e.textDomain.isEmpty())
        return e.longName;
    const QByteArray domain = e.textDomain.toUtf8();
    bind_textdomain_codeset(domain.constData(), "UTF-8");
    // Where the domain has no translation, dgettext returns the long name itself.
    return QString::fromUtf8(dgettext(domain.constData(), e.longName.toUtf8().constData()));
}

} // namespace

// The file is named after the machine and the X display (or Wayland socket)
// the daemon serves.
QString IBusInputMethods::busAddress()
{
    const QString fromEnv = qEnvironmentVariable("IBUS_ADDRESS");
    if (!fromEnv.isEmpty())
        return fromEnv;
    QString host = QStringLiteral("unix");
    QString display = qEnvironmentVariable("DISPLAY");
    if (display.isEmpty()) {
        display = qEnvironmentVariable("WAYLAND_DISPLAY", QStringLiteral("wayland-0"));
    } else {
        // For DISPLAY "host:1.0" the host becomes "host" and the display "1". For ":0" the colon
        // is at index 0, so the host stays "unix" and the display is "0".
        const qsizetype colon = display.lastIndexOf(u':');
        if (colon > 0)
            host = display.left(colon);
        display = display.mid(colon + 1).section(u'.', 0, 0);
    }
    const QString file = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
                         + QStringLiteral("/ibus/bus/") + QString::fromLatin1(QDBusConnection::localMachineId()) + u'-'
                         + host + u'-' + display;
    QFile f(file);
    // No file means no daemon wrote an address for this display; the result is empty, and connect
    // gives up.
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    while (!f.atEnd()) {
        const QByteArray line = f.readLine().trimmed();
        if (line.startsWith("IBUS_ADDRESS="))
            return QString::fromUtf8(line.mid(int(qstrlen("IBUS_ADDRESS="))));
    }
    return {};
}

std::unique_ptr<IBusInputMethods> IBusInputMethods::connect()
{
    // This is checked first, so an address file left behind by a daemon that has ended is not used
    // when no daemon holds the name.
    if (!BusCall::hasOwner(QDBusConnection::sessionBus(), kSessionName))
        return nullptr;
    const QString address = busAddress();
    if (address.isEmpty())
        return nullptr;
    // Qt reuses an existing connection that has this name instead of opening a second one.
    const QDBusConnection bus = QDBusConnection::connectToBus(address, QStringLiteral("opac-ibus"));
    if (!bus.isConnected())
        return nullptr;
    return std::unique_ptr<IBusInputMethods>(new IBusInputMethods(bus));
}

IBusInputMethods::IBusInputMethods(const QDBusConnection &bus)
    : m_bus(bus)
{
}

QVariant IBusInputMethods::property(const QString &name)
{
    return BusCall::property(m_bus, kService, kPath, kInterface, name);
}

QString IBusInputMethods::globalEngine()
{
    return readEngine(property(QStringLiteral("GlobalEngine"))).name;
}

QList<InputMethods::Entry> IBusInputMethods::readInstalled()
{
    // The engines the user set up, else all installed.
    const QDBusMessage preloaded = BusCall::call(m_bus, kService, kPath, kInterface, QStringLiteral("GetEnginesByNames"),
                                                 {ibusPreloadEngines()});
    QList<Engine> engines = readEngines(preloaded.arguments().value(0));
    const auto keyboard = std::find_if(engines.cbegin(), engines.cend(),
                                       [](const Engine &e) { return isKeyboardEngine(e.name); });
    m_keyboardId = keyboard != engines.cend() ? keyboard->name : kUsKeyboard;
    // The fallback applies when the list is empty or has only keyboard engines. For example, with
    // preload-engines [xkb:us::eng], m_keyboardId becomes xkb:us::eng and the entries come from
    // the Engines property.
    if (std::none_of(engines.cbegin(), engines.cend(), [](const Engine &e) { return !isKeyboardEngine(e.name); }))
        engines = readEngines(property(QStringLiteral("Engines")));
    QList<Entry> entries;
    for (const Engine &e : std::as_const(engines)) {
        if (!isKeyboardEngine(e.name))
            entries << Entry{e.name, displayName(e), e.longName};
    }
    return entries;
}

QString IBusInputMethods::currentId()
{
    // No engine yet (a fresh daemon): the keyboard, which is what types then.
    const QString current = globalEngine();
    // This remembers the latest keyboard engine seen, so that setOpen(false) returns to it.
    if (isKeyboardEngine(current))
        m_keyboardId = current;
    return current.isEmpty() ? m_keyboardId : current;
}

void IBusInputMethods::activateId(const QString &id)
{
    switchTo(id);
}

void IBusInputMethods::setOpen(bool open)
{
    // No "on" without an engine to name: openWith names it.
    if (!open)
        switchTo(m_keyboardId);
}

void IBusInputMethods::openWith(const QString &id)
{
    switchTo(id);
}

void IBusInputMethods::switchTo(const QString &id)
{
    // Switching reloads the engine; the same one again is left alone.
    if (!id.isEmpty() && globalEngine() != id)
        BusCall::call(m_bus, kService, kPath, kInterface, QStringLiteral("SetGlobalEngine"), {id});
}
