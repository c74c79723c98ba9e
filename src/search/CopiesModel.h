#pragma once

#include "CatalogueGridModel.h"

// qrTiaoMa: the copies of the current record, as the copies grid shows them.
class CopiesModel : public CatalogueGridModel
{
    Q_OBJECT

public:
    explicit CopiesModel(QObject *parent = nullptr);
};
