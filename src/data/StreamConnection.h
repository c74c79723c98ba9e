#pragma once

#include "Dialect.h"
#include "LibConnection.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>

#include <functional>

// A second session with the station's data source and login, for the search
// result: the one statement that stays open while the grid reads it in
// batches, so that the full record and the copies run on the station's own
// connection beside a half-read result whatever the driver. (SQLite's driver
// in step mode and psqlODBC reading through its cursor both take a second
// statement on the same session; SQL Server takes none beside an unread
// forward-only result.) The session asks the driver not to copy the whole
// result first: SQLite's driver steps the statement (StepAPI), psqlODBC reads
// through a server cursor a little at a time (UseDeclareFetch and Fetch), and
// SQL Server serves the scrollable result as a server cursor. Read-only
// settings, the query time-out and the reopen after a lost link are the
// station connection's own.
class StreamConnection
{
public:
    static inline const QString kConnectionName = QStringLiteral("LibDB-result");
    // Rows per batch the grid asks for.
    static constexpr int kBatchRows = 256;
    // Rows per round trip of a driver that reads through a server cursor: about
    // a first screen, since the server has to find that many rows before the
    // first of them arrives (a scan for a common term finds 256 of them much
    // later than 40).
    static constexpr int kFetchRows = 40;

    explicit StreamConnection(LibConnection &station);
    StreamConnection(const StreamConnection &) = delete;
    StreamConnection &operator=(const StreamConnection &) = delete;

    // Runs the statement, opening the session first if needed; failures as
    // LibConnection::exec. The query comes back standing before its first row.
    QSqlQuery exec(const QStringList &lines);
    void close();
    QSqlDatabase database() const;

    // The driver keywords that make the dialect's driver stream, but for
    // those the data source sets itself (OdbcDataSource::setsKeyword): a
    // library's own choice of batch size, or of not streaming, stands.
    static QString streamingOptions(Dialect dialect, const std::function<bool(const QString &)> &sourceSets);

private:
    LibConnection &m_station;
    LibConnection m_session{kConnectionName};
    bool m_opened = false;
};
