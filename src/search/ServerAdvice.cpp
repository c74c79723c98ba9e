/*
 * Writes advice on making catalogue searches fast, as a script of "-- " comment lines and
 * ';'-ended statements, keeping the statements in a separate list as well. read chooses by
 * dialect: SQL Server and SQLite get fixed text without asking the server. For PostgreSQL, read
 * queries the system catalogues into a PostgresCatalogue, and forPostgres checks that against
 * QueryBuilder::searchedColumns. The statements appear in the script in the order run is called.
 */
#include "ServerAdvice.h"

#include "QueryBuilder.h"

#include "data/LibConnection.h"
#include "data/OpacError.h"

#include <QRegularExpression>
#include <QSqlQuery>

namespace {

const QString kTable = QStringLiteral("lib_bianma");

// Runs one statement and reads the first `columns` values of each row as strings; a query with no
// rows gives an empty list.
QList<QStringList> rows(LibConnection &connection, const QString &statement, int columns)
{
    QSqlQuery q = connection.exec({statement}, true);
    QList<QStringList> result;
    while (q.next()) {
        QStringList row;
        for (int i = 0; i < columns; ++i)
            row << q.value(i).toString();
        result << row;
    }
    return result;
}

// Returns the first value of the first row, or a null string when the statement returns no row.
QString single(LibConnection &connection, const QString &statement)
{
    const auto result = rows(connection, statement, 1);
    return result.isEmpty() ? QString() : result.first().first();
}

} // namespace

// For example, "bm_name" gives "lib_bianma_bm_name_trgm".
QString ServerAdvice::trigramIndexName(const QString &column)
{
    return kTable + u'_' + column + QStringLiteral("_trgm");
}

QString ServerAdvice::lowerIndexName(const QString &column)
{
    // The name the demo catalogue gives its call-number index too.
    return kTable + u'_' + column + QStringLiteral("_lower");
}

// Each line of the text becomes a comment line, and an empty line becomes a bare "--". A text that
// begins with "\n" therefore opens with a "--" separator: "\nfoo" gives "--" and "-- foo".
void ServerAdvice::say(const QString &text)
{
    for (const QString &line : text.split(u'\n'))
        m_lines << (line.isEmpty() ? QStringLiteral("--") : QStringLiteral("-- ") + line);
}

// The reason is optional. The statement gets its ';' in the script only; m_statements holds it
// without the ';'.
void ServerAdvice::run(const QString &reason, const QString &statement)
{
    if (!reason.isEmpty())
        say(reason);
    m_lines << statement + u';';
    m_statements << statement;
}

// The lines are joined by newlines, with one more newline at the end.
QString ServerAdvice::script() const
{
    return m_lines.join(u'\n') + u'\n';
}

