#pragma once

#include "platform/InputMethods.h"

// A platform layer with a fixed set of input methods that notes what it is
// asked to do, for the places where no input-method daemon runs.
class RecordingInputMethods : public InputMethods
{
public:
    // Pairs of id and display name; `current` is the id active at first use.
    RecordingInputMethods(QList<std::pair<QString, QString>> installed, QString current)
        : m_installed(std::move(installed))
        , m_current(std::move(current))
    {
    }

    // "activate <id>", "open", "close", in order.
    QStringList calls;

protected:
    QList<Entry> readInstalled() override
    {
        QList<Entry> entries;
        for (const auto &[id, name] : m_installed)
            entries << Entry{id, name};
        return entries;
    }
    QString currentId() override { return m_current; }
    void activateId(const QString &id) override { calls << QStringLiteral("activate ") + id; }
    void setOpen(bool open) override { calls << (open ? QStringLiteral("open") : QStringLiteral("close")); }

private:
    QList<std::pair<QString, QString>> m_installed;
    QString m_current;
};
