/*
 * Sets how log lines are written, and hides passwords in a data source before it is logged.
 * safeDataSource splits a connection string into attributes, masks the value of PWD or PASSWORD,
 * and joins the parts again with semicolons, so everything else reads as given.
 */
#include "StationLog.h"

#include <QStringList>

// Messages below info, that is qDebug, stay off unless the logging rules turn them on.
Q_LOGGING_CATEGORY(lcStation, "opac.station", QtInfoMsg)

namespace StationLog {

void installMessagePattern()
{
    if (qEnvironmentVariableIsSet("JOURNAL_STREAM")) {
        // The journal stamps the time itself and reads "<N>" as the priority.
        qSetMessagePattern(QStringLiteral("%{if-debug}<7>%{endif}%{if-info}<6>%{endif}%{if-warning}<4>%{endif}"
                                          "%{if-critical}<3>%{endif}%{if-fatal}<2>%{endif}"
                                          "%{if-category}%{category}: %{endif}%{message}"));
    } else {
        qSetMessagePattern(QStringLiteral("%{time yyyy-MM-dd hh:mm:ss} %{type} "
                                          "%{if-category}%{category}: %{endif}%{message}"));
    }
}

namespace {

// Splits an ODBC connection string at the semicolons between attributes; a
// value in braces may hold semicolons, and "}}" inside it is a literal brace.
QStringList attributes(const QString &text)
{
    QStringList parts;
    QString current;
    bool braced = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (braced) {
            current += c;
            if (c == u'}') {
                if (i + 1 < text.size() && text.at(i + 1) == u'}')
                    current += text.at(++i);
                else
                    braced = false;
            }
        } else if (c == u';') {
            parts << current;
            current.clear();
        } else {
            // A brace opens a quoted value only after the attribute's equals sign. In
            // DSN=x;PWD={a;b}}c};UID=u the braces keep a;b}}c together, giving DSN=x, PWD={a;b}}c}
            // and UID=u.
            braced = braced || (c == u'{' && current.contains(u'='));
            current += c;
        }
    }
    // The last part is kept even when it is empty, so a trailing semicolon survives the join.
    parts << current;
    return parts;
}

} // namespace

QString safeDataSource(const QString &alias)
{
    // A plain DSN name has no attributes and is returned unchanged.
    if (!alias.contains(u'='))
        return alias;
    QStringList parts = attributes(alias);
    for (QString &part : parts) {
        const qsizetype equals = part.indexOf(u'=');
        if (equals < 0)
            continue;
        const QString key = part.left(equals).trimmed();
        if (key.compare(QLatin1String("PWD"), Qt::CaseInsensitive) == 0
            || key.compare(QLatin1String("PASSWORD"), Qt::CaseInsensitive) == 0)
            part = part.left(equals + 1) + QStringLiteral("***");
    }
    return parts.join(u';');
}

} // namespace StationLog
