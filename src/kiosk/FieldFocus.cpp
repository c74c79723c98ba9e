#include "FieldFocus.h"

#include <QLineEdit>

void FieldFocus::setFields(const Fields &fields)
{
    m_fields = fields;
}

QLineEdit *FieldFocus::editByNumber(int number) const
{
    return number >= 1 && number <= int(m_fields.size()) ? m_fields[size_t(number - 1)] : nullptr;
}

void FieldFocus::noteFocusedField()
{
    // A function key acts while the caret stays in the field, which has not
    // lost the focus and so is not yet the field that last lost it.
    for (size_t i = 0; i < m_fields.size(); ++i) {
        if (m_fields[i] && m_fields[i]->hasFocus()) {
            LastEditNo = int(i) + 1;
            return;
        }
    }
}

void FieldFocus::SetOneFocus()
{
    noteFocusedField();
    // A field on a page or box that is not showing cannot take the caret; Qt
    // would still make it the focus widget and send it the keys, so the focus
    // stays where it is.
    QLineEdit *field = editByNumber(LastEditNo);
    if (field && canTakeFocus(field))
        field->setFocus();
}

bool FieldFocus::canTakeFocus(const QWidget *widget)
{
    return widget->isVisible() && widget->isEnabled();
}
