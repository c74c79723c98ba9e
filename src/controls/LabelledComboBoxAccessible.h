#pragma once

#include <QAccessibleWidget>

class QComboBox;

// The accessible side of LabelledComboBox: a combo box named by its label,
// valued by its current line, with its list as its one child and the actions
// that open and close the list.
class LabelledComboBoxAccessible : public QAccessibleWidget
{
public:
    explicit LabelledComboBoxAccessible(QComboBox *box);

    QString text(QAccessible::Text t) const override;
    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QAccessible::State state() const override;
    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;

    // Registers the factory with Qt's accessibility; safe to call repeatedly.
    static void install();

private:
    QComboBox *comboBox() const;
};
