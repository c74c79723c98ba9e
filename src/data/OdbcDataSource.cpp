#include "OdbcDataSource.h"

#include <QStringList>

namespace OdbcDataSource {

QString value(const QString &alias, const QString &keyword)
{
    // A name with "=" in it is a connection string, as the driver manager
    // reads it. A value in braces holding ";" is not taken apart here: such
    // a value names no keyword the station asks about.
    if (alias.contains(QLatin1Char('='))) {
        for (const QString &part : alias.split(QLatin1Char(';'))) {
            const qsizetype equals = part.indexOf(QLatin1Char('='));
            if (equals > 0 && part.left(equals).trimmed().compare(keyword, Qt::CaseInsensitive) == 0)
                return part.mid(equals + 1).trimmed();
        }
        return {};
    }
    return configuredValue(alias.trimmed(), keyword);
}

bool setsKeyword(const QString &alias, const QString &keyword)
{
    return !value(alias, keyword).isEmpty();
}

} // namespace OdbcDataSource
