#include "LabelledComboBox.h"

#include "LabelledComboBoxAccessible.h"

LabelledComboBox::LabelledComboBox(QWidget *parent)
    : QComboBox(parent)
{
    LabelledComboBoxAccessible::install();
}
