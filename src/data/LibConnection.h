#pragma once

#include "ConnectionParams.h"
#include "Dialect.h"
#include "OpacError.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QStringList>

// The station's one connection to the catalogue, through a named ODBC data
// source. Every statement the station sends goes through exec(), which is
// where a connection lost under an open session (a server restarted at night,
// down for a while) is reopened, so no caller has to know about it.
//
// The session only reads: SQLite refuses writes (query_only), psqlODBC refuses
// every statement but SELECT and the server session is read-only, other
// servers get ODBC's read-only access mode, which only a SELECT-only login
// makes binding.
class LibConnection
{
public:
    static inline const QString kConnectionName = QStringLiteral("LibDB");
    // A server that accepts TCP and never answers must not hang the station.
    static constexpr int kLoginTimeoutSeconds = 10;
    // libpq's options for a PostgreSQL session: a link that stops carrying
    // anything is given up after about ten seconds.
    static constexpr const char *kPostgresLinkOptions =
        "keepalives=1 keepalives_idle=5 keepalives_interval=2 keepalives_count=3 tcp_user_timeout=10000";

    // The station's connection, under its own connection name.
    LibConnection();
    // Another session under its own connection name (see openBeside).
    explicit LibConnection(const QString &connectionName);
    ~LibConnection();
    LibConnection(const LibConnection &) = delete;
    LibConnection &operator=(const LibConnection &) = delete;

    // ReadWrite is for an administrator's maintenance of the server (its
    // indexes), never for the station: it leaves out every read-only setting,
    // and what the session may then do is up to the login alone.
    enum class Access { ReadOnly, ReadWrite };

    // Opens the data source with the alias, login and query time-out of
    // `params`. Throws OpacError (cause NoConnection) with the driver's text on
    // failure, and for an empty alias, which unixODBC would otherwise read as
    // its default data source.
    void open(const ConnectionParams &params, Access access = Access::ReadOnly);
    // Opens a second session with the data source, login, time-out and dialect
    // of `station` (which must have been opened), with driver keywords of its
    // own added to the data source. It is read-only and recovers as the
    // station's own connection does.
    void openBeside(const LibConnection &station, const QString &driverOptions);
    bool isOpen() const;
    void close();

    Dialect dialect() const { return m_dialect; }
    QString dbmsName() const { return m_dbmsName; }
    // The data source name (or connection string) the connection was opened with.
    QString alias() const { return m_params.alias; }
    QSqlDatabase database() const;

    // Runs one statement given as lines (joined by line breaks, sent unchanged).
    // The query comes back standing before its first row. A connection found
    // closed or lost is reopened once for the statement, which then runs again.
    // Throws OpacError: cause NoConnection when the reopen failed (the next
    // statement tries again), TimedOut after the query time-out, NoSuchTable
    // for a table the catalogue does not have, Other for any other failure,
    // each with its text and a log text without the statement.
    QSqlQuery exec(const QStringList &lines, bool forwardOnly = false);
    // The next row of a query exec() returned. A driver may report a failure
    // only when it reads the rows (the SQLite driver steps row by row): that
    // is the statement's error, thrown as exec() would, never the end of the
    // rows. The connection is not reopened for it.
    bool nextRow(QSqlQuery &query) const;

    // A driver's error as one readable text: its own words and the server's,
    // without the statement that failed, which some drivers quote.
    static QString errorText(const QSqlError &error, const QString &statement = QString());
    // For the log: the driver's own message alone, in the driver's language,
    // without Qt's (translated) words before it, and without the statement.
    static QString driverText(const QSqlError &error, const QString &statement = QString());

    // How many times exec() had to reopen the connection (for tests and the
    // command-line check).
    int reconnects() const { return m_reconnects; }

private:
    void connectSession();
    void connectDriver();
    bool addDriverOption(const QString &keyword, const QString &value);
    bool addSqliteBusyWait();
    OpacError statementError(const QSqlQuery &query, const QString &statement) const;
    void setUpSession();
    bool connectionLost(const QStringList &sqlStates) const;
    void reopen(const QString &why);
    void detectDialect();

    QString m_name;
    ConnectionParams m_params;
    // Driver keywords added to the connection string once the server is known.
    QString m_driverOptions;
    Dialect m_dialect;
    QString m_dbmsName;
    int m_reconnects = 0;
    Access m_access = Access::ReadOnly;
};
