#include "LibConnection.h"

#include "DriverError.h"
#include "OdbcDataSource.h"
#include "OpacError.h"
#include "StationLog.h"
#include "unTools.h"

#include <QSqlDriver>
#include <QSqlError>
#include <QSqlResult>
#include <QVariant>

#include <algorithm>
#include <limits>

#include <OdbcApi.h> // the platform's, chosen by the build

namespace {

SQLHANDLE connectionHandle(const QSqlDatabase &db)
{
    if (!db.driver())
        return nullptr;
    // QODBC hands out the connection handle (an SQLHDBC, that is a void*).
    const QVariant v = db.driver()->handle();
    if (!v.isValid() || v.metaType() != QMetaType::fromType<SQLHANDLE>())
        return nullptr;
    return *static_cast<const SQLHANDLE *>(v.constData());
}

// The SQLSTATEs of a failed statement, from its handle: Qt's error carries
// only the driver's native error number.
QStringList sqlStates(const QSqlQuery &query)
{
    QStringList states;
    const QSqlResult *result = query.result();
    const QVariant v = result ? result->handle() : QVariant();
    if (!v.isValid() || v.metaType() != QMetaType::fromType<SQLHANDLE>())
        return states;
    SQLHANDLE hstmt = *static_cast<const SQLHANDLE *>(v.constData());
    SQLCHAR state[SQL_SQLSTATE_SIZE + 1];
    SQLINTEGER native = 0;
    SQLSMALLINT length = 0;
    for (SQLSMALLINT i = 1; hstmt && i <= 8; ++i) {
        if (!SQL_SUCCEEDED(SQLGetDiagRec(SQL_HANDLE_STMT, hstmt, i, state, &native, nullptr, 0, &length)))
            break;
        states << QString::fromLatin1(reinterpret_cast<const char *>(state), SQL_SQLSTATE_SIZE);
    }
    return states;
}

bool hasState(const QStringList &states, const QStringList &prefixes)
{
    for (const QString &state : states) {
        for (const QString &prefix : prefixes) {
            if (state.startsWith(prefix))
                return true;
        }
    }
    return false;
}

// ODBC's time-out states, and PostgreSQL's for a statement it cancelled.
bool timedOut(const QStringList &states)
{
    return hasState(states, {QStringLiteral("HYT00"), QStringLiteral("HYT01"), QStringLiteral("57014")});
}

// A login value as the ODBC connection-string grammar carries it: in braces,
// every "}" doubled, when a ";" or a brace in it would otherwise end the value
// or open a braced one. Other values stay bare: psqlODBC keeps the braces of
// a braced user name as part of the name.
QString odbcValue(const QString &value)
{
    if (!value.contains(QLatin1Char(';')) && !value.contains(QLatin1Char('{')) && !value.contains(QLatin1Char('}')))
        return value;
    QString inner = value;
    inner.replace(QLatin1Char('}'), QLatin1String("}}"));
    return QLatin1Char('{') + inner + QLatin1Char('}');
}

void runSetting(const QSqlDatabase &db, const QString &statement)
{
    QSqlQuery query(db);
    if (!query.exec(statement))
        throw OpacError(QStringLiteral("%1: %2").arg(statement, LibConnection::errorText(query.lastError())),
                        OpacError::Cause::NoConnection);
}

} // namespace

QString LibConnection::errorText(const QSqlError &error, const QString &statement)
{
    QString text = error.driverText();
    const QString db = error.databaseText();
    if (!db.isEmpty() && !text.contains(db))
        text = text.isEmpty() ? db : text + QLatin1Char(' ') + db;
    return DriverError::withoutStatement(text, statement).trimmed();
}

QString LibConnection::driverText(const QSqlError &error, const QString &statement)
{
    const QString own = error.databaseText().isEmpty() ? error.driverText() : error.databaseText();
    return DriverError::withoutStatement(own, statement).trimmed();
}

LibConnection::LibConnection()
    : m_name(kConnectionName)
{
}

LibConnection::LibConnection(const QString &connectionName)
    : m_name(connectionName)
{
}

LibConnection::~LibConnection()
{
    close();
    QSqlDatabase::removeDatabase(m_name);
}

QSqlDatabase LibConnection::database() const
{
    return QSqlDatabase::database(m_name, false);
}

void LibConnection::open(const ConnectionParams &params, Access access)
{
    m_params = params;
    m_access = access;
    m_driverOptions.clear();
    connectSession();
}

void LibConnection::openBeside(const LibConnection &station, const QString &driverOptions)
{
    m_params = station.m_params;
    m_access = Access::ReadOnly;
    m_driverOptions = station.m_driverOptions;
    if (!driverOptions.isEmpty())
        m_driverOptions += (m_driverOptions.isEmpty() ? QString() : QStringLiteral(";")) + driverOptions;
    connectSession();
}

