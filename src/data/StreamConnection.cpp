#include "StreamConnection.h"

#include "OdbcDataSource.h"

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

QString StreamConnection::streamingOptions(Dialect dialect, const std::function<bool(const QString &)> &sourceSets)
{
    QList<std::pair<QString, QString>> keywords;
    switch (dialect.kind()) {
    case Dialect::Kind::Sqlite:
        keywords = {{QStringLiteral("StepAPI"), QStringLiteral("1")}};
        break;
    case Dialect::Kind::PostgreSql:
        keywords = {{QStringLiteral("UseDeclareFetch"), QStringLiteral("1")},
                    {QStringLiteral("Fetch"), QString::number(kFetchRows)}};
        break;
    case Dialect::Kind::SqlServer:
        break;
    }
    QStringList options;
    for (const auto &[keyword, value] : std::as_const(keywords)) {
        if (!sourceSets(keyword))
            options << keyword + QLatin1Char('=') + value;
    }
    return options.join(QLatin1Char(';'));
}

QSqlQuery StreamConnection::exec(const QStringList &lines)
{
    // Opened once from the station's settings; after that a closed or lost
    // session is reopened by exec itself, as the station's is.
    if (!m_opened) {
        const QString alias = m_station.alias();
        m_session.openBeside(m_station, streamingOptions(m_station.dialect(), [&alias](const QString &keyword) {
                                 return OdbcDataSource::setsKeyword(alias, keyword);
                             }));
        m_opened = true;
    }
    // SQL Server keeps the scrollable result as a server cursor and hands it
    // out a block at a time; a forward-only one would be a default result set
    // that the server pushes down the link whole.
    return m_session.exec(lines, m_station.dialect().kind() != Dialect::Kind::SqlServer);
}
