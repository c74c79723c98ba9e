#include "OdbcDataSource.h"

#include <odbcinst.h>

// unixODBC's (or iODBC's) odbc.ini, read in the narrow encoding it keeps.
QString OdbcDataSource::configuredValue(const QString &name, const QString &keyword)
{
    char buffer[256] = {};
    const QByteArray section = name.toLocal8Bit();
    const QByteArray key = keyword.toLocal8Bit();
    const int length = SQLGetPrivateProfileString(section.constData(), key.constData(), "", buffer, sizeof buffer,
                                                  "odbc.ini");
    return length > 0 ? QString::fromLocal8Bit(QByteArray(buffer, length).trimmed()) : QString();
}
