#pragma once

#include <QString>

#include <optional>

// The station's statements are written for SQL Server and go there unchanged.
// Other servers get the few fragments that differ, and nothing else changes.
class Dialect
{
public:
    enum class Kind { SqlServer, PostgreSql, Sqlite };

    constexpr Dialect() = default;
    constexpr explicit Dialect(Kind kind)
        : m_kind(kind)
    {
    }

    // From the server name that ODBC reports (SQL_DBMS_NAME). Anything not
    // recognised is treated as SQL Server, whose texts the statements are.
    static Dialect fromDbmsName(const QString &dbmsName);
    // From "mssql", "postgresql" or "sqlite".
    static std::optional<Dialect> fromName(const QString &name);

    Kind kind() const { return m_kind; }
    QString name() const;

    // The one routine that puts a text between single quotes. Every quote
    // inside is doubled, so no text a reader or an operator types can end the
    // literal and change the statement. On SQLite a character outside the
    // Basic Multilingual Plane is written as char(code point) joined to the
    // rest, because the SQLite ODBC driver cuts a statement text holding one.
    // A surrogate without its partner becomes U+FFFD on every server.
    QString stringLiteral(const QString &text) const;

    // The page count turned into text by the server.
    QString pagesAsText() const;
    // "column='value'", the exact comparison. SQL Server's usual collation and
    // the catalogue's NOCASE columns on SQLite ignore case; PostgreSQL compares
    // lower() of both sides so that an exact search finds what a fuzzy one
    // does, and an index on lower(column) keeps it fast.
    QString equals(const QString &column, const QString &value) const;
    // The pattern operator: SQL Server and SQLite compare ASCII letters
    // without regard to case (default collation, NOCASE); PostgreSQL needs ILIKE.
    QString likeOperator() const;
    // True for a character the server's LIKE reads as pattern syntax rather
    // than as itself: "%" and "_" everywhere, "[" on SQL Server (it opens a
    // character class there), the backslash on PostgreSQL (its default escape).
    bool isLikeSyntax(QChar c) const;
    // The escape character named in an ESCAPE clause; standard on all three.
    static constexpr char16_t kLikeEscape = u'\\';

    bool operator==(const Dialect &) const = default;

private:
    Kind m_kind = Kind::SqlServer;
};
