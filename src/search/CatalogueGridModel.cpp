#include "CatalogueGridModel.h"

#include "DisplayFormats.h"
#include "data/LibConnection.h"
#include "data/OpacError.h"

#include <QSqlError>
#include <QSqlRecord>

CatalogueGridModel::CatalogueGridModel(QList<Column> columns, QObject *parent)
    : QSqlQueryModel(parent)
    , m_columns(std::move(columns))
{
}

void CatalogueGridModel::open(LibConnection &connection, const QStringList &lines)
{
    close();
    // Scrollable on purpose: QODBC then asks for a static cursor, which SQL
    // Server serves as a server cursor. The grid reads 256 rows at a time and
    // leaves the rest on the server while the detail statements run on the
    // same connection; a forward-only default result set with unread rows
    // would make the server refuse them ("connection is busy with results for
    // another command") under FreeTDS and Microsoft's driver alike. PostgreSQL's
    // driver reads the whole result at once and SQLite steps each statement on
    // its own, so neither has that limit.
    setQuery(connection.exec(lines, false));
    // A driver that could not give a scrollable cursor hands back a
    // forward-only result, which the model refuses with an error of its own.
    if (lastError().isValid())
        throw OpacError(lastError().text());
}

void CatalogueGridModel::close()
{
    clear();
}

bool CatalogueGridModel::isOpen() const
{
    return query().isActive();
}

QVariant CatalogueGridModel::value(int row, const QString &field) const
{
    if (row < 0 || row >= rowCount())
        return {};
    const int column = record().indexOf(field);
    if (column < 0)
        return {};
    // index() would refuse a column the grid does not show, so the index into
    // the statement's columns is made directly.
    return QSqlQueryModel::data(createIndex(row, column), Qt::DisplayRole);
}

int CatalogueGridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant CatalogueGridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.column() >= m_columns.size())
        return {};
    const Column &column = m_columns.at(index.column());
    switch (role) {
    case Qt::DisplayRole: {
        const QVariant v = value(index.row(), column.field);
        switch (column.format) {
        case Format::Text:
            return DisplayFormats::text(v);
        case Format::Grouped0:
            return DisplayFormats::groupedNumber(v, 0);
        case Format::Grouped2:
            return DisplayFormats::groupedNumber(v, 2);
        case Format::Date:
            return DisplayFormats::date(v, QStringLiteral("yyyy-MM-dd"));
        }
        return {};
    }
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(column.cellAlignment);
    default:
        return {};
    }
}

QVariant CatalogueGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= m_columns.size())
        return QSqlQueryModel::headerData(section, orientation, role);
    const Column &column = m_columns.at(section);
    if (role == Qt::DisplayRole)
        return column.heading;
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(column.headingAlignment);
    return {};
}
