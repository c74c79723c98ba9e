#pragma once

#include "data/Dialect.h"

#include <QString>
#include <QStringList>

#include <vector>

class LibConnection;

// What a library's database administrator can do on the catalogue server so
// that the station's searches, which stay as they are, are fast with many
// stations on one server. A "contains" search is LIKE '%term%', which no
// B-tree index can serve: every search reads the whole catalogue. PostgreSQL
// can answer it from a trigram index (pg_trgm, GIN) for terms of three or
// more characters; SQL Server and SQLite have no index for it.
//
// The advice is a SQL script: its reasons as "--" comments, then the
// statements, if any. It only ever reads the server; applying it is the
// caller's choice (statements()).
class ServerAdvice
{
public:
    // What a PostgreSQL server holds of the catalogue, as read() finds it.
    struct Column
    {
        QString name;
        QString type; // the server's name of its type: "character", "character varying", "text", ...
        int length = 0; // declared length in characters, 0 for none
    };
    struct PostgresCatalogue
    {
        bool tableFound = true;
        std::vector<Column> columns; // of lib_bianma
        QStringList trigramIndexed; // columns of lib_bianma with a GIN trigram index
        QStringList lowerIndexed; // columns of lib_bianma with an index on lower(column)
        bool copiesKeyIndexed = true; // an index that starts with lib_tiaoma.tm_code
        bool trigramInstalled = false;
        bool trigramAvailable = true;
        // Whether the database's character classes know Chinese characters:
        // pg_trgm makes no trigrams of characters they call no letters (a
        // database made with LC_CTYPE "C").
        bool chineseMakesTrigrams = true;
        QString ctype;
    };

    // Reads the server `connection` is on. Throws OpacError.
    static ServerAdvice read(LibConnection &connection);

    static ServerAdvice forPostgres(const PostgresCatalogue &catalogue);
    static ServerAdvice forSqlServer();
    static ServerAdvice forSqlite();

    Dialect dialect() const { return m_dialect; }
    // The statements to run, in order; empty when there is nothing to do.
    QStringList statements() const { return m_statements; }
    // The whole script as printed.
    QString script() const;

    // Names of the indexes the advice makes.
    static QString trigramIndexName(const QString &column);
    static QString lowerIndexName(const QString &column);

private:
    void say(const QString &text);
    void run(const QString &reason, const QString &statement);

    Dialect m_dialect;
    QStringList m_lines; // the script: comments and statements
    QStringList m_statements;
};
