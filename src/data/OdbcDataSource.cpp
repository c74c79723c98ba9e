#include "OdbcDataSource.h"

#include <QStringList>

#include <string>

#ifdef Q_OS_WIN
#include <windows.h>
#endif
#include <odbcinst.h>

namespace OdbcDataSource {

bool setsKeyword(const QString &alias, const QString &keyword)
{
    // A name with "=" in it is a connection string, as the driver manager
    // reads it. A value in braces holding ";" is not taken apart here: such
    // a value names no keyword the station asks about.
    if (alias.contains(QLatin1Char('='))) {
        for (const QString &part : alias.split(QLatin1Char(';'))) {
            const qsizetype equals = part.indexOf(QLatin1Char('='));
            if (equals > 0 && part.left(equals).trimmed().compare(keyword, Qt::CaseInsensitive) == 0
                && !part.mid(equals + 1).trimmed().isEmpty())
                return true;
        }
        return false;
    }
    // The driver manager looks in the user's data sources, then the system's.
#ifdef Q_OS_WIN
    wchar_t value[256] = {};
    const std::wstring section = alias.trimmed().toStdWString();
    const std::wstring key = keyword.toStdWString();
    const int length = SQLGetPrivateProfileStringW(section.c_str(), key.c_str(), L"", value, 256, L"odbc.ini");
    return length > 0 && !QString::fromWCharArray(value, length).trimmed().isEmpty();
#else
    char value[256] = {};
    const QByteArray section = alias.trimmed().toLocal8Bit();
    const QByteArray key = keyword.toLocal8Bit();
    const int length = SQLGetPrivateProfileString(section.constData(), key.constData(), "", value, sizeof value,
                                                  "odbc.ini");
    return length > 0 && !QByteArray(value, length).trimmed().isEmpty();
#endif
}

} // namespace OdbcDataSource
