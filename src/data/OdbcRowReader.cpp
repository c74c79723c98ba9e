#include "OdbcRowReader.h"

#include "KeptText.h"

#include <QSqlDriver>
#include <QSqlResult>
#include <QVariant>

#include <OdbcApi.h> // the platform's, chosen by the build

#include <utility>
#include <vector>

namespace {

// Rows a block: the first screen's rows in one call.
constexpr SQLULEN kBlockRows = 40;
// Bytes bound to a column a row: room for what a grid cell shows; a longer
// value is read again whole from its row.
constexpr SQLLEN kBoundBytes = 512;

SQLHANDLE handleOf(const QVariant &v)
{
    if (!v.isValid() || v.metaType() != QMetaType::fromType<SQLHANDLE>())
        return nullptr;
    return *static_cast<const SQLHANDLE *>(v.constData());
}

bool isSqliteDriver(SQLHANDLE connection)
{
    SQLCHAR name[256] = {};
    SQLSMALLINT length = 0;
    if (!connection || !SQL_SUCCEEDED(SQLGetInfo(connection, SQL_DRIVER_NAME, name, sizeof name, &length)))
        return false;
    return QByteArray(reinterpret_cast<const char *>(name)).toLower().contains("sqlite");
}

// Rows a fetch can bring into bound buffers, so that a value longer than its
// buffer can be read again with SQLGetData: a block where the driver gives
// data of a row in a block, one row where it gives data of bound columns
// only (SQLite's), none otherwise.
SQLULEN boundRows(SQLHANDLE connection)
{
    SQLUINTEGER extensions = 0;
    if (!connection
        || !SQL_SUCCEEDED(SQLGetInfo(connection, SQL_GETDATA_EXTENSIONS, &extensions, sizeof extensions, nullptr)))
        return 0;
    const SQLUINTEGER needed = SQL_GD_BOUND | SQL_GD_ANY_ORDER;
    if ((extensions & needed) != needed)
        return 0;
    return extensions & SQL_GD_BLOCK ? kBlockRows : 1;
}

} // namespace

struct OdbcRowReader::Block
{
    struct Column
    {
        std::vector<char> data;
        std::vector<SQLLEN> lengths;
    };
    explicit Block(SQLULEN rows)
        : rows(rows)
        , status(rows)
    {
    }
    SQLULEN rows;
    std::vector<Column> columns;
    std::vector<SQLUSMALLINT> status;
    SQLULEN fetched = 0;
    SQLULEN at = 0;
};

OdbcRowReader::OdbcRowReader() = default;
OdbcRowReader::OdbcRowReader(OdbcRowReader &&) noexcept = default;
OdbcRowReader &OdbcRowReader::operator=(OdbcRowReader &&) noexcept = default;
// The statement may be gone by now (the query released first), so it is not
// touched here; it is not fetched from after its reader.
OdbcRowReader::~OdbcRowReader() = default;

OdbcRowReader::OdbcRowReader(const QSqlQuery &query, const std::vector<int> &columns)
{
    const QSqlResult *result = query.result();
    m_statement = result ? handleOf(result->handle()) : nullptr;
    const QSqlDriver *driver = query.driver();
    const SQLHANDLE connection = driver ? handleOf(driver->handle()) : nullptr;
    m_utf8 = m_statement && isSqliteDriver(connection);
    if (m_statement) {
        if (const SQLULEN rows = boundRows(connection)) {
            m_columns = columns;
            bindBlock(rows, columns);
        }
    }
}

quint64 OdbcRowReader::blockRows() const
{
    return m_block ? quint64(m_block->rows) : 0;
}

void OdbcRowReader::setBlockRows(quint64 rows)
{
    // A driver that reads one row a call (SQLite's) stays at one.
    if (m_block && m_block->rows > 1 && rows > 1)
        m_wantedRows = rows;
}

void OdbcRowReader::bindBlock(quint64 rows, const std::vector<int> &columns)
{
    SQLSMALLINT count = 0;
    if (!SQL_SUCCEEDED(SQLNumResultCols(m_statement, &count)) || count <= 0)
        return;
    auto block = std::make_unique<Block>(SQLULEN(rows));
    block->columns.resize(size_t(count));
    const SQLSMALLINT type = m_utf8 ? SQL_C_CHAR : SQL_C_WCHAR;
    bool ok = SQL_SUCCEEDED(SQLSetStmtAttr(m_statement, SQL_ATTR_ROW_BIND_TYPE,
                                           reinterpret_cast<SQLPOINTER>(SQLULEN(SQL_BIND_BY_COLUMN)), 0))
              && SQLSetStmtAttr(m_statement, SQL_ATTR_ROW_ARRAY_SIZE, reinterpret_cast<SQLPOINTER>(SQLULEN(rows)), 0)
                     == SQL_SUCCESS
              && SQL_SUCCEEDED(SQLSetStmtAttr(m_statement, SQL_ATTR_ROWS_FETCHED_PTR, &block->fetched, 0))
              && SQL_SUCCEEDED(SQLSetStmtAttr(m_statement, SQL_ATTR_ROW_STATUS_PTR, block->status.data(), 0));
    for (const int wanted : columns) {
        if (!ok)
            break;
        if (wanted < 0 || wanted >= count || !block->columns[size_t(wanted)].data.empty())
            continue;
        const SQLUSMALLINT number = SQLUSMALLINT(wanted + 1);
        Block::Column &column = block->columns[size_t(wanted)];
        column.data.resize(size_t(kBoundBytes) * rows);
        column.lengths.resize(rows);
        ok = SQL_SUCCEEDED(SQLBindCol(m_statement, number, type, column.data.data(), kBoundBytes, column.lengths.data()));
    }
    if (ok) {
        m_block = std::move(block);
        return;
    }
    // A driver that takes one row at a time (SQL_SUCCESS_WITH_INFO above is
    // another block size than asked for) is read field by field.
    unbind();
}

