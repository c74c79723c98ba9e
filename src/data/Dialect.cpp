#include "Dialect.h"

#include <QStringList>

#include <algorithm>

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

QString Dialect::stringLiteral(const QString &text) const
{
    auto quote = [](QString run) { return QLatin1Char('\'') + run.replace(QLatin1Char('\''), QLatin1String("''")) + QLatin1Char('\''); };
    if (m_kind != Kind::Sqlite || !std::any_of(text.begin(), text.end(), [](QChar c) { return c.isHighSurrogate(); }))
        return quote(text);
    QStringList parts;
    QString run;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            if (!run.isEmpty())
                parts << quote(run);
            run.clear();
            parts << QStringLiteral("char(%1)").arg(QChar::surrogateToUcs4(text.at(i), text.at(i + 1)));
            ++i;
        } else {
            run += text.at(i);
        }
    }
    if (!run.isEmpty())
        parts << quote(run);
    return QLatin1Char('(') + parts.join(QLatin1String("||")) + QLatin1Char(')');
}

QString Dialect::equals(const QString &column, const QString &value) const
{
    if (m_kind == Kind::PostgreSql)
        return QStringLiteral("lower(%1)=lower(%2)").arg(column, stringLiteral(value));
    return column + QLatin1Char('=') + stringLiteral(value);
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
