#include "LibConnection.h"

#include "OpacError.h"

#include <QSqlDriver>
#include <QSqlError>
#include <QVariant>

#ifdef Q_OS_WIN
#include <qt_windows.h> // the ODBC headers there build on the Windows types
#endif
#include <sql.h>
#include <sqlext.h>

namespace {

LibConnection *s_instance = nullptr;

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

QString errorText(const QSqlError &error)
{
    QString text = error.driverText();
    const QString db = error.databaseText();
    if (!db.isEmpty() && !text.contains(db))
        text = text.isEmpty() ? db : text + QLatin1Char(' ') + db;
    return text.trimmed();
}

} // namespace

LibConnection::LibConnection()
{
    s_instance = this;
}

LibConnection::~LibConnection()
{
    close();
    QSqlDatabase::removeDatabase(kConnectionName);
    if (s_instance == this)
        s_instance = nullptr;
}

LibConnection *LibConnection::instance()
{
    return s_instance;
}

QSqlDatabase LibConnection::database() const
{
    return QSqlDatabase::database(kConnectionName, false);
}

void LibConnection::open(const ConnectionParams &params)
{
    m_params = params;
    QSqlDatabase db = QSqlDatabase::contains(kConnectionName) ? QSqlDatabase::database(kConnectionName, false)
                                                              : QSqlDatabase::addDatabase(QStringLiteral("QODBC"), kConnectionName);
    if (!db.isValid())
        throw OpacError(QStringLiteral("The ODBC database driver is not available."));
    if (db.isOpen())
        db.close();
    db.setDatabaseName(params.alias);
    db.setUserName(params.userName());
    db.setPassword(params.password());
    db.setConnectOptions(QStringLiteral("SQL_ATTR_LOGIN_TIMEOUT=%1;SQL_ATTR_ACCESS_MODE=SQL_MODE_READ_ONLY")
                             .arg(kLoginTimeoutSeconds));
    if (!db.open())
        throw OpacError(errorText(db.lastError()));
    detectDialect();
    // The access-mode attribute is only a hint that psqlODBC does not enforce;
    // the session setting does.
    if (m_dialect.kind() == Dialect::Kind::PostgreSql)
        QSqlQuery(db).exec(QStringLiteral("SET SESSION CHARACTERISTICS AS TRANSACTION READ ONLY"));
}

bool LibConnection::isOpen() const
{
    return QSqlDatabase::contains(kConnectionName) && database().isOpen();
}

void LibConnection::close()
{
    if (QSqlDatabase::contains(kConnectionName))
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

bool LibConnection::connectionLost(const QSqlError &error) const
{
    // SQLSTATE class 08 is a connection exception.
    for (const QString &state : error.nativeErrorCode().split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        if (state.trimmed().startsWith(QLatin1String("08")))
            return true;
    }
    // Drivers differ in the state they give a dead link; ask the driver itself.
    SQLHANDLE hdbc = connectionHandle(database());
    if (!hdbc)
        return false;
    SQLUINTEGER dead = SQL_CD_FALSE;
    if (SQL_SUCCEEDED(SQLGetConnectAttr(hdbc, SQL_ATTR_CONNECTION_DEAD, &dead, 0, nullptr)))
        return dead == SQL_CD_TRUE;
    return false;
}

void LibConnection::reopen()
{
    ++m_reconnects;
    close();
    open(m_params);
}

QSqlQuery LibConnection::exec(const QStringList &lines, bool forwardOnly)
{
    const QString statement = lines.join(QLatin1Char('\n'));
    for (int attempt = 0;; ++attempt) {
        QSqlDatabase db = database();
        if (!db.isOpen())
            throw OpacError(QStringLiteral("The database connection is not open."));
        QSqlQuery query(db);
        query.setForwardOnly(forwardOnly);
        if (query.exec(statement))
            return query;
        const QSqlError error = query.lastError();
        if (attempt > 0 || !connectionLost(error))
            throw OpacError(errorText(error));
        query = QSqlQuery();
        try {
            reopen();
        } catch (const OpacError &) {
            throw OpacError(errorText(error));
        }
    }
}
