/*
 * Gives LabelledComboBox its own accessible interface through a factory that is registered once.
 * The interface reports the current text as the value and the popup view as the only child, and
 * its show-menu and press actions open or close the popup. Its state is expanded exactly while the
 * view is visible.
 */
#include "LabelledComboBoxAccessible.h"

#include "LabelledComboBox.h"

#include <QAbstractItemView>

namespace {

// Returns null for any other object, so Qt falls back to other factories and to its own
// interfaces.
QAccessibleInterface *labelledComboBoxFactory(const QString &, QObject *object)
{
    if (auto *box = qobject_cast<LabelledComboBox *>(object))
        return new LabelledComboBoxAccessible(box);
    return nullptr;
}

} // namespace

LabelledComboBoxAccessible::LabelledComboBoxAccessible(QComboBox *box)
    : QAccessibleWidget(box, QAccessible::ComboBox)
{
}

QComboBox *LabelledComboBoxAccessible::comboBox() const
{
    return static_cast<QComboBox *>(widget());
}

QString LabelledComboBoxAccessible::text(QAccessible::Text t) const
{
    if (t == QAccessible::Value)
        return comboBox()->currentText();
    // The name: the accessible name, or else the buddy label's text.
    return QAccessibleWidget::text(t);
}

int LabelledComboBoxAccessible::childCount() const
{
    // No child when the box has no view; child and indexOfChild follow the same rule.
    return comboBox()->view() ? 1 : 0;
}

QAccessibleInterface *LabelledComboBoxAccessible::child(int index) const
{
    if (index != 0 || !comboBox()->view())
        return nullptr;
    return QAccessible::queryAccessibleInterface(comboBox()->view());
}

int LabelledComboBoxAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    return child && comboBox()->view() && child->object() == comboBox()->view() ? 0 : -1;
}

QAccessible::State LabelledComboBoxAccessible::state() const
{
    QAccessible::State s = QAccessibleWidget::state();
    s.expandable = true;
    s.expanded = comboBox()->view() && comboBox()->view()->isVisible();
    s.collapsed = !s.expanded;
    return s;
}

QStringList LabelledComboBoxAccessible::actionNames() const
{
    // Its own two actions come first, ahead of those of a plain widget.
    return QStringList{showMenuAction(), pressAction()} + QAccessibleWidget::actionNames();
}

void LabelledComboBoxAccessible::doAction(const QString &actionName)
{
    if (actionName != showMenuAction() && actionName != pressAction()) {
        QAccessibleWidget::doAction(actionName);
        return;
    }
    // Either action toggles the list: a visible list is closed and a hidden one is opened.
    if (comboBox()->view() && comboBox()->view()->isVisible())
        comboBox()->hidePopup();
    else
        comboBox()->showPopup();
}

void LabelledComboBoxAccessible::install()
{
    static const bool installed = [] {
        QAccessible::installFactory(labelledComboBoxFactory);
        return true;
    }();
    Q_UNUSED(installed);
}
