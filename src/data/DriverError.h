#pragma once

#include "Dialect.h"

#include <QString>
#include <QStringList>

// What a driver says about a failed statement, read in one place: which
// failures mean a table that is not there, and how a failure may be written
// to the log.
namespace DriverError {

// True when the failure says the statement names a table the catalogue does
// not have: SQLSTATE 42S02 (ODBC, SQL Server), 42P01 (PostgreSQL), or, from
// the SQLite driver, which gives every failure the state HY000, SQLite's own
// "no such table". A lock, a time-out, a lost link, a missing right or a
// damaged file is something else.
bool meansNoSuchTable(Dialect dialect, const QStringList &sqlStates, const QString &message);

// The driver's message with every piece of the statement it quotes taken
// out: psqlODBC, for one, repeats the whole statement when the link is down,
// and a statement holds what a reader searched for or an operator's
// password. A quoted statement may be cut short or have its line breaks
// turned into blanks; the cut starts wherever a run of the statement begins.
QString withoutStatement(const QString &message, const QString &statement);

// One log line: the SQLSTATEs and the message (already without the
// statement), on one line.
QString logText(const QStringList &sqlStates, const QString &message);

} // namespace DriverError
