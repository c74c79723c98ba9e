#pragma once

#include "CatalogueGridModel.h"

#include <optional>

// qrMain: the search result, as the result grid shows it.
class StreamConnection;

class SearchResultModel : public CatalogueGridModel
{
    Q_OBJECT

public:
    explicit SearchResultModel(QObject *parent = nullptr);

    using CatalogueGridModel::open;
    // Runs the search on the result's own session and shows its first screen;
    // the rest is read as the grid asks for it. Throws OpacError.
    void open(StreamConnection &connection, const QStringList &lines);

    // The record key of a row; none past the end or when the key is null.
    std::optional<qint64> codeAt(int row) const;
};
