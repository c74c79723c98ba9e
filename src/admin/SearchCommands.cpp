/*
 * Implements the search, record and isbn admin commands. search turns its options into
 * SearchCriteria and builds the statement with QueryBuilder. It then either prints the SQL and
 * description, or opens the station's connection and prints the rows as a tab-separated table.
 * record prints one full record as name-value lines, then its copies as a table. The helpers cell,
 * headerLine and rowLine render values the same way for both commands, and openAsTheStation loads
 * the LocalMachine parameters for each.
 */
#include "SearchCommands.h"

#include "data/ConnectionParams.h"
#include "data/LibConnection.h"
#include "data/OpacError.h"
#include "search/CatalogueStatements.h"
#include "search/IsbnNormaliser.h"
#include "search/QueryBuilder.h"

#include <QCommandLineParser>
#include <QDateTime>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {

// One value as a cell of a tab-separated line: a tab or line break inside
// it would break the table, so those are written as escapes.
QString cell(const QVariant &value)
{
    // A NULL becomes an empty cell, so it cannot be told apart from an empty string.
    if (value.isNull())
        return {};
    // Date-times get one fixed format, and other types use QVariant's own string conversion.
    QString text = value.metaType().id() == QMetaType::QDateTime
                       ? value.toDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"))
                       : value.toString();
    // The backslash is doubled first; done later, it would also double the backslashes that the
    // other escapes add. Example: a tab becomes \t, while a literal backslash-t becomes \\t.
    text.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    text.replace(QLatin1Char('\t'), QLatin1String("\\t"));
    text.replace(QLatin1Char('\n'), QLatin1String("\\n"));
    text.replace(QLatin1Char('\r'), QLatin1String("\\r"));
    return text;
}

// Field names joined by tabs in column order, matching the cells of rowLine.
QString headerLine(const QSqlRecord &record)
{
    QStringList names;
    for (int i = 0; i < record.count(); ++i)
        names << record.fieldName(i);
    return names.join(QLatin1Char('\t'));
}

QString rowLine(const QSqlQuery &query)
{
    QStringList cells;
    for (int i = 0; i < query.record().count(); ++i)
        cells << cell(query.value(i));
    return cells.join(QLatin1Char('\t'));
}

// The connection exactly as the station opens it at start-up.
void openAsTheStation(LibConnection &connection)
{
    connection.open(ConnectionParams::load(RegistryStore(RegistryStore::Hive::LocalMachine)));
}

} // namespace

int SearchCommand::run(const QStringList &args, Io io)
{
    QCommandLineParser parser;
    const QCommandLineOption exact(QStringLiteral("exact"));
    const QCommandLineOption pinyin(QStringLiteral("pinyin"));
    const QCommandLineOption sqlOnly(QStringLiteral("sql-only"));
    const QCommandLineOption dialectOption(QStringLiteral("dialect"), {}, QStringLiteral("NAME"));
    auto valueOption = [](const char *name) {
        return QCommandLineOption(QString::fromLatin1(name), {}, QStringLiteral("V"));
    };
    const QCommandLineOption callNo = valueOption("callno"), title = valueOption("title"), author = valueOption("author"),
                             publisher = valueOption("publisher"), isbn = valueOption("isbn"),
                             subject = valueOption("subject"), media = valueOption("media"), series = valueOption("series");
    parser.addOptions(
        {exact, pinyin, sqlOnly, dialectOption, callNo, title, author, publisher, isbn, subject, media, series});
    if (!parser.parse(QStringList{QStringLiteral("opac-admin")} + args) || !parser.positionalArguments().isEmpty())
        return usage(io);

    SearchCriteria criteria;
    criteria.callNumber = parser.value(callNo);
    criteria.title = parser.value(title);
    criteria.author = parser.value(author);
    criteria.publisher = parser.value(publisher);
    criteria.isbn = parser.value(isbn);
    criteria.subject = parser.value(subject);
    // Without --media the criteria cover all media; an explicit empty --media value stays empty.
    criteria.mediaLine = parser.isSet(media) ? parser.value(media) : QueryBuilder::kAllMedia;
    criteria.series = parser.value(series);
    criteria.exact = parser.isSet(exact);
    criteria.pinyin = parser.isSet(pinyin);

    // Without --dialect, --sql-only output uses a default-constructed Dialect.
    Dialect dialect;
    if (parser.isSet(dialectOption)) {
        // A search that runs uses the dialect of the server it reaches.
        const auto named = Dialect::fromName(parser.value(dialectOption));
        // An unknown dialect name, or --dialect without --sql-only, gives usage.
        if (!named || !parser.isSet(sqlOnly))
            return usage(io);
        dialect = *named;
    }

    try {
        // Checked before any connection is opened, so a search without criteria fails without
        // reaching the server.
        if (!QueryBuilder(criteria, dialect).hasCriterion()) {
            io.err << QueryBuilder::kNoCriterionMessage << Qt::endl;
            return Failure;
        }
        if (parser.isSet(sqlOnly)) {
            const QueryBuilder builder(criteria, dialect);
            for (const QString &line : builder.statementLines())
                io.out << line << Qt::endl;
            io.out << QueryBuilder::kWherePrefix << builder.description() << Qt::endl;
            return Success;
        }
        LibConnection connection;
        openAsTheStation(connection);
        // Rebuilt with the dialect of the server actually reached, so the statement fits that
        // server whatever dialect the earlier criterion check used.
        const QueryBuilder builder(criteria, connection.dialect());
        QSqlQuery query = connection.exec(builder.statementLines(), true);
        io.out << headerLine(query.record()) << Qt::endl;
        int rows = 0;
        while (connection.nextRow(query)) {
            io.out << rowLine(query) << Qt::endl;
            ++rows;
        }
        // The row count ends the output, including 0 rows after the header.
        io.out << rows << " rows" << Qt::endl;
    } catch (const OpacError &e) {
        return fail(io, e.message());
    }
    return Success;
}

int RecordCommand::run(const QStringList &args, Io io)
{
    bool ok = false;
    // Requires exactly one argument that parses completely as a 64-bit integer; any other argument
    // count leaves ok false, and so does text that toLongLong rejects.
    const qint64 code = args.size() == 1 ? args.first().toLongLong(&ok) : 0;
    if (!ok)
        return usage(io);
    try {
        LibConnection connection;
        openAsTheStation(connection);
        const CatalogueStatements sql(connection.dialect());
        QSqlQuery record = connection.exec(sql.fullRecord(code), true);
        // Only the first row is printed, one field per line as name, tab, value.
        if (connection.nextRow(record)) {
            for (int i = 0; i < record.record().count(); ++i)
                io.out << record.record().fieldName(i) << '\t' << cell(record.value(i)) << Qt::endl;
        } else {
            // What the detail page shows then: empty fields, the copies still listed.
            io.err << "no full record for " << code
                   << " (no such record, or its media type, audience or binding has no look-up row)" << Qt::endl;
        }
        // A blank line separates the record from the copies table, which is printed whether or not
        // a record was found.
        io.out << Qt::endl;
        QSqlQuery copies = connection.exec(sql.copies(code), true);
        io.out << headerLine(copies.record()) << Qt::endl;
        while (connection.nextRow(copies))
            io.out << rowLine(copies) << Qt::endl;
    } catch (const OpacError &e) {
        return fail(io, e.message());
    }
    return Success;
}

int IsbnCommand::run(const QStringList &args, Io io)
{
    if (args.size() != 1)
        return usage(io);
    // Prints the result of Isbn::normalise as it is, with no check beyond the argument count.
    io.out << Isbn::normalise(args.first()) << Qt::endl;
    return Success;
}
