/*
 * Defines the demo catalogue's table layout and produces its rows. The layout is built once and
 * shared, and its column order is the order in which every row hands over its values. generate
 * sends all look-up and operator rows first, then each record followed by its copies, giving
 * barcodes from one counter that runs across the whole catalogue. write runs generate once through
 * a local sink that passes each row to a SQLite writer and, when a script path is given, to a
 * PostgreSQL writer as well. It finishes the writers only after the last row.
 */
#include "DemoCatalogue.h"

#include "DemoComposedRecords.h"
#include "DemoFixedRecords.h"
#include "DemoLookups.h"
#include "DemoWords.h"
#include "DemoWriters.h"
#include "data/OpacError.h"

#include <memory>

// The tables live in a function-local static filled by a lambda, so they are built on the first
// call and every later call returns the same vector.
const std::vector<DemoCatalogue::Table> &DemoCatalogue::schema()
{
    static const std::vector<Table> tables = [] {
        // col makes a fixed-width text column when given a width; a zero width means free text
        // with no declared size, which is what the integer, real and date columns use.
        auto col = [](const char *name, Type type, int width = 0) { return Column{QString::fromLatin1(name), type, width}; };
        // Free text with the size a catalogue gives it.
        auto var = [](const char *name, int declared) { return Column{QString::fromLatin1(name), Type::Text, 0, declared}; };
        const Type I = Type::Integer, R = Type::Real, T = Type::Text, D = Type::DateTime;
        // The vector has TableCount slots and each one is assigned by its TableId, so
        // schema()[Tiaoma] is lib_tiaoma whatever order the assignments take. The values in a row
        // must follow each table's column list; the Tiaoma row in generate, {code, barcode, mark,
        // place, logdate}, matches tm_code through tm_logdate.
        std::vector<Table> t(TableCount);
        t[Bianma] = {QStringLiteral("lib_bianma"),
                     {col("bm_code", I),        col("bm_bookno", T, 18),   col("bm_name", T, 80),
                      col("bm_namefu", T, 80),  var("bm_namesec", 80),     var("bm_namepy", 80),
                      var("bm_namefupy", 80),   col("bm_author", T, 46),   var("bm_authorsec", 46),
                      var("bm_authorpy", 46),   var("bm_authorsecpy", 46), col("bm_publish", T, 30),
                      col("bm_paddress", T, 8), col("bm_pdate", T, 10),    var("bm_bcbs", 20),
                      col("bm_pages", I),       var("bm_chart", 20),       var("bm_kaiben", 20),
                      var("bm_appendix", 40),   col("bm_number", R),       col("bm_price", R),
                      col("bm_bookid", T, 22),  col("bm_isbn", T, 22),     col("bm_serious", T, 80),
                      var("bm_seriouspy", 80),  var("bm_sauthor", 46),     var("bm_subject", 80),
                      var("bm_allclass", 40),   var("bm_additional", 200), var("bm_summaary", 1000),
                      var("bm_link", 200),      var("bm_country", 10),     col("bm_user", T, 8),
                      col("bm_date", D),        var("bm_mark", 10),        var("bm_cotinue", 10),
                      col("bm_jiezhi", I),      col("bm_dzlx", I),         col("bm_zhd", I)},
                     QStringLiteral("bm_code"),
                     {QStringLiteral("bm_bookno")},
                     {QStringLiteral("bm_bookno"), QStringLiteral("bm_name"), QStringLiteral("bm_namefu"),
                      QStringLiteral("bm_namepy"), QStringLiteral("bm_namefupy"), QStringLiteral("bm_author"),
                      QStringLiteral("bm_authorsec"), QStringLiteral("bm_authorpy"), QStringLiteral("bm_authorsecpy"),
                      QStringLiteral("bm_publish"), QStringLiteral("bm_bookid"), QStringLiteral("bm_isbn"),
                      QStringLiteral("bm_subject"), QStringLiteral("bm_serious"), QStringLiteral("bm_seriouspy")}};
        // lib_tiaoma has no primary key, since one record has many copies; tm_code carries its own
        // index instead, and it holds the owning record's bm_code.
        t[Tiaoma] = {QStringLiteral("lib_tiaoma"),
                     {col("tm_code", I), col("tm_barcode", T, 9), col("tm_mark", T, 1), col("tm_place", I),
                      col("tm_logdate", D)},
                     {},
                     {QStringLiteral("tm_code")},
                     {}};
        t[Cunfang] = {QStringLiteral("lib_cunfang"),
                      {col("cf_id", I), col("cf_place", T, 20)},
                      QStringLiteral("cf_id"),
                      {},
                      {}};
        t[Jiezhilx] = {QStringLiteral("lib_jiezhilx"),
                       {col("jz_id", I), var("jz_type", 20)},
                       QStringLiteral("jz_id"),
                       {},
                       {}};
        t[Duzhedx] = {QStringLiteral("lib_duzhedx"), {col("dz_id", I), var("dz_dzlx", 20)}, QStringLiteral("dz_id"), {}, {}};
        t[Zhuangdinglx] = {QStringLiteral("lib_zhuangdinglx"),
                           {col("zd_id", I), var("zd_zhd", 20)},
                           QStringLiteral("zd_id"),
                           {},
                           {}};
        t[User] = {QStringLiteral("lib_user"), {var("us_code", 20), var("us_pass", 20)}, QStringLiteral("us_code"), {}, {}};
        return t;
    }();
    return tables;
}

