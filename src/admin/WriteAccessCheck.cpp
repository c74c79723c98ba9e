/*
 * Decides whether the station's login could change the catalogue, and prints one line about it. On
 * PostgreSQL it asks the server which of the listed catalogue tables the role may write. On SQLite
 * it finds the main database file and tests whether the running user may write it. SQL Server is
 * not checked. An OpacError from these queries becomes a "not checked" line, so the function never
 * throws one.
 */
#include "WriteAccessCheck.h"

#include "data/LibConnection.h"
#include "data/OpacError.h"

#include <QFileInfo>
#include <QSqlQuery>

namespace {

// The catalogue tables checked on PostgreSQL; they are joined into a quoted array literal, so no
// name may contain a single quote.
const QStringList kTables = {QStringLiteral("lib_bianma"),  QStringLiteral("lib_tiaoma"),
                             QStringLiteral("lib_cunfang"), QStringLiteral("lib_jiezhilx"),
                             QStringLiteral("lib_duzhedx"), QStringLiteral("lib_zhuangdinglx"),
                             QStringLiteral("lib_user")};

// The catalogue tables the login's role may change in any way (a superuser
// may change them all).
QStringList writablePostgresTables(LibConnection &connection)
{
    // to_regclass yields NULL for a missing table, so absent tables are skipped instead of raising
    // an error; has_table_privilege with a list of privileges is true when any one of them is
    // held. Example: a role holding only UPDATE on lib_user still lists lib_user.
    QSqlQuery query =
        connection.exec({QStringLiteral("select t from unnest(array['%1']) t").arg(kTables.join(QLatin1String("','"))),
                         QStringLiteral("where to_regclass(t) is not null"),
                         QStringLiteral("  and has_table_privilege(to_regclass(t), 'INSERT, UPDATE, DELETE, TRUNCATE')"),
                         QStringLiteral("order by t")},
                        true);
    QStringList tables;
    while (connection.nextRow(query))
        tables << query.value(0).toString();
    return tables;
}

QString sqliteFile(LibConnection &connection)
{
    QSqlQuery query = connection.exec({QStringLiteral("PRAGMA database_list")}, true);
    while (connection.nextRow(query)) {
        if (query.value(1).toString() == QLatin1String("main"))
            return query.value(2).toString();
    }
    return {};
}

// Returns the first non-empty value of USER, then USERNAME, and falls back to the words "this
// user" for the message.
QString userName()
{
    for (const char *variable : {"USER", "USERNAME"}) {
        const QString name = qEnvironmentVariable(variable);
        if (!name.isEmpty())
            return name;
    }
    return QStringLiteral("this user");
}

} // namespace

void reportWriteAccess(LibConnection &connection, const Command::Io &io)
{
    try {
        // Each dialect kind prints exactly one line.
        switch (connection.dialect().kind()) {
        case Dialect::Kind::PostgreSql: {
            const QStringList tables = writablePostgresTables(connection);
            if (tables.isEmpty()) {
                io.out << "write access: none, the login may only read" << Qt::endl;
            } else {
                io.out << "warning: the login can write to " << tables.join(QLatin1String(", "))
                       << "; its session is read-only only by settings it can change itself: "
                          "give the station a login with SELECT alone"
                       << Qt::endl;
            }
            break;
        }
        case Dialect::Kind::Sqlite: {
            const QString file = sqliteFile(connection);
            if (file.isEmpty()) {
                io.out << "write access: not checked, the catalogue is no file" << Qt::endl;
            } else if (QFileInfo(file).isWritable()) {
                io.out << "warning: the catalogue file " << file << " can be written by " << userName()
                       << "; the driver's read-only setting can be switched off by the session itself: "
                          "let the station's user only read it"
                       << Qt::endl;
            } else {
                io.out << "write access: none, " << userName() << " may only read " << file << Qt::endl;
            }
            break;
        }
        case Dialect::Kind::SqlServer:
            io.out << "write access: not checked on this server; give the station a login in db_datareader only" << Qt::endl;
            break;
        }
    } catch (const OpacError &e) {
        io.out << "write access: not checked: " << e.message() << Qt::endl;
    }
}
