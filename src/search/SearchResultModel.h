#pragma once

#include "CatalogueGridModel.h"

#include <optional>

// qrMain: the search result, as the result grid shows it.
class SearchResultModel : public CatalogueGridModel
{
    Q_OBJECT

public:
    explicit SearchResultModel(QObject *parent = nullptr);

    // The record key of a row; none past the end or when the key is null.
    std::optional<qint64> codeAt(int row) const;
};