ServerAdvice ServerAdvice::read(LibConnection &connection)
{
    // SQL Server and SQLite return at once with fixed advice; only PostgreSQL falls through to the
    // catalogue queries below.
    switch (connection.dialect().kind()) {
    case Dialect::Kind::SqlServer:
        return forSqlServer();
    case Dialect::Kind::Sqlite:
        return forSqlite();
    case Dialect::Kind::PostgreSql:
        break;
    }
    PostgresCatalogue c;
    // to_regclass follows the search path, as the station's statements do.
    c.tableFound = single(connection, QStringLiteral("select count(*) from pg_class where oid = to_regclass('lib_bianma')"))
                   == QLatin1String("1");
    // A column's declared length is atttypmod minus 4, so varchar(40) with atttypmod 44 gives 40.
    // Columns without a modifier (atttypmod -1) get 0, which forPostgres reads as unbounded.
    for (const QStringList &row :
         rows(connection,
              QStringLiteral("select a.attname, t.typname, case when a.atttypmod > 4 then a.atttypmod - 4 else 0 end "
                             "from pg_attribute a join pg_type t on t.oid = a.atttypid "
                             "where a.attrelid = to_regclass('lib_bianma') and a.attnum > 0 and not a.attisdropped "
                             "order by a.attnum"),
              3)) {
        c.columns.push_back({row.at(0), row.at(1), row.at(2).toInt()});
    }
    // The first key of each whole-table index, its access method and operator class.
    static const QRegularExpression lowerKey(QStringLiteral("^lower\\(\\(?(\\w+)\\)?(::[\\w ]+)?\\)$"));
    static const QRegularExpression plainKey(QStringLiteral("^(\\w+)$"));
    // Partial indexes are left out by indpred is null. Only the first key of each index is
    // examined, together with the operator class of that key.
    for (const QStringList &row :
         rows(connection,
              QStringLiteral("select pg_get_indexdef(i.indexrelid, 1, true), am.amname, coalesce(oc.opcname, '') "
                             "from pg_index i join pg_class ic on ic.oid = i.indexrelid "
                             "join pg_am am on am.oid = ic.relam left join pg_opclass oc on oc.oid = i.indclass[0] "
                             "where i.indrelid = to_regclass('lib_bianma') and i.indpred is null"),
              3)) {
        const QString &key = row.at(0);
        // A trigram index counts only when its key is a bare column name; a trigram index on an
        // expression is not recorded.
        if (row.at(2) == QLatin1String("gin_trgm_ops") || row.at(2) == QLatin1String("gist_trgm_ops")) {
            const auto m = plainKey.match(key);
            if (m.hasMatch())
                c.trigramIndexed << m.captured(1);
        } else if (row.at(1) == QLatin1String("btree")) {
            // Matches "lower(bm_name)" and also "lower((bm_name)::text)" or a cast with a space
            // such as "::character varying"; any other btree key is ignored.
            const auto m = lowerKey.match(key);
            if (m.hasMatch())
                c.lowerIndexed << m.captured(1);
        }
    }
    // The result is true when lib_tiaoma does not exist, or when one of its indexes has tm_code as
    // its first key; the ::int turns this into "1" or "0".
    c.copiesKeyIndexed =
        single(connection, QStringLiteral("select (to_regclass('lib_tiaoma') is null or exists (select 1 from pg_index i "
                                          "join pg_attribute a on a.attrelid = i.indrelid and a.attnum = i.indkey[0] "
                                          "where i.indrelid = to_regclass('lib_tiaoma') and a.attname = 'tm_code'))::int"))
        == QLatin1String("1");
    // All three values come from one row. If no row comes back, value(0) gives an empty list, so
    // the two flags read false and ctype is empty.
    const QStringList extension = rows(connection,
                                       QStringLiteral(
                                           "select (select count(*) from pg_extension where extname = 'pg_trgm'), "
                                           "(select count(*) from pg_available_extensions where name = 'pg_trgm'), "
                                           "(select datctype from pg_database where datname = current_database())"),
                                       3)
                                      .value(0);
    c.trigramInstalled = extension.value(0) == QLatin1String("1");
    c.trigramAvailable = extension.value(1) == QLatin1String("1");
    c.ctype = extension.value(2);
    if (c.trigramInstalled) {
        // The extension's own answer, for whatever character classes the
        // database has.
        try {
            // coalesce turns the null that array_length returns for an empty array into 0, so no
            // trigrams reads as false.
            c.chineseMakesTrigrams =
                single(connection, QStringLiteral("select coalesce(array_length(show_trgm('计算机'), 1), 0)")).toInt() > 0;
        } catch (const OpacError &) {
            // Installed in a schema off the search path: judge by the locale.
            c.chineseMakesTrigrams = c.ctype != QLatin1String("C") && c.ctype != QLatin1String("POSIX");
        }
    } else {
        c.chineseMakesTrigrams = c.ctype != QLatin1String("C") && c.ctype != QLatin1String("POSIX");
    }
    return forPostgres(c);
}

