#pragma once

#include <array>

class QLineEdit;
class QWidget;

// Which of the window's nine fields the reader or operator was in last, so a
// button that took the caret can give it back. The window inherits it, as it
// inherits its controls, so the bookkeeping keeps its names on the window.
class FieldFocus
{
public:
    using Fields = std::array<QLineEdit *, 9>;

    // The search field that last lost the focus (1 to 9), 0 for none.
    int LastEditNo = 0;

    // The fields in the order of their numbers, once the window has made them.
    void setFields(const Fields &fields);
    // Field 1 to 9 by its LastEditNo, or none.
    QLineEdit *editByNumber(int number) const;
    // The caret back into the field the reader was in last: the field that
    // has it now (a function key leaves it there), or else the one that last
    // lost it, where that field can take it.
    void SetOneFocus();
    // Makes the field that has the focus now, if any, the last field.
    void noteFocusedField();

    static bool canTakeFocus(const QWidget *widget);

private:
    Fields m_fields{};
};