void OdbcRowReader::unbind()
{
    // The driver lets go of every buffer before the block that holds them
    // goes: a fetch would write into them.
    SQLFreeStmt(m_statement, SQL_UNBIND);
    SQLSetStmtAttr(m_statement, SQL_ATTR_ROW_ARRAY_SIZE, reinterpret_cast<SQLPOINTER>(SQLULEN(1)), 0);
    SQLSetStmtAttr(m_statement, SQL_ATTR_ROWS_FETCHED_PTR, nullptr, 0);
    SQLSetStmtAttr(m_statement, SQL_ATTR_ROW_STATUS_PTR, nullptr, 0);
    m_block.reset();
}

OdbcRowReader::Step OdbcRowReader::next(QString *error)
{
    if (m_block && m_block->at + 1 < m_block->fetched) {
        ++m_block->at;
    } else {
        if (m_block && m_wantedRows && m_wantedRows != m_block->rows) {
            // Between blocks: the buffers bound anew for the new size.
            const quint64 rows = std::exchange(m_wantedRows, 0);
            unbind();
            // Should the driver refuse the size, the rows are read field by
            // field from here on.
            bindBlock(rows, m_columns);
        }
        if (m_block) {
            m_block->fetched = 0;
            m_block->at = 0;
        }
        const SQLRETURN r = SQLFetch(m_statement);
        if (r == SQL_NO_DATA || (m_block && SQL_SUCCEEDED(r) && m_block->fetched == 0))
            return Step::End;
        if (!SQL_SUCCEEDED(r)) {
            *error = diagnostics();
            return Step::Failed;
        }
    }
    if (m_block && m_block->status[m_block->at] == SQL_ROW_ERROR) {
        *error = diagnostics();
        return Step::Failed;
    }
    return Step::Row;
}

bool OdbcRowReader::text(int column, qsizetype maxBytes, QByteArray *utf8)
{
    utf8->clear();
    const qsizetype unit = m_utf8 ? 1 : qsizetype(sizeof(SQLWCHAR));
    QByteArray raw;
    if (m_block) {
        const Block::Column &bound = m_block->columns[size_t(column)];
        const SQLLEN length = bound.data.empty() ? SQL_NO_TOTAL : bound.lengths[m_block->at];
        if (length == SQL_NULL_DATA)
            return false;
        if (!bound.data.empty() && length != SQL_NO_TOTAL && length <= kBoundBytes - unit) {
            raw = QByteArray::fromRawData(bound.data.data() + qsizetype(m_block->at) * kBoundBytes, length);
        } else {
            // Cut short in its buffer, or not bound: read whole from its row.
            if (m_block->rows > 1
                && !SQL_SUCCEEDED(SQLSetPos(m_statement, SQLSETPOSIROW(m_block->at + 1), SQL_POSITION, SQL_LOCK_NO_CHANGE)))
                return false;
            if (!readWhole(column, &raw))
                return false;
        }
    } else if (!readWhole(column, &raw)) {
        return false;
    }
    *utf8 = m_utf8 ? QByteArray(raw.constData(), raw.size())
                   : QStringView(reinterpret_cast<const char16_t *>(raw.constData()), raw.size() / unit).toUtf8();
    KeptText::trimUtf8(utf8, maxBytes);
    return true;
}

bool OdbcRowReader::readWhole(int column, QByteArray *raw)
{
    const SQLUSMALLINT number = SQLUSMALLINT(column + 1);
    const SQLSMALLINT type = m_utf8 ? SQL_C_CHAR : SQL_C_WCHAR;
    const qsizetype unit = m_utf8 ? 1 : qsizetype(sizeof(SQLWCHAR));
    alignas(SQLWCHAR) char buffer[1024];
    // A longer text fills the buffer less its terminating zero, and the next
    // call goes on from there; the call after the last part has no data.
    for (;;) {
        SQLLEN indicator = 0;
        const SQLRETURN r = SQLGetData(m_statement, number, type, buffer, sizeof buffer, &indicator);
        if (r == SQL_NO_DATA)
            break;
        if (!SQL_SUCCEEDED(r) || indicator == SQL_NULL_DATA)
            return false;
        const qsizetype full = qsizetype(sizeof buffer) - unit;
        const qsizetype got = indicator == SQL_NO_TOTAL || indicator > full ? full : qsizetype(indicator);
        raw->append(buffer, got);
        if (r == SQL_SUCCESS)
            break;
    }
    return true;
}

QString OdbcRowReader::diagnostics() const
{
    QString text;
    SQLCHAR state[SQL_SQLSTATE_SIZE + 1];
    SQLCHAR message[SQL_MAX_MESSAGE_LENGTH];
    SQLINTEGER native = 0;
    SQLSMALLINT length = 0;
    for (SQLSMALLINT i = 1; i <= 4; ++i) {
        if (!SQL_SUCCEEDED(SQLGetDiagRec(SQL_HANDLE_STMT, m_statement, i, state, &native, message, sizeof message, &length)))
            break;
        if (!text.isEmpty())
            text += QLatin1Char(' ');
        text += QString::fromUtf8(reinterpret_cast<const char *>(message));
    }
    return text;
}