// Goes from the general explanation to the table check, then the extension, then each searched
// column. The advice ends with ANALYZE or a note that there is nothing to do, and last of all the
// optional collation change.
ServerAdvice ServerAdvice::forPostgres(const PostgresCatalogue &c)
{
    ServerAdvice a;
    a.m_dialect = Dialect(Dialect::Kind::PostgreSql);
    a.say(QStringLiteral(
        "Catalogue search on PostgreSQL: what makes the station's searches fast (opac-admin server-advice).\n"
        "A \"contains\" search, the station's default, is ILIKE '%term%' on each searched column of lib_bianma.\n"
        "No B-tree index serves it, so without a trigram index every search reads the whole table: about\n"
        "1 s of server CPU at 1,000,000 records, and stations that search at once wait for one another.\n"
        "A GIN trigram index (pg_trgm, shipped with the server) answers a term of three or more characters\n"
        "in milliseconds. Terms of one or two characters make no trigram: the server reads the table for\n"
        "them as before (a common one finds its first screen of rows early; a rare one reads it all)."));
    // When the table is missing, the advice is only the explanation, with no statements.
    if (!c.tableFound) {
        a.say(QStringLiteral("\nThere is no table lib_bianma on the search path of this login: nothing to advise."));
        return a;
    }

    if (!c.trigramAvailable) {
        a.say(QStringLiteral("\npg_trgm is not installed on the server machine: install the server's contrib modules\n"
                             "(Debian: part of the postgresql-NN package; other systems: postgresql-contrib)."));
    }
    // The CREATE EXTENSION statement is added whenever the extension is missing from this
    // database, whether or not the note above was given.
    if (!c.trigramInstalled)
        a.run(QStringLiteral("\nThe trigram operators (a trusted extension: the database owner may create it)."),
              QStringLiteral("CREATE EXTENSION IF NOT EXISTS pg_trgm"));
    if (!c.chineseMakesTrigrams) {
        a.say(QStringLiteral("\nThis database's LC_CTYPE is \"%1\": pg_trgm then makes no trigrams of Chinese characters,\n"
                             "and the indexes below help searches for Latin letters and digits only. For Chinese terms\n"
                             "the catalogue needs a database created with a UTF-8 LC_CTYPE (C.UTF-8, zh_CN.UTF-8).")
                  .arg(c.ctype));
    }

    // The returned pointer points into c.columns, so it stays valid for as long as c does.
    auto columnOf = [&](const QString &name) -> const Column * {
        for (const Column &column : c.columns) {
            if (column.name == name)
                return &column;
        }
        return nullptr;
    };
    QStringList typeChanges;
    QStringList collations;
    QStringList trigramColumns;
    QStringList lowerColumns;
    QStringList notes;
    // Each searched column either gets a note and is skipped (missing, or not a text type), or it
    // gets a collation change and a check for both indexes. A char(n) column also gets a type
    // change.
    for (const QString &name : QueryBuilder::searchedColumns()) {
        const Column *column = columnOf(name);
        if (!column) {
            notes << QStringLiteral("%1 is missing: every search on it fails.").arg(name);
            continue;
        }
        const bool fixed = column->type == QLatin1String("bpchar");
        const bool textual = fixed || column->type == QLatin1String("varchar") || column->type == QLatin1String("text");
        if (!textual) {
            notes << QStringLiteral("%1 is of type %2, not text: no trigram index for it.").arg(name, column->type);
            continue;
        }
        // text stays text, and so does any column without a length; otherwise the column's own
        // length is kept, so bpchar with length 20 gives "varchar(20)".
        const QString type = column->type == QLatin1String("text") || column->length <= 0
                                 ? QStringLiteral("text")
                                 : QStringLiteral("varchar(%1)").arg(column->length);
        if (fixed)
            typeChanges << QStringLiteral("ALTER COLUMN %1 TYPE %2").arg(name, type);
        collations << QStringLiteral("ALTER COLUMN %1 TYPE %2 COLLATE \"C\"").arg(name, type);
        if (!c.trigramIndexed.contains(name))
            trigramColumns << name;
        if (!c.lowerIndexed.contains(name))
            lowerColumns << name;
    }
    if (!notes.isEmpty())
        a.say(u'\n' + notes.join(u'\n'));

    // All the type changes go into one ALTER TABLE, so the table is rewritten once.
    if (!typeChanges.isEmpty()) {
        a.run(QStringLiteral(
                  "\nchar(n) columns take no trigram index, and an index on an expression over them is not used by\n"
                  "the search. varchar(n) keeps the length; the values lose the trailing blanks that char(n) pads\n"
                  "them with and ignores in comparisons. The change rewrites the table and locks it while it runs\n"
                  "(stations wait): do it outside opening hours, and check that the program that catalogues into\n"
                  "these columns writes varchar columns as well."),
              QStringLiteral("ALTER TABLE lib_bianma ") + typeChanges.join(QStringLiteral(", ")));
    }
    QString reason = QStringLiteral(
        "\nOne GIN trigram index per searched column, for \"contains\" searches of three or more characters.\n"
        "Each takes about as much disk as its column and makes writes to lib_bianma a little slower.");
    // The reason is given before the first index statement only, and cleared afterwards. If no
    // column needs an index, the reason is never printed.
    for (const QString &name : trigramColumns) {
        a.run(reason,
              QStringLiteral("CREATE INDEX %1 ON lib_bianma USING gin (%2 gin_trgm_ops)").arg(trigramIndexName(name), name));
        reason.clear();
    }
    reason = QStringLiteral(
        "\nExact searches (精确快速) compare lower(column) = lower('term'), so that letter case does not count:\n"
        "a B-tree index on that expression answers them.");
    for (const QString &name : lowerColumns) {
        a.run(reason, QStringLiteral("CREATE INDEX %1 ON lib_bianma (lower(%2))").arg(lowerIndexName(name), name));
        reason.clear();
    }
    if (!c.copiesKeyIndexed) {
        a.run(QStringLiteral("\nThe copies of a record are looked up by tm_code each time the reader moves to a row."),
              QStringLiteral("CREATE INDEX lib_tiaoma_tm_code ON lib_tiaoma (tm_code)"));
    }
    // ANALYZE is added whenever any statement was added, including a lone CREATE EXTENSION or the
    // copies index.
    if (!a.m_statements.isEmpty())
        a.run(QStringLiteral("\nFresh statistics, so the planner chooses the new indexes."),
              QStringLiteral("ANALYZE lib_bianma"));
    else
        a.say(QStringLiteral("\nNothing to do: every searched column has its trigram index and its lower() index."));
    // This goes through say rather than run, so it appears in the script only as comment lines and
    // never enters m_statements.
    if (!collations.isEmpty()) {
        // A choice of what letter case means, so it is offered, never applied.
        a.say(QStringLiteral(
                  "\nOptional, not applied by --apply: terms of one or two characters still read the whole table.\n"
                  "With the collation \"C\" on the searched columns ILIKE folds the case of ASCII letters only\n"
                  "(as SQLite's NOCASE does) and reads the table in about two thirds of the time; letter case then\n"
                  "counts for other letters (full-width ones, say). Like the type change, it rewrites the table:\n")
              + QStringLiteral("ALTER TABLE lib_bianma ") + collations.join(QStringLiteral(", ")) + u';');
    }
    return a;
}

