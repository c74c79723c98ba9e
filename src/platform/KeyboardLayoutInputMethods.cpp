/*
 * Builds the input-method list from the installed keyboard layouts that are input methods, named
 * by their registry layout text; layouts without a name are left out. Ids are the handle in
 * hexadecimal, parsed back to activate a layout.
 */
#include "KeyboardLayoutInputMethods.h"

#include "data/RegistryStore.h"

QString KeyboardLayoutInputMethods::keyName(Handle layout)
{
    // Only the low 32 bits, zero-padded to eight upper-case digits: handle 0x804 gives "00000804".
    return QStringLiteral("%1").arg(quint32(layout), 8, 16, QLatin1Char('0')).toUpper();
}

QString KeyboardLayoutInputMethods::idOf(Handle layout)
{
    // Unpadded, so 0x804 is "804"; handleOf parses it back, and an id that is not hexadecimal
    // gives 0.
    return QString::number(layout, 16);
}

KeyboardLayoutInputMethods::Handle KeyboardLayoutInputMethods::handleOf(const QString &id)
{
    return id.toULongLong(nullptr, 16);
}

QString KeyboardLayoutInputMethods::layoutText(Handle layout)
{
    const RegistryStore machine(RegistryStore::Hive::LocalMachine);
    const RegistryStore::Result own = machine.readString(kLayoutsKey + QLatin1Char('\\') + keyName(layout), kLayoutText);
    // Only a missing key falls through to the language key; a found value or any other failure
    // returns as read.
    if (own.ok() || own.status != RegistryStore::Status::KeyMissing)
        return own.value;
    // A language's own keyboard (device half equal to the language half, as
    // the text-service input methods of later systems have) is kept under the
    // language alone: 08040804 under 00000804.
    const quint32 low = quint32(layout);
    if ((low >> 16) != (low & 0xFFFF))
        return {};
    return machine.readString(kLayoutsKey + QLatin1Char('\\') + keyName(low & 0xFFFF), kLayoutText).value;
}

QList<InputMethods::Entry> KeyboardLayoutInputMethods::readInstalled()
{
    QList<Entry> entries;
    const QList<Handle> layouts = installedLayouts();
    for (const Handle layout : layouts) {
        if (!isInputMethod(layout))
            continue;
        const QString name = layoutText(layout);
        if (!name.isEmpty())
            entries << Entry{idOf(layout), name};
    }
    return entries;
}

QString KeyboardLayoutInputMethods::currentId()
{
    return idOf(activeLayout());
}

void KeyboardLayoutInputMethods::activateId(const QString &id)
{
    activateLayout(handleOf(id));
}
