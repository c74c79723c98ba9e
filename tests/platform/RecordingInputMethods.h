#pragma once

#include "platform/InputMethods.h"

// A platform layer with a fixed set of input methods that notes what it is
// asked to do, for the places where no input-method daemon runs.
class RecordingInputMethods : public InputMethods
{
public:
    using InputMethods::Entry;

    // Pairs of id and display name; `current` is the id active at first use.
    RecordingInputMethods(QList<std::pair<QString, QString>> installed, QString current)
        : RecordingInputMethods(entries(installed), std::move(current))
    {
    }
    RecordingInputMethods(QList<Entry> installed, QString current)
        : m_installed(std::move(installed))
        , m_current(std::move(current))
    {
    }

    // "activate <id>", "open <id>", "close", in order.
    QStringList calls;

protected:
    QList<Entry> readInstalled() override { return m_installed; }
    QString currentId() override { return m_current; }
    void activateId(const QString &id) override { calls << QStringLiteral("activate ") + id; }
    void setOpen(bool open) override { calls << (open ? QStringLiteral("open") : QStringLiteral("close")); }
    void openWith(const QString &id) override { calls << QStringLiteral("open ") + id; }

private:
    static QList<Entry> entries(const QList<std::pair<QString, QString>> &pairs)
    {
        QList<Entry> list;
        for (const auto &[id, name] : pairs)
            list << Entry{id, name};
        return list;
    }

    QList<Entry> m_installed;
    QString m_current;
};
