#pragma once

#include "ConnectionParams.h"
#include "Dialect.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>

// The station's one connection to the catalogue, through a named ODBC data
// source. Every statement the station sends goes through exec(), which is
// where a connection lost under an open session (a server restarted at night)
// is reopened, so no caller has to know about it.
class LibConnection
{
public:
    static inline const QString kConnectionName = QStringLiteral("LibDB");
    // A server that accepts TCP and never answers must not hang the station.
    static constexpr int kLoginTimeoutSeconds = 10;

    LibConnection();
    ~LibConnection();
    LibConnection(const LibConnection &) = delete;
    LibConnection &operator=(const LibConnection &) = delete;

    // The one instance while it exists (the kiosk window's queries use it).
    static LibConnection *instance();

    // Opens the data source with the alias and login of `params`. Throws
    // OpacError with the driver's text on failure.
    void open(const ConnectionParams &params);
    bool isOpen() const;
    void close();

    Dialect dialect() const { return m_dialect; }
    QString dbmsName() const { return m_dbmsName; }
    QSqlDatabase database() const;

    // Runs one statement given as lines (joined by line breaks, sent unchanged).
    // The query comes back standing before its first row. A failure caused by a
    // lost connection reopens the connection once and runs the statement again;
    // any other failure throws OpacError with the driver's text.
    QSqlQuery exec(const QStringList &lines, bool forwardOnly = false);

    // How many times exec() had to reopen the connection (for tests and the
    // command-line check).
    int reconnects() const { return m_reconnects; }

private:
    bool connectionLost(const QSqlError &error) const;
    void reopen();
    void detectDialect();

    ConnectionParams m_params;
    Dialect m_dialect;
    QString m_dbmsName;
    int m_reconnects = 0;
};