void LibConnection::connectSession()
{
    if (unTools::trimBlanks(m_params.alias).isEmpty()) {
        close();
        throw OpacError(QStringLiteral("没有设置ODBC数据源名称（ODBCNAME）"), OpacError::Cause::NoConnection);
    }
    // The SQLite driver already waits for a locked file while it connects,
    // so its busy wait goes with the first connect when the data source
    // names that driver.
    if (OdbcDataSource::value(m_params.alias, QStringLiteral("Driver"))
            .contains(QLatin1String("sqlite"), Qt::CaseInsensitive))
        addSqliteBusyWait();
    connectDriver();
    detectDialect();
    // Connect keywords, and the server is known only once connected.
    bool again = false;
    if (m_dialect.kind() == Dialect::Kind::PostgreSql) {
        // psqlODBC's own read-only mode refuses every statement but SELECT, so
        // no statement can switch the session back to writing.
        if (m_access == Access::ReadOnly && addDriverOption(QStringLiteral("ReadOnly"), QStringLiteral("1")))
            again = true;
        // A server whose link is gone (a branch's line cut, its machine off)
        // never answers, and the station would wait on the socket until the
        // system gives up, a quarter of an hour later: the query time-out is
        // the server's to enforce. Probes on an idle link, and a limit on how
        // long sent data may go unacknowledged, end such a session within
        // seconds, and the reopen goes to the next server the data source
        // lists. A data source that passes libpq options of its own keeps them.
        if (!OdbcDataSource::setsKeyword(m_params.alias, QStringLiteral("pqopt"))
            && addDriverOption(QStringLiteral("pqopt"), QStringLiteral("{%1}").arg(QLatin1String(kPostgresLinkOptions))))
            again = true;
    } else if (m_dialect.kind() == Dialect::Kind::Sqlite && addSqliteBusyWait()) {
        again = true;
    }
    if (again)
        connectDriver();
    try {
        setUpSession();
    } catch (...) {
        close();
        throw;
    }
}

bool LibConnection::addDriverOption(const QString &keyword, const QString &value)
{
    const QString option = keyword + QLatin1Char('=');
    for (const QString &set : m_driverOptions.split(QLatin1Char(';'))) {
        if (set.startsWith(option, Qt::CaseInsensitive))
            return false;
    }
    m_driverOptions += (m_driverOptions.isEmpty() ? QString() : QStringLiteral(";")) + option + value;
    return true;
}

bool LibConnection::addSqliteBusyWait()
{
    // Without it the driver waits its own time (a minute and more) for a
    // file that another program holds locked, and the station stands still
    // meanwhile. Its busy wait is how long a statement there may take, so it
    // follows the query time-out, unless the data source sets one itself. No
    // time-out (0) leaves the driver's own.
    if (m_params.queryTimeoutSeconds <= 0 || OdbcDataSource::setsKeyword(m_params.alias, QStringLiteral("Timeout")))
        return false;
    const qint64 ms = std::min<qint64>(qint64(m_params.queryTimeoutSeconds) * 1000, std::numeric_limits<int>::max());
    return addDriverOption(QStringLiteral("Timeout"), QString::number(ms));
}

void LibConnection::connectDriver()
{
    QSqlDatabase db = QSqlDatabase::contains(m_name) ? QSqlDatabase::database(m_name, false)
                                                     : QSqlDatabase::addDatabase(QStringLiteral("QODBC"), m_name);
    if (!db.isValid())
        throw OpacError(QStringLiteral("The ODBC database driver is not available."), OpacError::Cause::NoConnection);
    if (db.isOpen())
        db.close();
    // Qt puts the name first ("DSN=" before a plain data source name), so
    // keywords appended to it reach the driver in every form of the alias.
    db.setDatabaseName(m_driverOptions.isEmpty() ? m_params.alias : m_params.alias + QLatin1Char(';') + m_driverOptions);
    db.setUserName(odbcValue(m_params.userName()));
    db.setPassword(odbcValue(m_params.password()));
    db.setConnectOptions(
        QStringLiteral("SQL_ATTR_LOGIN_TIMEOUT=%1").arg(kLoginTimeoutSeconds)
        + (m_access == Access::ReadOnly ? QStringLiteral(";SQL_ATTR_ACCESS_MODE=SQL_MODE_READ_ONLY") : QString()));
    if (!db.open())
        throw OpacError(errorText(db.lastError()), OpacError::Cause::NoConnection,
                        DriverError::logText(QStringList(), driverText(db.lastError())));
}

