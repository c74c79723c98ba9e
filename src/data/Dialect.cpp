/*
 * Maps a server's name to one of three kinds and builds the SQL fragments that differ between
 * them: quoted text literals, exact comparisons, the page count as text and the LIKE operator and
 * its pattern characters. The kind is chosen once, with fromDbmsName or fromName, and every other
 * method only reads it. stringLiteral is the only place a text gets quoted, and equals builds on
 * it.
 */
#include "Dialect.h"

#include <QStringList>

// Matching is by substring and ignores case, and PostgreSQL is tested first, so a name holding
// "sqlite" in any case gives Sqlite only if it does not also hold "postgresql".
Dialect Dialect::fromDbmsName(const QString &dbmsName)
{
    if (dbmsName.contains(QLatin1String("PostgreSQL"), Qt::CaseInsensitive))
        return Dialect(Kind::PostgreSql);
    if (dbmsName.contains(QLatin1String("SQLite"), Qt::CaseInsensitive))
        return Dialect(Kind::Sqlite);
    return Dialect(Kind::SqlServer);
}

// Unlike fromDbmsName this needs an exact, case-sensitive match, so "MSSQL" gives no dialect at
// all.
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
    // The run is taken by value, so replace works on a copy: it's becomes 'it''s'.
    auto quote = [](QString run) {
        return QLatin1Char('\'') + run.replace(QLatin1Char('\''), QLatin1String("''")) + QLatin1Char('\'');
    };
    // A surrogate without its partner is no character, and drivers read it
    // their own way: psqlODBC joins a lone high surrogate to the next unit
    // whatever it is, so a quote right after one vanished from the statement
    // and the rest of the text became SQL. Each becomes U+FFFD here, before
    // any quote is doubled, on every server.
    const bool charTerms = m_kind == Kind::Sqlite;
    // parts collects quoted runs and char() terms and stays empty unless a surrogate pair has been
    // split off on SQLite.
    QStringList parts;
    QString run;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // For example, on SQLite a😀b gives ('a'||char(128512)||'b'), and on the other servers the
        // pair stays inside one literal.
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            if (charTerms) {
                if (!run.isEmpty())
                    parts << quote(run);
                run.clear();
                parts << QStringLiteral("char(%1)").arg(QChar::surrogateToUcs4(c, text.at(i + 1)));
            } else {
                run += c;
                run += text.at(i + 1);
            }
            // The low surrogate was consumed together with its high partner.
            ++i;
        } else if (c.isSurrogate()) {
            run += QChar(QChar::ReplacementCharacter);
        } else {
            run += c;
        }
    }
    // No pair was split off, so one plain literal is returned; empty text gives ''.
    if (parts.isEmpty())
        return quote(run);
    if (!run.isEmpty())
        parts << quote(run);
    return QLatin1Char('(') + parts.join(QLatin1String("||")) + QLatin1Char(')');
}

QString Dialect::equals(const QString &column, const QString &value) const
{
    // Both sides are lowered, so the value's case never matters on PostgreSQL.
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
    // These two wildcards count on every server, before the per-kind characters are checked.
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
