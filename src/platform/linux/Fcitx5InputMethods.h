#pragma once

#include "platform/InputMethods.h"

#include <QDBusInterface>

// fcitx5 through its controller on the session bus. The input methods offered
// are those of the current group that are not plain keyboard layouts: the
// group is what the user set up for typing, the layouts type no Chinese.
class Fcitx5InputMethods : public InputMethods
{
public:
    static inline const QString kService = QStringLiteral("org.fcitx.Fcitx5");

    // True when the service answers on the session bus.
    static bool isRunning();
    Fcitx5InputMethods();

protected:
    QList<Entry> readInstalled() override;
    QString currentId() override;
    void activateId(const QString &id) override;
    void setOpen(bool open) override;

private:
    QDBusInterface m_controller;
};
