#include "CatalogueGridModel.h"

#include "DisplayFormats.h"
#include "data/DriverError.h"
#include "data/KeptText.h"
#include "data/LibConnection.h"
#include "data/OpacError.h"

#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlRecord>
#include <QThreadPool>
#include <QTimer>

#include <algorithm>
#include <utility>

namespace {

// A slot's length in two bytes, low byte first; a null field has no text
// after it.
constexpr quint16 kNull = 0xFFFF;

void appendLength(QByteArray &row, quint16 length)
{
    row += char(length & 0xFF);
    row += char(length >> 8);
}

// A field's text as a row keeps it, read through a driver other than ODBC:
// kept as the ODBC reader keeps it, so that the two ways agree on blanks and
// on where an over-long value is cut.
QByteArray keptText(const QString &text)
{
    QByteArray utf8 = text.toUtf8();
    KeptText::trimUtf8(&utf8, kNull - 1);
    return utf8;
}

quint16 lengthAt(const QByteArray &row, qsizetype at)
{
    return quint16(uchar(row.at(at)) | (uchar(row.at(at + 1)) << 8));
}

} // namespace

CatalogueGridModel::CatalogueGridModel(QList<Column> columns, QObject *parent, QStringList keptFields)
    : QAbstractTableModel(parent)
    , m_columns(std::move(columns))
{
    for (const Column &column : m_columns)
        m_fields << column.field;
    m_fields << keptFields;
    m_walkTimer = new QTimer(this);
    m_walkTimer->setSingleShot(true);
    connect(m_walkTimer, &QTimer::timeout, this, &CatalogueGridModel::walkSlice);
}

void CatalogueGridModel::open(LibConnection &connection, const QStringList &lines)
{
    // The rows on show stay until the new ones replace them, in one reset:
    // a grid emptied first and filled after is laid out and painted twice.
    QSqlQuery query;
    try {
        query = connection.exec(lines, true);
    } catch (...) {
        close();
        throw;
    }
    open(std::move(query));
    fetchAll();
    // Read to the end: the statement is done and leaves the connection free.
    m_query = QSqlQuery();
}

void CatalogueGridModel::open(QSqlQuery query)
{
    endWalk();
    beginResetModel();
    releaseRows();
    m_query = std::move(query);
    const QSqlRecord record = m_query.record();
    m_source.clear();
    for (const QString &field : std::as_const(m_fields))
        m_source.push_back(record.indexOf(field));
    m_reader = OdbcRowReader(m_query, m_source);
    m_firstBlockRows = m_reader.blockRows();
    m_readOrder.resize(m_source.size());
    for (size_t slot = 0; slot < m_source.size(); ++slot)
        m_readOrder[slot] = int(slot);
    std::sort(m_readOrder.begin(), m_readOrder.end(), [this](int a, int b) { return m_source[a] < m_source[b]; });
    m_open = true;
    QString error;
    const bool ok = read(qMin(kFirstRows, m_batchRows), &error);
    endResetModel();
    if (!ok) {
        close();
        throw OpacError(error);
    }
}

void CatalogueGridModel::close()
{
    if (!m_open && m_rows.empty())
        return;
    endWalk();
    beginResetModel();
    releaseRows();
    endResetModel();
}

void CatalogueGridModel::releaseRows()
{
    m_reader = OdbcRowReader();
    m_query = QSqlQuery();
    m_open = false;
    // A large result holds many small strings; handing them back takes a
    // while that the next search need not wait for.
    if (m_rows.size() > 1024)
        QThreadPool::globalInstance()->start([rows = std::move(m_rows)]() mutable { rows.clear(); });
    m_rows = {};
}

