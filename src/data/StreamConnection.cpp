#include "StreamConnection.h"

#include "LibConnection.h"
#include "OpacError.h"

#include <QSqlDriver>
#include <QSqlError>

#include <sql.h>
#include <sqlext.h>

StreamConnection::StreamConnection(LibConnection &station)
    : m_station(station)
{
}

StreamConnection::~StreamConnection()
{
    close();
    QSqlDatabase::removeDatabase(kConnectionName);
}

QSqlDatabase StreamConnection::database() const
{
    return QSqlDatabase::database(kConnectionName, false);
}

void StreamConnection::close()
{
    if (QSqlDatabase::contains(kConnectionName))
        database().close();
}

QString StreamConnection::connectionString(const QString &dataSource, Dialect dialect)
{
    // Attributes given with the connection win over the data source's own, and
    // QODBC puts "DSN=" in front of a bare name with attributes after it.
    switch (dialect.kind()) {
    case Dialect::Kind::Sqlite:
        return dataSource + QStringLiteral(";StepAPI=1");
    case Dialect::Kind::PostgreSql:
        return dataSource + QStringLiteral(";UseDeclareFetch=1;Fetch=%1").arg(kFetchRows);
    case Dialect::Kind::SqlServer:
        break;
    }
    return dataSource;
}

void StreamConnection::open()
{
    close();
    if (QSqlDatabase::contains(kConnectionName))
        QSqlDatabase::removeDatabase(kConnectionName);
    const QSqlDatabase station = m_station.database();
    if (!station.isOpen())
        throw OpacError(QStringLiteral("The database connection is not open."));
    // The station's settings as they are now, login and connect options included.
    QSqlDatabase db = QSqlDatabase::cloneDatabase(station, kConnectionName);
    db.setDatabaseName(connectionString(station.databaseName(), m_station.dialect()));
    if (!db.open()) {
        const QSqlError error = db.lastError();
        throw OpacError((error.driverText() + QLatin1Char(' ') + error.databaseText()).trimmed());
    }
    if (m_station.dialect().kind() == Dialect::Kind::PostgreSql)
        QSqlQuery(db).exec(QStringLiteral("SET SESSION CHARACTERISTICS AS TRANSACTION READ ONLY"));
}

bool StreamConnection::lost(const QSqlQuery &query) const
{
    // SQLSTATE class 08 is a connection exception.
    const QSqlError error = query.lastError();
    for (const QString &state : error.nativeErrorCode().split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        if (state.trimmed().startsWith(QLatin1String("08")))
            return true;
    }
    // psqlODBC reports a server gone away under a general state; the driver
    // knows the link is dead.
    const QSqlDatabase db = database();
    if (!db.isOpen() || !db.driver())
        return true;
    const QVariant handle = db.driver()->handle();
    if (handle.metaType() != QMetaType::fromType<SQLHANDLE>())
        return false;
    SQLUINTEGER dead = SQL_CD_FALSE;
    return SQL_SUCCEEDED(SQLGetConnectAttr(*static_cast<const SQLHANDLE *>(handle.constData()), SQL_ATTR_CONNECTION_DEAD,
                                           &dead, 0, nullptr))
           && dead == SQL_CD_TRUE;
}

QSqlQuery StreamConnection::exec(const QStringList &lines)
{
    const QString statement = lines.join(QLatin1Char('\n'));
    // SQL Server keeps the scrollable result as a server cursor and hands it
    // out a block at a time; a forward-only one would be a default result set
    // that the server pushes down the link whole.
    const bool forwardOnly = m_station.dialect().kind() != Dialect::Kind::SqlServer;
    for (int attempt = 0;; ++attempt) {
        if (!database().isOpen())
            open();
        QSqlQuery query(database());
        query.setForwardOnly(forwardOnly);
        if (query.exec(statement))
            return query;
        const QSqlError error = query.lastError();
        if (attempt > 0 || !lost(query))
            throw OpacError((error.driverText() + QLatin1Char(' ') + error.databaseText()).trimmed());
        query = QSqlQuery();
        close();
    }
}
