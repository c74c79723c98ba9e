#pragma once

#include "data/Dialect.h"

#include <QString>
#include <QStringList>

// Every statement the station sends, as the lines handed to the connection.
// Against SQL Server they are the station's long-standing texts, byte for
// byte; other servers get only the fragments their dialect changes.
class CatalogueStatements
{
public:
    explicit CatalogueStatements(Dialect dialect)
        : m_dialect(dialect)
    {
    }

    Dialect dialect() const { return m_dialect; }

    // "column='value'" (lower() of both on PostgreSQL).
    QString equals(const QString &column, const QString &value) const;
    // "column like '%value%'": the value is contained. A "%" typed by the reader
    // stays a wildcard; every other character the server would read as pattern
    // syntax is escaped, with an ESCAPE clause added only then.
    QString contains(const QString &column, const QString &value) const;

    QStringList mediaTypeList() const;
    // The result list: sixteen columns of lib_bianma under `condition`.
    QStringList search(const QString &condition) const;
    // The full record of one catalogue record, with its three look-ups.
    QStringList fullRecord(qint64 code) const;
    // The copies of one catalogue record with their locations.
    QStringList copies(qint64 code) const;
    // A row comes back when the operator is known. Code and password are
    // trimmed here, so callers pass what was typed.
    QStringList operatorCheck(const QString &userCode, const QString &password) const;

private:
    Dialect m_dialect;
};
