#pragma once

#include <QByteArray>
#include <QSqlQuery>
#include <QString>

#include <memory>
#include <vector>

// Reads the rows of a statement that QtSql's ODBC driver has executed
// straight from its ODBC statement handle, with no QVariant or QString on the
// way. Where the driver can, rows come into buffers bound to the columns, one
// call a row or a block of rows instead of one a field (each call through the
// driver manager costs about as much as a short field); a value longer than
// its buffer is read again whole from its row. Otherwise each field is fetched in column order as text
// into a buffer of its own. From SQLite's driver the text is taken as the
// UTF-8 the file holds (asking it for wide characters runs every field through
// iconv); from other drivers as wide characters, which every ODBC driver
// converts from its server's encoding. The query must stay alive while the
// reader is used, and is not read through QSqlQuery meanwhile nor after.
class OdbcRowReader
{
public:
    OdbcRowReader();
    // `columns` (0-based) are those text() is asked for: only they are
    // bound, as the driver converts every bound column of every row.
    OdbcRowReader(const QSqlQuery &query, const std::vector<int> &columns);
    OdbcRowReader(OdbcRowReader &&) noexcept;
    OdbcRowReader &operator=(OdbcRowReader &&) noexcept;
    ~OdbcRowReader();

    // False when the query is not an ODBC statement.
    bool isValid() const { return m_statement != nullptr; }
    // True when rows come into bound buffers.
    bool readsBlocks() const { return m_block != nullptr; }
    // Rows a fetch brings from now on, where the driver reads blocks of rows
    // (one round trip each through a server cursor): a first screen wants
    // few, a walk to the end of a long result as many as a round trip
    // carries well. Taken at the next fetch; the rows of the present block
    // are read first.
    void setBlockRows(quint64 rows);
    quint64 blockRows() const;

    enum class Step { Row, End, Failed };
    // The next row; the driver's text on Failed.
    Step next(QString *error);
    // A field of the current row (0-based), asked for in ascending column
    // order, as UTF-8 without trailing blanks (a char(n) column comes padded)
    // and at most `maxBytes` long, cut at a character; false for a null.
    bool text(int column, qsizetype maxBytes, QByteArray *utf8);

private:
    struct Block;

    void bindBlock(quint64 rows, const std::vector<int> &columns);
    void unbind();
    bool readWhole(int column, QByteArray *raw);
    QString diagnostics() const;

    void *m_statement = nullptr;
    bool m_utf8 = false;
    std::vector<int> m_columns;
    quint64 m_wantedRows = 0;
    std::unique_ptr<Block> m_block;
};
