#pragma once

#include "platform/InputMethods.h"

#include <QDBusConnection>

// IBus through its own bus (not the session bus: the daemon writes that bus's
// address into the user's ~/.config/ibus/bus, or IBUS_ADDRESS names it). The
// input methods offered are the engines the user set up (all installed ones
// when none are), without the keyboard-layout engines; the first keyboard
// engine set up (else the US keyboard) is what types letters.
//
// IBus has no "off": its engine is global, and typing letters means switching
// to a keyboard engine. Its engine names on the bus are untranslated; the
// display name is the engine's long name translated through its text domain,
// the native name the long name as the engine gives it.
class IBusInputMethods : public InputMethods
{
public:
    // The name ibus-daemon holds on the session bus while it runs.
    static inline const QString kSessionName = QStringLiteral("org.freedesktop.IBus");

    // The daemon's bus, connected; null when no daemon runs. Starts nothing.
    static std::unique_ptr<IBusInputMethods> connect();
    // Where the daemon serves its bus: IBUS_ADDRESS, or the address the
    // daemon wrote for this machine and display; empty when neither.
    static QString busAddress();

    // The engine IBus types with now; empty before the first switch.
    QString globalEngine();

protected:
    QList<Entry> readInstalled() override;
    QString currentId() override;
    void activateId(const QString &id) override;
    void setOpen(bool open) override;
    void openWith(const QString &id) override;

private:
    explicit IBusInputMethods(const QDBusConnection &bus);
    QVariant property(const QString &name);
    void switchTo(const QString &id);

    QDBusConnection m_bus;
    QString m_keyboardId;
};
