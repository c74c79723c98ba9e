#pragma once

#include "CatalogueGridModel.h"

// qrTiaoMa: the copies of the current record, as the copies grid shows them.
class CopiesModel : public CatalogueGridModel
{
    Q_OBJECT

public:
    static constexpr int kStatusColumn = 3;

    explicit CopiesModel(QObject *parent = nullptr);

    // The status column shows the stored code with its meaning in words.
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
};
