#include "Dialect.h"

Dialect Dialect::fromDbmsName(const QString &dbmsName)
{
    if (dbmsName.contains(QLatin1String("PostgreSQL"), Qt::CaseInsensitive))
        return Dialect(Kind::PostgreSql);
    if (dbmsName.contains(QLatin1String("SQLite"), Qt::CaseInsensitive))
        return Dialect(Kind::Sqlite);
    return Dialect(Kind::SqlServer);
}

std::optional<Dialect> Dialect::fromName(const QString &name)
{
    if (name == QLatin1String("mssql"))
        return Dialect(Kind::SqlServer);
    if (name == QLatin1String("postgresql"))
        return Dialect(Kind::PostgreSql);
    if (name == QLatin1String("sqlite"))
        return Dialect(Kind::Sqlite);
    return std::nullopt;
}

QString Dialect::name() const
{
    switch (m_kind) {
    case Kind::SqlServer:
        return QStringLiteral("mssql");
    case Kind::PostgreSql:
        return QStringLiteral("postgresql");
    case Kind::Sqlite:
        return QStringLiteral("sqlite");
    }
    return {};
}

QString Dialect::pagesAsText() const
{
    return m_kind == Kind::SqlServer ? QStringLiteral("CONVERT(char,bm_pages)") : QStringLiteral("CAST(bm_pages AS TEXT)");
}

QString Dialect::likeOperator() const
{
    return m_kind == Kind::PostgreSql ? QStringLiteral("ilike") : QStringLiteral("like");
}

bool Dialect::isLikeSyntax(QChar c) const
{
    if (c == u'%' || c == u'_')
        return true;
    switch (m_kind) {
    case Kind::SqlServer:
        return c == u'[';
    case Kind::PostgreSql:
        return c == kLikeEscape;
    case Kind::Sqlite:
        return false;
    }
    return false;
}
