#include "LabelledComboBox.h"

#include "LabelledComboBoxAccessible.h"

#include <QAbstractItemView>
#include <QItemSelectionModel>

LabelledComboBox::LabelledComboBox(QWidget *parent)
    : QComboBox(parent)
{
    LabelledComboBoxAccessible::install();
    // The line shown is the list's selected item even while the list is
    // closed: that is where a screen reader finds the value of a combo box
    // whose name is its label. Selected, not current: the current item of a
    // list reads as focused.
    connect(this, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (QItemSelectionModel *selection = view()->selectionModel())
            selection->select(model()->index(index, modelColumn(), rootModelIndex()), QItemSelectionModel::ClearAndSelect);
    });
}