void LibConnection::setUpSession()
{
    const QSqlDatabase db = database();
    // Set on the connection, the time-out is the default of every statement
    // made on it; a driver without time-outs refuses it, which is no reason
    // to refuse the connection. psqlODBC carries it out by setting the
    // server's statement_timeout before every statement and back after it,
    // two round trips a statement: there the server's own setting is made
    // once for the session instead, and cancels alike (SQLSTATE 57014).
    SQLHANDLE hdbc = connectionHandle(db);
    if (hdbc && m_dialect.kind() != Dialect::Kind::PostgreSql) {
        SQLSetConnectAttr(hdbc, SQL_ATTR_QUERY_TIMEOUT,
                          reinterpret_cast<SQLPOINTER>(static_cast<SQLULEN>(m_params.queryTimeoutSeconds)), SQL_IS_UINTEGER);
    }
    switch (m_dialect.kind()) {
    case Dialect::Kind::PostgreSql:
        // Values are quoted by doubling quotes only, which a server reading
        // backslashes as escapes would misread. set_config, being a SELECT,
        // passes psqlODBC's read-only mode.
        runSetting(db, QStringLiteral("select set_config('standard_conforming_strings', 'on', false)"));
        if (m_access == Access::ReadOnly)
            runSetting(db, QStringLiteral("select set_config('default_transaction_read_only', 'on', false)"));
        // In milliseconds; 0 is none, as for ODBC.
        runSetting(db, QStringLiteral("select set_config('statement_timeout', '%1', false)")
                           .arg(qint64(qMax(0, m_params.queryTimeoutSeconds)) * 1000));
        break;
    case Dialect::Kind::Sqlite:
        // The SQLite driver ignores ODBC's access mode.
        if (m_access == Access::ReadOnly)
            runSetting(db, QStringLiteral("PRAGMA query_only = 1"));
        break;
    case Dialect::Kind::SqlServer:
        break;
    }
}

bool LibConnection::isOpen() const
{
    return QSqlDatabase::contains(m_name) && database().isOpen();
}

void LibConnection::close()
{
    if (QSqlDatabase::contains(m_name))
        database().close();
}

void LibConnection::detectDialect()
{
    m_dbmsName.clear();
    if (SQLHANDLE hdbc = connectionHandle(database())) {
        SQLCHAR name[256] = {};
        SQLSMALLINT length = 0;
        if (SQL_SUCCEEDED(SQLGetInfo(hdbc, SQL_DBMS_NAME, name, sizeof name, &length)))
            m_dbmsName = QString::fromUtf8(reinterpret_cast<const char *>(name));
    }
    m_dialect = Dialect::fromDbmsName(m_dbmsName);
}

bool LibConnection::connectionLost(const QStringList &states) const
{
    // SQLSTATE class 08 is a connection exception; PostgreSQL's 57P01 to
    // 57P05 end the session on the server's side (shut down, crashed, still
    // starting), which the driver reports before it sees the link gone.
    if (hasState(states, {QStringLiteral("08"), QStringLiteral("57P0")}))
        return true;
    // Drivers differ in the state they give a dead link; ask the driver itself.
    SQLHANDLE hdbc = connectionHandle(database());
    if (!hdbc)
        return false;
    SQLUINTEGER dead = SQL_CD_FALSE;
    if (SQL_SUCCEEDED(SQLGetConnectAttr(hdbc, SQL_ATTR_CONNECTION_DEAD, &dead, 0, nullptr)))
        return dead == SQL_CD_TRUE;
    return false;
}

void LibConnection::reopen(const QString &why)
{
    ++m_reconnects;
    close();
    try {
        connectSession();
    } catch (const OpacError &e) {
        qCWarning(lcStation).noquote() << "the database connection could not be reopened:" << e.logText();
        throw OpacError(QStringLiteral("与数据库服务器的连接已断开，重新连接没有成功：%1").arg(e.message()),
                        OpacError::Cause::NoConnection);
    }
    qCInfo(lcStation) << "the database connection was reopened after:" << why;
}

OpacError LibConnection::statementError(const QSqlQuery &query, const QString &statement) const
{
    const QStringList states = sqlStates(query);
    const QString text = errorText(query.lastError(), statement);
    const QString logText = DriverError::logText(states, driverText(query.lastError(), statement));
    if (timedOut(states)) {
        return OpacError(QStringLiteral("数据库服务器在%1秒内没有完成查询，查询已取消").arg(m_params.queryTimeoutSeconds),
                         OpacError::Cause::TimedOut, logText);
    }
    if (connectionLost(states))
        return OpacError(text, OpacError::Cause::NoConnection, logText);
    if (DriverError::meansNoSuchTable(m_dialect, states, text))
        return OpacError(text, OpacError::Cause::NoSuchTable, logText);
    return OpacError(text, OpacError::Cause::Other, logText);
}

QSqlQuery LibConnection::exec(const QStringList &lines, bool forwardOnly)
{
    const QString statement = lines.join(QLatin1Char('\n'));
    // One reopen per statement: a server that is down costs one failed
    // connect here and the next statement tries again.
    bool reopened = false;
    if (!isOpen()) {
        reopen(QStringLiteral("the connection was closed"));
        reopened = true;
    }
    for (;;) {
        QSqlQuery query(database());
        query.setForwardOnly(forwardOnly);
        if (query.exec(statement))
            return query;
        const OpacError error = statementError(query, statement);
        if (error.cause() != OpacError::Cause::NoConnection || reopened)
            throw error;
        query = QSqlQuery();
        reopen(error.logText());
        reopened = true;
    }
}

bool LibConnection::nextRow(QSqlQuery &query) const
{
    if (query.next())
        return true;
    if (query.lastError().isValid())
        throw statementError(query, query.lastQuery());
    return false;
}
