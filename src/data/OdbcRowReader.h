#pragma once

#include <QByteArray>
#include <QSqlQuery>
#include <QString>

// Reads the rows of a statement that QtSql's ODBC driver has executed
// straight from its ODBC statement handle: each field fetched in column order
// as text into a buffer of its own, with no QVariant or QString on the way.
// From SQLite's driver the text is taken as the UTF-8 the file holds (asking
// it for wide characters runs every field through iconv); from other drivers
// as wide characters, which every ODBC driver converts from its server's
// encoding. The query must stay alive while the reader is used, and is not
// read through QSqlQuery meanwhile.
class OdbcRowReader
{
public:
    OdbcRowReader() = default;
    explicit OdbcRowReader(const QSqlQuery &query);

    // False when the query is not an ODBC statement.
    bool isValid() const { return m_statement != nullptr; }

    enum class Step { Row, End, Failed };
    // The next row; the driver's text on Failed.
    Step next(QString *error);
    // A field of the current row (0-based), asked for in ascending column
    // order, as UTF-8 without trailing blanks (a char(n) column comes padded)
    // and at most `maxBytes` long, cut at a character; false for a null.
    bool text(int column, qsizetype maxBytes, QByteArray *utf8);

private:
    QString diagnostics() const;

    void *m_statement = nullptr;
    bool m_utf8 = false;
};
