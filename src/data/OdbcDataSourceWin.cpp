#include "OdbcDataSource.h"

#include <windows.h>

#include <odbcinst.h>

#include <string>

// The registry's ODBC.INI, read through the wide API so that any name reads.
QString OdbcDataSource::configuredValue(const QString &name, const QString &keyword)
{
    wchar_t buffer[256] = {};
    const std::wstring section = name.toStdWString();
    const std::wstring key = keyword.toStdWString();
    const int length = SQLGetPrivateProfileStringW(section.c_str(), key.c_str(), L"", buffer, 256, L"odbc.ini");
    return length > 0 ? QString::fromWCharArray(buffer, length).trimmed() : QString();
}
