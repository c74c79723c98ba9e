#pragma once

#include "InputMethods.h"

// Input methods as keyboard layouts: the installed layouts that are input
// methods, each named by the text the machine's registry keeps for it, and
// activated by its layout handle. The window-system calls are left to a thin
// subclass, so what makes up the list is the same wherever it is built.
class KeyboardLayoutInputMethods : public InputMethods
{
public:
    // A keyboard layout handle, widened to 64 bits as a 64-bit process sees it.
    using Handle = quint64;

    // Where the machine keeps the names of its keyboard layouts.
    static inline const QString kLayoutsKey = QStringLiteral("System\\CurrentControlSet\\Control\\Keyboard Layouts");
    static inline const QString kLayoutText = QStringLiteral("Layout Text");

    // The registry key of a layout: its handle as 8 hexadecimal digits. A
    // 64-bit process sees the handle sign-extended; the key is the low half.
    static QString keyName(Handle layout);
    // The id the list keeps for a layout, and back.
    static QString idOf(Handle layout);
    static Handle handleOf(const QString &id);

protected:
    // The installed layouts, in the system's order.
    virtual QList<Handle> installedLayouts() = 0;
    virtual bool isInputMethod(Handle layout) = 0;
    // The layout of the thread at the time of the call.
    virtual Handle activeLayout() = 0;
    virtual void activateLayout(Handle layout) = 0;

    QList<Entry> readInstalled() override;
    QString currentId() override;
    void activateId(const QString &id) override;

private:
    static QString layoutText(Handle layout);
};
