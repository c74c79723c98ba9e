#pragma once

#include <QAccessibleWidget>

class TLbSpeedButton;

// Lets a screen reader see a speed button as a push button named by its
// caption, and press it.
class TLbSpeedButtonAccessible : public QAccessibleWidget
{
public:
    explicit TLbSpeedButtonAccessible(TLbSpeedButton *button);

    QAccessible::State state() const override;
    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;
    QStringList keyBindingsForAction(const QString &actionName) const override;

    // Registers the factory with Qt's accessibility; safe to call repeatedly.
    static void install();

private:
    TLbSpeedButton *button() const;
};
