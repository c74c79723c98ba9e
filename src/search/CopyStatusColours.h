#pragma once

#include <QIdentityProxyModel>

// The copies as the grid shows them, with a swatch of the status colour
// beside the status words, so a reader tells the statuses apart at a glance.
class CopyStatusColours : public QIdentityProxyModel
{
    Q_OBJECT

public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
};
