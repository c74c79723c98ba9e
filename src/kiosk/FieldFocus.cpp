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

void FieldFocus::SetOneFocus()
{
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
