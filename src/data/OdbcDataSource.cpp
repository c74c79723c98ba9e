#include "OdbcDataSource.h"

#include <QStringList>

#include <string>

#ifdef Q_OS_WIN
#include <windows.h>
#endif
#include <odbcinst.h>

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
    // The driver manager looks in the user's data sources, then the system's.
#ifdef Q_OS_WIN
    wchar_t buffer[256] = {};
    const std::wstring section = alias.trimmed().toStdWString();
    const std::wstring key = keyword.toStdWString();
    const int length = SQLGetPrivateProfileStringW(section.c_str(), key.c_str(), L"", buffer, 256, L"odbc.ini");
    return length > 0 ? QString::fromWCharArray(buffer, length).trimmed() : QString();
#else
    char buffer[256] = {};
    const QByteArray section = alias.trimmed().toLocal8Bit();
    const QByteArray key = keyword.toLocal8Bit();
    const int length = SQLGetPrivateProfileString(section.constData(), key.constData(), "", buffer, sizeof buffer,
                                                  "odbc.ini");
    return length > 0 ? QString::fromLocal8Bit(QByteArray(buffer, length).trimmed()) : QString();
#endif
}

bool setsKeyword(const QString &alias, const QString &keyword)
{
    return !value(alias, keyword).isEmpty();
}

} // namespace OdbcDataSource