// Fixed text with no statements, so m_statements stays empty.
ServerAdvice ServerAdvice::forSqlServer()
{
    ServerAdvice a;
    a.m_dialect = Dialect(Dialect::Kind::SqlServer);
    a.say(QStringLiteral(
        "Catalogue search on SQL Server: no statement to run (opac-admin server-advice).\n"
        "A \"contains\" search, the station's default, is LIKE '%term%'. No index can seek it: the server reads\n"
        "every row of lib_bianma for each search, and stations that search at once share its cores for it.\n"
        "What helps:\n"
        "- memory enough to keep lib_bianma in the buffer pool, so that a search reads no disk;\n"
        "- a nonclustered index holding the searched columns: narrower than the table, the server may scan\n"
        "  it instead of the table;\n"
        "- for exact searches (精确快速, column = 'term'), an ordinary index on each searched column.\n"
        "What does not: a full-text index. It answers CONTAINS and FREETEXT, which the station does not send."));
    return a;
}

// Like SQL Server, this is text only and adds no statements.
ServerAdvice ServerAdvice::forSqlite()
{
    ServerAdvice a;
    a.m_dialect = Dialect(Dialect::Kind::Sqlite);
    a.say(QStringLiteral("Catalogue search on SQLite: nothing to do (opac-admin server-advice).\n"
                         "The catalogue file is read by this machine alone, so no station waits for another's search. No\n"
                         "index serves LIKE '%term%': a \"contains\" search reads the whole file, some 40 ms at 100,000\n"
                         "records and 300 ms at 1,000,000 on a small machine."));
    return a;
}
