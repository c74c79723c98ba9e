#include "DriverError.h"

#include <algorithm>

namespace DriverError {

namespace {

// How much of the statement a message must repeat, from some point of the
// statement on, before it counts as quoting it. Long enough that the words
// of an ordinary message ("lib_user", "select") do not match by chance.
constexpr qsizetype kQuotedRun = 12;

// Length of `message` from `at` that repeats `statement` from `from`, blanks
// matching blanks whatever their kind and number.
qsizetype repeated(const QString &message, qsizetype at, const QString &statement, qsizetype from)
{
    qsizetype i = at;
    qsizetype j = from;
    while (i < message.size() && j < statement.size()) {
        if (message.at(i).isSpace() && statement.at(j).isSpace()) {
            while (i < message.size() && message.at(i).isSpace())
                ++i;
            while (j < statement.size() && statement.at(j).isSpace())
                ++j;
        } else if (message.at(i) == statement.at(j)) {
            ++i;
            ++j;
        } else {
            break;
        }
    }
    return i - at;
}

// The longest run of `message` from `at` that repeats some part of the
// statement. Errors are rare and both texts short: trying every start costs
// nothing that matters.
qsizetype quotedRun(const QString &message, qsizetype at, const QString &statement)
{
    qsizetype longest = 0;
    for (qsizetype from = 0; from < statement.size() && longest < message.size() - at; ++from)
        longest = std::max(longest, repeated(message, at, statement, from));
    return longest;
}

} // namespace

bool meansNoSuchTable(Dialect dialect, const QStringList &sqlStates, const QString &message)
{
    for (const QString &state : sqlStates) {
        if (state == QLatin1String("42S02") || state == QLatin1String("42P01"))
            return true;
    }
    return dialect.kind() == Dialect::Kind::Sqlite && message.contains(QLatin1String("no such table:"));
}

QString withoutStatement(const QString &message, const QString &statement)
{
    if (statement.trimmed().size() < kQuotedRun)
        return statement.trimmed().isEmpty() ? message : QString(message).replace(statement.trimmed(), QStringLiteral("…"));
    QString out;
    for (qsizetype i = 0; i < message.size();) {
        const qsizetype run = quotedRun(message, i, statement);
        if (run >= kQuotedRun) {
            out += QStringLiteral("…");
            i += run;
        } else {
            out += message.at(i++);
        }
    }
    return out;
}

QString logText(const QStringList &sqlStates, const QString &message)
{
    QString oneLine = message.simplified();
    if (sqlStates.isEmpty())
        return oneLine;
    QStringList states = sqlStates;
    states.removeDuplicates();
    return QStringLiteral("SQLSTATE %1: %2").arg(states.join(QLatin1String(", ")), oneLine);
}

} // namespace DriverError
