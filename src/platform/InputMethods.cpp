/*
 * Reads the installed input methods once, on the first call that needs them, sorts them by display
 * name, and takes the one active at that moment as the default. A focused field with another name
 * activates its own input method, then opens input with it or switches input off; leaving the
 * field activates the default again.
 */
#include "InputMethods.h"

#include <algorithm>

void InputMethods::ensureRead()
{
    if (m_read)
        return;
    // Set before reading, so a read that throws is not retried.
    m_read = true;
    m_entries = readInstalled();
    std::stable_sort(m_entries.begin(), m_entries.end(),
                     [](const Entry &a, const Entry &b) { return a.name.compare(b.name, Qt::CaseInsensitive) < 0; });
    m_defaultId = currentId();
    for (const Entry &e : std::as_const(m_entries)) {
        if (e.id == m_defaultId) {
            m_defaultName = e.name;
            break;
        }
    }
}

QStringList InputMethods::list()
{
    ensureRead();
    QStringList names;
    for (const Entry &e : std::as_const(m_entries))
        names << e.name;
    return names;
}

QString InputMethods::defaultName()
{
    ensureRead();
    return m_defaultName;
}

bool InputMethods::differsFromDefault(const QString &name)
{
    return !name.isEmpty() && name.compare(m_defaultName, Qt::CaseInsensitive) != 0;
}

const InputMethods::Entry *InputMethods::find(const QString &name) const
{
    for (QString Entry::*field : {&Entry::name, &Entry::nativeName, &Entry::id}) {
        const auto found = std::find_if(m_entries.cbegin(), m_entries.cend(), [&](const Entry &e) {
            return !(e.*field).isEmpty() && (e.*field).compare(name, Qt::CaseInsensitive) == 0;
        });
        if (found != m_entries.cend())
            return &*found;
    }
    return nullptr;
}

void InputMethods::fieldFocused(bool open, const QString &name)
{
    ensureRead();
    // The default input method, when one was active at start.
    QString imId = m_defaultName.isEmpty() ? QString() : m_defaultId;
    if (differsFromDefault(name) && !m_entries.isEmpty()) {
        const Entry *named = find(name);
        // A name that is not installed falls back to the default id.
        const QString id = named ? named->id : m_defaultId;
        if (!id.isEmpty())
            activateId(id);
        if (named)
            imId = named->id;
    }
    if (open && !imId.isEmpty())
        openWith(imId);
    else
        setOpen(false);
}

void InputMethods::fieldLeft(const QString &name)
{
    ensureRead();
    if (differsFromDefault(name) && !m_defaultId.isEmpty())
        activateId(m_defaultId);
}
