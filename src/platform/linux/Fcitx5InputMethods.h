#pragma once

#include "platform/InputMethods.h"

#include <QDBusConnection>
#include <QElapsedTimer>
#include <QTimer>

// fcitx5 through its controller on the session bus. The input methods offered
// are those of the current group that are not plain keyboard layouts: the
// group is what the user set up for typing, the layouts type no Chinese. The
// group's first item is fcitx5's "off".
//
// fcitx5 keeps the input method per input context, and the controller acts on
// the one that has the focus. A window's input context is made, and focused,
// a little after the window's first focus-in (and a new top-level window, the
// F8 dialog, brings its own): a switch sent at once reaches no context or the
// previous window's; and the Qt plugin's focus-out and focus-in after a change
// of field can switch the context back a moment later. So the wanted input
// method is sent again until the focused context has kept it for a while.
class Fcitx5InputMethods : public InputMethods
{
public:
    static inline const QString kService = QStringLiteral("org.fcitx.Fcitx5");

    // True when the service answers on the session bus; starts no daemon.
    static bool isRunning();
    Fcitx5InputMethods();

    bool isSettling() const override;

protected:
    QList<Entry> readInstalled() override;
    QString currentId() override;
    void activateId(const QString &id) override;
    void setOpen(bool open) override;
    void openWith(const QString &id) override;

private:
    QDBusMessage call(const QString &method, const QVariantList &args = {});
    QString focusedContextIm();
    void want(const QString &id);
    void settle();

    QDBusConnection m_bus;
    QString m_keyboardId; // the current group's first item
    QString m_wanted;
    QTimer m_settle;
    QElapsedTimer m_since; // since the focus change
    QElapsedTimer m_sent; // since the input method was last sent
};