// Both checks run here, so a bad size or broken word lists fail before write opens any file. The
// word-list check builds the DemoWords singleton, and only the first problem goes into the
// message.
DemoCatalogue::DemoCatalogue(int records)
    : m_records(records)
{
    if (records < 1 || records > kMaxRecords)
        throw OpacError(QStringLiteral("the number of records must be between 1 and %1").arg(kMaxRecords));
    const QStringList problems = wordListProblems();
    if (!problems.isEmpty())
        throw OpacError(QStringLiteral("demo word lists: ") + problems.first());
}

DemoCatalogue::Summary DemoCatalogue::generate(Sink &sink) const
{
    // The generic lambda accepts any of the four look-up arrays, since each holds IdName rows that
    // become {id, name}.
    auto lookups = [&](TableId table, const auto &rows) {
        for (const DemoLookups::IdName &row : rows)
            sink.row(table, {row.id, QString::fromUtf16(row.name)});
    };
    lookups(Cunfang, DemoLookups::kLocations);
    lookups(Jiezhilx, DemoLookups::kMediaTypes);
    lookups(Duzhedx, DemoLookups::kAudiences);
    lookups(Zhuangdinglx, DemoLookups::kBindings);
    for (const DemoLookups::Operator &op : DemoLookups::kOperators)
        sink.row(User, {QString::fromUtf16(op.code), QString::fromUtf16(op.password)});

    Summary summary;
    // The barcode count is not reset per record, so barcodes stay unique and in order. If record 1
    // has 5 copies and record 2 has 2, they get 000000001 to 000000005 and then 000000006 and
    // 000000007. rightJustified pads to nine digits but does not cut a longer number.
    qint64 barcode = 0;
    for (qint64 code = 1; code <= m_records; ++code) {
        // Codes up to kFixedRecords take the hand-written records and later codes are composed
        // from their own seed. With 2000 records, codes 1 to 20 are fixed and 21 to 2000 are
        // composed.
        const DemoRecord r = code <= kFixedRecords ? fixedDemoRecord(int(code)) : composedDemoRecord(code);
        sink.row(Bianma, r.bianmaRow());
        for (const DemoCopy &c : r.copies) {
            ++barcode;
            sink.row(Tiaoma, {code, QString::number(barcode).rightJustified(9, u'0'), c.mark, c.place, c.logdate});
        }
        // The copy count is added after the copies are sent, so a record without copies still
        // counts as a record and adds nothing to copies.
        summary.copies += qint64(r.copies.size());
        ++summary.records;
    }
    return summary;
}

// The PostgreSQL writer is made only for a non-empty script path, and it is given the record
// count.
DemoCatalogue::Summary DemoCatalogue::write(const QString &sqlitePath, const QString &sqlPath) const
{
    DemoSqliteWriter sqlite(sqlitePath);
    std::unique_ptr<DemoPostgresWriter> postgres;
    if (!sqlPath.isEmpty())
        postgres = std::make_unique<DemoPostgresWriter>(sqlPath, m_records);

    // FanOut hands each row to the sinks in the order they were added, so both targets receive
    // identical rows from a single generate pass.
    struct FanOut : Sink
    {
        std::vector<Sink *> sinks;
        void row(TableId table, const QVariantList &values) override
        {
            for (Sink *s : sinks)
                s->row(table, values);
        }
    } fanOut;
    fanOut.sinks.push_back(&sqlite);
    if (postgres)
        fanOut.sinks.push_back(postgres.get());

    // finish is reached only after generate returns. If generate throws, neither writer is
    // finished.
    const Summary summary = generate(fanOut);
    sqlite.finish();
    if (postgres)
        postgres->finish();
    return summary;
}

// Both static helpers read the process-wide DemoWords instance, so they need no catalogue object.
QString DemoCatalogue::readingOf(const QString &word)
{
    return DemoWords::instance().initialsOf(word);
}

QStringList DemoCatalogue::wordListProblems()
{
    return DemoWords::instance().problems;
}
