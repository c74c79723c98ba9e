/*
 * Holds at most one database row, read once into a QSqlRecord. open runs the statement, reads its
 * first row and swaps it in under a single reset, and close empties it the same way. text formats
 * named fields for the detail page, while data serves the raw values by column.
 */
#include "FullRecordModel.h"

#include "DisplayFormats.h"
#include "data/LibConnection.h"

#include <QSqlQuery>

FullRecordModel::FullRecordModel(QObject *parent)
    : QAbstractTableModel(parent)
{
    setObjectName(QStringLiteral("qrBianMa"));
}

void FullRecordModel::open(LibConnection &connection, const QStringList &lines)
{
    QSqlRecord record;
    bool found = false;
    try {
        QSqlQuery query = connection.exec(lines, true);
        found = connection.nextRow(query);
        record = query.record();
    } catch (...) {
        close();
        throw;
    }
    // One reset for the new record: the detail page redraws once.
    beginResetModel();
    m_record = std::move(record);
    // The statement's field names are kept even when no row came back, so columnCount still counts
    // them; only m_hasRecord says whether there are values.
    m_hasRecord = found;
    endResetModel();
}

void FullRecordModel::close()
{
    beginResetModel();
    m_record = QSqlRecord();
    m_hasRecord = false;
    endResetModel();
}

QString FullRecordModel::text(const QString &field) const
{
    if (!m_hasRecord)
        return {};
    const int column = m_record.indexOf(field);
    if (column < 0)
        return {};
    const QVariant value = m_record.value(column);
    if (field == QLatin1String("bm_number") || field == QLatin1String("bm_price"))
        return DisplayFormats::plainNumber(value);
    if (field == QLatin1String("bm_date"))
        return DisplayFormats::date(value, m_dateFormat);
    return DisplayFormats::text(value);
}

int FullRecordModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() || !m_hasRecord ? 0 : 1;
}

int FullRecordModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_record.count();
}

QVariant FullRecordModel::data(const QModelIndex &index, int role) const
{
    if (role != Qt::DisplayRole || !checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    return m_record.value(index.column());
}
