#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>

#include <vector>

// The demo catalogue: the seven catalogue tables filled with Chinese records, so
// the station can be run, tested and measured without a library's server. The
// first kFixedRecords records are hand-written and stay the same whatever the
// size; the rest are composed from word lists. Each record is made from its own
// seed, so record k is the same in every catalogue that has k records, and the
// same size always gives the same rows in the same order.
class DemoCatalogue
{
public:
    enum class Type { Integer, Real, Text, DateTime };
    struct Column
    {
        QString name;
        Type type;
        int width = 0; // GBK bytes of a fixed-width text column; 0 for free text
        // Free text: the size a catalogue declares for it (varchar(n)), which
        // an ODBC driver reports and a reader sizes its buffer by.
        int declared = 0;
    };
    struct Table
    {
        QString name;
        std::vector<Column> columns;
        QString primaryKey; // empty: none
        QStringList indexed; // further columns with an index of their own
        // Text columns the station's search compares. A PostgreSQL server
        // builds trigram indexes on varchar and text only, so these are never
        // char(n) there, whatever width the catalogue gives them.
        QStringList searched;
    };
    enum TableId { Bianma, Tiaoma, Cunfang, Jiezhilx, Duzhedx, Zhuangdinglx, User, TableCount };

    // The tables in the order above; rows carry their values in column order.
    static const std::vector<Table> &schema();

    // Receives the rows. All look-up rows come first, then each record followed by
    // its copies. An empty text arrives as a null value.
    class Sink
    {
    public:
        virtual ~Sink() = default;
        virtual void row(TableId table, const QVariantList &values) = 0;
    };

    struct Summary
    {
        qint64 records = 0;
        qint64 copies = 0;
    };

    static constexpr int kFixedRecords = 20;
    static constexpr int kDefaultRecords = 2000;
    // Barcodes have nine digits; this many records stay well inside them.
    static constexpr int kMaxRecords = 100'000'000;

    // `records` in 1..kMaxRecords. Throws OpacError when the word lists are broken.
    explicit DemoCatalogue(int records);

    int records() const { return m_records; }

    Summary generate(Sink &sink) const;

    // Writes the catalogue as a SQLite file at `sqlitePath` and, when `sqlPath` is
    // not empty, the same rows as a PostgreSQL script, in one pass. Each file is
    // written beside its target and renamed over it at the end, so a reader never
    // sees half a catalogue; an existing file there is replaced only if it is an
    // earlier catalogue (a SQLite database, or a script this writer made).
    // Throws OpacError.
    Summary write(const QString &sqlitePath, const QString &sqlPath = {}) const;

    // The initials the word lists carry for `word`; a null string when the word is
    // in none of them.
    static QString readingOf(const QString &word);
    // Lines of the word lists that are malformed or whose initials do not fit.
    static QStringList wordListProblems();

private:
    int m_records;
};
