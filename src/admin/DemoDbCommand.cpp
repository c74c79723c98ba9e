/*
 * Parses the demo-db arguments and validates the record count, then writes a DemoCatalogue of that
 * size to PATH and, with --sql, to a second file. It prints the counts of written records and
 * copies, and turns an OpacError into a failure.
 */
#include "DemoDbCommand.h"

#include "data/OpacError.h"
#include "data/unTools.h"
#include "demo/DemoCatalogue.h"

#include <QCommandLineParser>

int DemoDbCommand::run(const QStringList &args, Io io)
{
    QCommandLineParser parser;
    const QCommandLineOption records(QStringLiteral("records"), {}, QStringLiteral("N"));
    const QCommandLineOption sql(QStringLiteral("sql"), {}, QStringLiteral("FILE"));
    parser.addOptions({records, sql});
    // Exactly one positional argument, the PATH, is allowed.
    if (!parser.parse(QStringList{QStringLiteral("opac-admin")} + args) || parser.positionalArguments().size() != 1)
        return usage(io);
    const QString path = parser.positionalArguments().first();
    if (path.isEmpty() || (parser.isSet(sql) && parser.value(sql).isEmpty()))
        return usage(io);

    int count = DemoCatalogue::kDefaultRecords;
    if (parser.isSet(records)) {
        // Digits only: "+5", " 5" and "5e3" are typing mistakes, not numbers.
        const QString value = parser.value(records);
        // At most nine digits keeps the value inside int range for toInt, so a ten-digit value
        // such as 9999999999 is refused instead of overflowing.
        bool ok = !value.isEmpty() && value.size() <= 9 && unTools::isAllDigits(value);
        count = ok ? value.toInt(&ok) : 0;
        // Counts outside 1 to kMaxRecords, including the 0 left by a refused value, give usage.
        if (!ok || count < 1 || count > DemoCatalogue::kMaxRecords)
            return usage(io);
    }

    try {
        const DemoCatalogue catalogue(count);
        const auto summary = catalogue.write(path, parser.value(sql));
        io.out << "wrote " << summary.records << " records and " << summary.copies << " copies to " << path;
        if (parser.isSet(sql))
            io.out << " and " << parser.value(sql);
        io.out << Qt::endl;
    } catch (const OpacError &e) {
        return fail(io, e.message());
    }
    return Success;
}
