/*
 * Picks Enter's action from the focused control's type and returns true whenever it acted.
 */
#include "EnterKey.h"

#include "FunctionKeys.h"
#include "StartPanel.h"

#include <QPushButton>
#include <QTableView>

bool EnterKey::act(QWidget *control)
{
    if (auto *grid = qobject_cast<QTableView *>(control)) {
        const QAbstractItemModel *model = grid->model();
        // An empty grid, or one with no model, still swallows the key.
        if (!model || model->rowCount() == 0)
            return true;
        const QModelIndex current = grid->currentIndex();
        // With no current cell, Enter starts from row 0 and column 0.
        const int row = current.isValid() ? current.row() : 0;
        const int column = FunctionKeys::nextGridColumn(current.isValid() ? current.column() : 0, model->columnCount());
        grid->setCurrentIndex(model->index(row, column));
        return true;
    }
    if (qobject_cast<QPushButton *>(control) || qobject_cast<PanelTarget *>(control)) {
        static_cast<QAbstractButton *>(control)->click();
        return true;
    }
    return false;
}