bool CatalogueGridModel::read(int limit, QString *error)
{
    if (!m_query.isActive())
        return true;
    std::vector<QByteArray> texts(m_source.size());
    std::vector<bool> nulls(m_source.size());
    for (int n = 0; limit < 0 || n < limit; ++n) {
        qsizetype length = 0;
        if (m_reader.isValid()) {
            // Straight from the driver, the fields in column order.
            QString failure;
            const OdbcRowReader::Step step = m_reader.next(&failure);
            if (step != OdbcRowReader::Step::Row) {
                const QString statement = m_query.lastQuery();
                m_query = QSqlQuery();
                m_reader = OdbcRowReader();
                if (step == OdbcRowReader::Step::End)
                    return true;
                // The driver may quote the statement, the reader's typed text in it.
                *error = DriverError::withoutStatement(failure, statement).trimmed();
                return false;
            }
            for (int slot : m_readOrder) {
                const int column = m_source[slot];
                nulls[slot] = column < 0 || !m_reader.text(column, kNull - 1, &texts[slot]);
                if (nulls[slot])
                    texts[slot].clear();
                length += 2 + texts[slot].size();
            }
        } else {
            if (!m_query.next()) {
                const QSqlError e = m_query.lastError();
                const QString statement = m_query.lastQuery();
                m_query = QSqlQuery();
                if (e.isValid()) {
                    *error = LibConnection::errorText(e, statement);
                    return false;
                }
                return true;
            }
            for (int slot : m_readOrder) {
                const int column = m_source[slot];
                const QVariant v = column < 0 ? QVariant() : m_query.value(column);
                nulls[slot] = v.isNull();
                texts[slot] = nulls[slot] ? QByteArray() : keptText(v.toString());
                length += 2 + texts[slot].size();
            }
        }
        QByteArray row;
        row.reserve(length);
        for (size_t slot = 0; slot < texts.size(); ++slot) {
            appendLength(row, nulls[slot] ? kNull : quint16(texts[slot].size()));
            row += texts[slot];
        }
        m_rows.push_back(std::move(row));
    }
    return true;
}

void CatalogueGridModel::fetchAll()
{
    const bool held = std::exchange(m_batchesHeld, false);
    while (canFetchMore())
        fetchMore();
    m_batchesHeld = held;
}

bool CatalogueGridModel::canFetchMore(const QModelIndex &parent) const
{
    return !parent.isValid() && !m_batchesHeld && m_query.isActive();
}

void CatalogueGridModel::fetchMore(const QModelIndex &parent)
{
    if (!canFetchMore(parent))
        return;
    const int first = int(m_rows.size());
    QString error;
    const bool ok = read(m_batchRows, &error);
    announceFrom(first);
    if (!ok)
        emit readFailed(error);
}

void CatalogueGridModel::announceFrom(int first)
{
    // Rows are read first and announced after, since how many come is known
    // only then; the view sees them as one insertion.
    const int last = int(m_rows.size()) - 1;
    if (last >= first) {
        beginInsertRows({}, first, last);
        endInsertRows();
    }
}

void CatalogueGridModel::walkToEnd()
{
    if (m_walking || allRead())
        return;
    m_walking = true;
    m_reader.setBlockRows(quint64(m_walkBlockRows));
    emit walkStarted();
    m_walkTimer->start(0);
}

void CatalogueGridModel::stopWalk()
{
    endWalk();
}

void CatalogueGridModel::endWalk()
{
    m_walkTimer->stop();
    // A walk stopped half-way: the grid's later batches go back to the
    // first screen's round trips.
    if (m_walking && m_reader.isValid())
        m_reader.setBlockRows(m_firstBlockRows);
    if (std::exchange(m_walking, false))
        emit walkEnded();
}

void CatalogueGridModel::walkSlice()
{
    const int first = int(m_rows.size());
    QElapsedTimer slice;
    slice.start();
    QString error;
    bool ok = true;
    // Small reads, so a slice ends soon after its time is up.
    do
        ok = read(64, &error);
    while (ok && !allRead() && slice.elapsed() < m_walkSliceMs);
    announceFrom(first);
    if (!ok)
        emit readFailed(error);
    if (m_walking && !allRead())
        m_walkTimer->start(0);
    else
        endWalk();
}

QVariant CatalogueGridModel::field(int row, int slot) const
{
    if (row < 0 || row >= int(m_rows.size()) || slot < 0)
        return {};
    const QByteArray &packed = m_rows[size_t(row)];
    qsizetype at = 0;
    for (int s = 0; s < slot; ++s) {
        const quint16 length = lengthAt(packed, at);
        at += 2 + (length == kNull ? 0 : length);
    }
    const quint16 length = lengthAt(packed, at);
    if (length == kNull)
        return QVariant(QMetaType::fromType<QString>());
    return QString::fromUtf8(packed.constData() + at + 2, length);
}

QVariant CatalogueGridModel::value(int row, const QString &field) const
{
    return this->field(row, int(m_fields.indexOf(field)));
}

int CatalogueGridModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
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
        const QVariant v = field(index.row(), index.column());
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
    case Qt::AccessibleTextRole: {
        // A screen reader reads a whole row as the reader moves up and down;
        // each value comes with its column's name, an empty one not at all.
        const QString shown = data(index, Qt::DisplayRole).toString();
        if (shown.isEmpty())
            return {};
        return column.heading + QLatin1Char(' ') + shown;
    }
    default:
        return {};
    }
}

QVariant CatalogueGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= m_columns.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    const Column &column = m_columns.at(section);
    if (role == Qt::DisplayRole)
        return column.heading;
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(column.headingAlignment);
    return {};
}
