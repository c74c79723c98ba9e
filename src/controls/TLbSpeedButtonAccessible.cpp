/*
 * Exposes each TLbSpeedButton to Qt accessibility as a push button with a single press action.
 * install() registers the factory once. The factory wraps speed buttons only. The wrapper reports
 * the button's down state as pressed, runs the press through pressAndClick(), and offers the
 * caption's accelerator as the key binding.
 */
#include "TLbSpeedButtonAccessible.h"

#include "TLbSpeedButton.h"

#include <QKeySequence>

namespace {

QAccessibleInterface *speedButtonFactory(const QString &, QObject *object)
{
    if (auto *button = qobject_cast<TLbSpeedButton *>(object))
        return new TLbSpeedButtonAccessible(button);
    // Any object that is not a speed button gets null, so it is left to Qt's other accessibility
    // factories.
    return nullptr;
}

} // namespace

TLbSpeedButtonAccessible::TLbSpeedButtonAccessible(TLbSpeedButton *button)
    : QAccessibleWidget(button, QAccessible::Button)
{
}

TLbSpeedButton *TLbSpeedButtonAccessible::button() const
{
    return static_cast<TLbSpeedButton *>(widget());
}

QAccessible::State TLbSpeedButtonAccessible::state() const
{
    QAccessible::State s = QAccessibleWidget::state();
    s.pressed = button()->isDown();
    return s;
}

QStringList TLbSpeedButtonAccessible::actionNames() const
{
    return {pressAction()};
}

void TLbSpeedButtonAccessible::doAction(const QString &actionName)
{
    if (actionName == pressAction() && button()->isEnabled())
        button()->pressAndClick();
}

QStringList TLbSpeedButtonAccessible::keyBindingsForAction(const QString &actionName) const
{
    if (actionName != pressAction())
        return {};
    // A caption "&Save" gives the sequence Alt+S. A caption with no "&" gives an empty sequence,
    // so no binding is listed.
    const QKeySequence key = QKeySequence::mnemonic(button()->caption());
    if (key.isEmpty())
        return {};
    return {key.toString(QKeySequence::NativeText)};
}

void TLbSpeedButtonAccessible::install()
{
    // The function-local static runs the lambda only on the first call, so later calls register
    // nothing more.
    static const bool installed = [] {
        QAccessible::installFactory(speedButtonFactory);
        return true;
    }();
    Q_UNUSED(installed);
}
