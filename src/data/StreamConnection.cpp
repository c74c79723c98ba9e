#include "StreamConnection.h"

StreamConnection::StreamConnection(LibConnection &station)
    : m_station(station)
{
}

QSqlDatabase StreamConnection::database() const
{
    return m_session.database();
}

void StreamConnection::close()
{
    m_session.close();
}

QString StreamConnection::streamingOptions(Dialect dialect)
{
    switch (dialect.kind()) {
    case Dialect::Kind::Sqlite:
        return QStringLiteral("StepAPI=1");
    case Dialect::Kind::PostgreSql:
        return QStringLiteral("UseDeclareFetch=1;Fetch=%1").arg(kFetchRows);
    case Dialect::Kind::SqlServer:
        break;
    }
    return QString();
}

QSqlQuery StreamConnection::exec(const QStringList &lines)
{
    // Opened once from the station's settings; after that a closed or lost
    // session is reopened by exec itself, as the station's is.
    if (!m_opened) {
        m_session.openBeside(m_station, streamingOptions(m_station.dialect()));
        m_opened = true;
    }
    // SQL Server keeps the scrollable result as a server cursor and hands it
    // out a block at a time; a forward-only one would be a default result set
    // that the server pushes down the link whole.
    return m_session.exec(lines, m_station.dialect().kind() != Dialect::Kind::SqlServer);
}
