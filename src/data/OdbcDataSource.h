#pragma once

#include <QString>

// What a data source sets for itself: the keywords of its entry in the ODBC
// configuration (odbc.ini, or the registry's ODBC.INI on Windows), or those
// of the connection string the station was given in place of a name.
namespace OdbcDataSource {

// True when the data source gives the keyword a value. Keywords compare
// without regard to case, as drivers read them.
bool setsKeyword(const QString &alias, const QString &keyword);
// The value the data source gives the keyword, trimmed; empty when it gives none.
QString value(const QString &alias, const QString &keyword);
// The value the named data source's entry gives the keyword, trimmed, as the
// driver manager finds it: in the user's data sources, then the system's.
// The platform's driver manager answers (OdbcDataSourceWin.cpp,
// OdbcDataSourceUnix.cpp, chosen by the build).
QString configuredValue(const QString &name, const QString &keyword);

} // namespace OdbcDataSource
