#include "OdbcRowReader.h"

#include <QSqlDriver>
#include <QSqlResult>
#include <QVariant>

#ifdef Q_OS_WIN
#include <qt_windows.h> // the ODBC headers there build on the Windows types
#endif
#include <sql.h>
#include <sqlext.h>

namespace {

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

// Drops trailing blanks, and cuts to `maxBytes` at the start of a character.
void trimUtf8(QByteArray *utf8, qsizetype maxBytes)
{
    qsizetype end = utf8->size();
    while (end > 0 && utf8->at(end - 1) == ' ')
        --end;
    if (end > maxBytes) {
        end = maxBytes;
        while (end > 0 && (uchar(utf8->at(end)) & 0xC0) == 0x80)
            --end;
    }
    utf8->truncate(end);
}

} // namespace

OdbcRowReader::OdbcRowReader(const QSqlQuery &query)
{
    const QSqlResult *result = query.result();
    m_statement = result ? handleOf(result->handle()) : nullptr;
    const QSqlDriver *driver = query.driver();
    m_utf8 = m_statement && driver && isSqliteDriver(handleOf(driver->handle()));
}

OdbcRowReader::Step OdbcRowReader::next(QString *error)
{
    const SQLRETURN r = SQLFetch(m_statement);
    if (r == SQL_NO_DATA)
        return Step::End;
    if (SQL_SUCCEEDED(r))
        return Step::Row;
    *error = diagnostics();
    return Step::Failed;
}

bool OdbcRowReader::text(int column, qsizetype maxBytes, QByteArray *utf8)
{
    utf8->clear();
    const SQLUSMALLINT number = SQLUSMALLINT(column + 1);
    const SQLSMALLINT type = m_utf8 ? SQL_C_CHAR : SQL_C_WCHAR;
    const qsizetype unit = m_utf8 ? 1 : qsizetype(sizeof(SQLWCHAR));
    alignas(SQLWCHAR) char buffer[1024];
    QByteArray raw;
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
        raw.append(buffer, got);
        if (r == SQL_SUCCESS)
            break;
    }
    *utf8 = m_utf8 ? raw
                   : QStringView(reinterpret_cast<const char16_t *>(raw.constData()), raw.size() / unit).toUtf8();
    trimUtf8(utf8, maxBytes);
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
