/*
 * Defines the search result grid: fifteen shown columns plus the hidden bm_code key, read in
 * batches of StreamConnection's size. open runs a search on a stream session, and codeAt turns a
 * row back into its record key.
 */
#include "SearchResultModel.h"

#include "data/StreamConnection.h"

namespace {

// Each entry gives a field and its heading; the entries that say more also give a display format
// and alignments, and the other entries leave those to the model's defaults.
QList<CatalogueGridModel::Column> resultColumns()
{
    using F = CatalogueGridModel::Format;
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    return {
        {QStringLiteral("bm_bookno"), QStringLiteral("索书号")},
        {QStringLiteral("bm_name"), QStringLiteral("正题名")},
        {QStringLiteral("bm_namefu"), QStringLiteral("副题名")},
        {QStringLiteral("bm_author"), QStringLiteral("责任者")},
        {QStringLiteral("bm_publish"), QStringLiteral("出版社")},
        {QStringLiteral("bm_pdate"), QStringLiteral("出版日期")},
        {QStringLiteral("bm_paddress"), QStringLiteral("出版地")},
        {QStringLiteral("bm_number"), QStringLiteral("册数"), F::Grouped0, right},
        {QStringLiteral("bm_pages"), QStringLiteral("页数")},
        {QStringLiteral("bm_price"), QStringLiteral("价格"), F::Grouped2, right},
        {QStringLiteral("bm_bookid"), QStringLiteral("标准书号"), F::Text, right, right},
        {QStringLiteral("bm_isbn"), QStringLiteral("(ISBN)"), F::Text, left, left},
        {QStringLiteral("bm_serious"), QStringLiteral("丛编题名")},
        {QStringLiteral("bm_user"), QStringLiteral("编目员")},
        {QStringLiteral("bm_date"), QStringLiteral("编目日期"), F::Date},
    };
}

} // namespace

SearchResultModel::SearchResultModel(QObject *parent)
    // The key is not shown, but every row keeps it for the detail reload.
    : CatalogueGridModel(resultColumns(), parent, {QStringLiteral("bm_code")})
{
    setObjectName(QStringLiteral("qrMain"));
    // The grid reads StreamConnection::kBatchRows rows at a time.
    setBatchRows(StreamConnection::kBatchRows);
}

void SearchResultModel::open(StreamConnection &connection, const QStringList &lines)
{
    // The previous result lets go of the session before the next one runs.
    close();
    CatalogueGridModel::open(connection.exec(lines));
}

// Returns no key for an invalid or null value, or for one that does not convert to a whole number:
// "abc" gives nullopt, and "42" gives 42.
std::optional<qint64> SearchResultModel::codeAt(int row) const
{
    const QVariant code = value(row, QStringLiteral("bm_code"));
    if (!code.isValid() || code.isNull())
        return std::nullopt;
    bool ok = false;
    const qint64 n = code.toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return n;
}
