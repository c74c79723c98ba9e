#pragma once

#include <QAccessibleWidget>

// Makes every widget of class T known to a screen reader in `role`, with what
// Qt tells of any widget besides; installed once, at the first call.
namespace AccessibleRole {

template<typename T, QAccessible::Role role>
void install()
{
    static const bool installed = [] {
        QAccessible::installFactory([](const QString &, QObject *object) -> QAccessibleInterface * {
            if (auto *widget = qobject_cast<T *>(object))
                return new QAccessibleWidget(widget, role);
            return nullptr;
        });
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace AccessibleRole
