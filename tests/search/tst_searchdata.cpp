/*
 * Runs the catalogue search path end to end against the database that CatalogueFixture::install
 * sets up. Criteria become statement lines through QueryBuilder using the connection's dialect,
 * and SearchResultModel runs them. RecordDetailLoader then fills a FullRecordModel and a
 * CopiesModel for a given code or result row. Most tests are data-driven over the server names
 * "sqlite" and "postgresql" and pass the name through OPAC_REQUIRE_SERVER before opening their own
 * LibConnection. The expected codes, texts and counts describe that installed catalogue, so
 * changing the fixture means changing them here too.
 */
#include "CatalogueFixture.h"
#include "TestEnv.h"

#include "data/LibConnection.h"
#include "data/StreamConnection.h"
#include "data/unTools.h"
#include "search/CopiesModel.h"
#include "search/FullRecordModel.h"
#include "search/MediaTypeList.h"
#include "search/QueryBuilder.h"
#include "search/RecordDetailLoader.h"
#include "search/SearchResultModel.h"

#include <QSet>
#include <QSqlRecord>
#include <QTest>

// Lets QTest data columns hold SearchCriteria values, which QFETCH reads back in the two search
// tests.
Q_DECLARE_METATYPE(SearchCriteria)

// Searches, full records and copies run through ODBC against the scenario
// catalogue, on SQLite and on PostgreSQL.
class TestSearchData : public QObject
{
    Q_OBJECT

private:
    // Lives as long as the test object, so whatever install places in this directory is kept for
    // every test function in the run.
    QTemporaryDir m_dir;

    // Adds only the column; each _data function that calls it adds its own two server rows.
    static void addServers() { QTest::addColumn<QString>("server"); }

    // Any name other than "postgresql" opens the SQLite settings, so a misspelled server name
    // quietly tests SQLite.
    static void open(LibConnection &connection, const QString &server)
    {
        connection.open(server == QLatin1String("postgresql") ? CatalogueFixture::postgres() : CatalogueFixture::sqlite());
    }

    // A row without a code is stored as -1, and duplicate codes collapse. The set's size is
    // therefore the number of distinct codes, not of rows, and only rows loaded so far are
    // counted.
    static QSet<qint64> codes(const SearchResultModel &model)
    {
        QSet<qint64> set;
        for (int row = 0; row < model.rowCount(); ++row)
            set.insert(model.codeAt(row).value_or(-1));
        return set;
    }

    // Trimming and sorting make the comparison independent of padded columns and of the order in
    // which the server returns rows.
    static QStringList column(const QAbstractItemModel &model, int column)
    {
        QStringList values;
        for (int row = 0; row < model.rowCount(); ++row)
            values << model.index(row, column).data().toString().trimmed();
        values.sort();
        return values;
    }

private slots:
    void initTestCase()
    {
        // Stops the whole run early if the temporary directory could not be created, since install
        // needs it.
        QVERIFY(m_dir.isValid());
        CatalogueFixture::install(m_dir, QStringLiteral("opac_fx_searchdata"));
    }

    void searchFindsWhatTheFieldsDescribe_data()
    {
        QTest::addColumn<QString>("server");
        QTest::addColumn<SearchCriteria>("criteria");
        QTest::addColumn<QList<qint64>>("expected");
        // Starts from a default SearchCriteria and lets each case set only the fields it tests.
        auto c = [](auto setter) {
            SearchCriteria criteria;
            setter(criteria);
            return criteria;
        };
        // Each entry pairs a case name with its criteria and the codes it must find; an empty list
        // means no rows at all. For example, "A_1" must match code 2 alone, and "计算%基础" must reach
        // code 6.
        const QList<std::tuple<const char *, SearchCriteria, QList<qint64>>> cases{
            {"underscore is itself", c([](auto &s) { s.callNumber = QStringLiteral("A_1"); }), {2}},
            {"bracket is itself", c([](auto &s) { s.author = QStringLiteral("[美]"); }), {2}},
            {"backslash is itself", c([](auto &s) { s.callNumber = QStringLiteral("C\\1"); }), {6}},
            {"quote in fuzzy title", c([](auto &s) { s.title = QStringLiteral("O'Brien"); }), {2}},
            {"quote in exact title",
             c([](auto &s) {
                 s.title = QStringLiteral("O'Brien 选集");
                 s.exact = true;
             }),
             {2}},
            {"percent is the wildcard", c([](auto &s) { s.title = QStringLiteral("计算%基础"); }), {6}},
            {"letter case of call number", c([](auto &s) { s.callNumber = QStringLiteral("i242"); }), {1}},
            {"pinyin of other title",
             c([](auto &s) {
                 s.title = QStringLiteral("zpb");
                 s.pinyin = true;
             }),
             {1}},
            {"pinyin of other author",
             c([](auto &s) {
                 s.author = QStringLiteral("ge");
                 s.pinyin = true;
             }),
             {1}},
            {"ISBN-10 finds the 13-digit form",
             c([](auto &s) {
                 s.isbn = QStringLiteral("7-02-003220-X");
                 s.exact = true;
             }),
             {1}},
            {"ISBN fragment with hyphens", c([](auto &s) { s.isbn = QStringLiteral("7-02"); }), {1}},
            {"exact series on padded column",
             c([](auto &s) {
                 s.series = QStringLiteral("中国古典文学读本丛书");
                 s.exact = true;
             }),
             {1}},
            {"media type and author",
             c([](auto &s) {
                 s.author = QStringLiteral("作家");
                 s.mediaLine = QStringLiteral("1:图书");
             }),
             {3}},
            {"media type only", c([](auto &s) { s.mediaLine = QStringLiteral("2:光盘"); }), {2}},
            {"no such title", c([](auto &s) { s.title = QStringLiteral("不存在的书"); }), {}},
        };
        // Every case is added once per server, with the server in brackets, e.g. "no such title
        // [postgresql]".
        for (const QString &server : {QStringLiteral("sqlite"), QStringLiteral("postgresql")}) {
            for (const auto &[name, criteria, expected] : cases)
                QTest::addRow("%s [%s]", name, qPrintable(server)) << server << criteria << expected;
        }
    }

    void searchFindsWhatTheFieldsDescribe()
    {
        QFETCH(QString, server);
        QFETCH(SearchCriteria, criteria);
        QFETCH(QList<qint64>, expected);
        OPAC_REQUIRE_SERVER(server);
        LibConnection connection;
        open(connection, server);
        SearchResultModel result;
        // The statement lines depend on connection.dialect(), so the same criteria are checked as
        // SQLite and as PostgreSQL text.
        result.open(connection, QueryBuilder(criteria, connection.dialect()).statementLines());
        // The comparison is by set, so row order is ignored, and a code returned twice would not
        // be noticed.
        QCOMPARE(codes(result), QSet<qint64>(expected.begin(), expected.end()));
    }

    // Exact searches ignore letter case on PostgreSQL as fuzzy ones do (and as
    // SQL Server's usual collation does): pinyin initials typed in capitals
    // find the record.
    void exactSearchIgnoresCaseOnPostgres_data()
    {
        QTest::addColumn<SearchCriteria>("criteria");
        // Unlike c, this sets exact before the setter runs, so every case here is an exact search.
        auto exact = [](auto setter) {
            SearchCriteria criteria;
            criteria.exact = true;
            setter(criteria);
            return criteria;
        };
        QTest::newRow("pinyin title in capitals") << exact([](auto &s) {
            s.title = QStringLiteral("HLM");
            s.pinyin = true;
        });
        QTest::newRow("pinyin author in mixed case") << exact([](auto &s) {
            s.author = QStringLiteral("CxQ");
            s.pinyin = true;
        });
        QTest::newRow("call number in small letters") << exact([](auto &s) { s.callNumber = QStringLiteral("i242.4"); });
    }

    void exactSearchIgnoresCaseOnPostgres()
    {
        QFETCH(SearchCriteria, criteria);
        // Only PostgreSQL is exercised; these rows carry no server column.
        OPAC_REQUIRE_SERVER(QStringLiteral("postgresql"));
        LibConnection connection;
        open(connection, QStringLiteral("postgresql"));
        SearchResultModel result;
        result.open(connection, QueryBuilder(criteria, connection.dialect()).statementLines());
        // Each case must find code 1 and nothing else.
        QCOMPARE(codes(result), QSet<qint64>{1});
    }

    void resultRowAsTheGridShowsIt_data()
    {
        addServers();
        QTest::newRow("sqlite") << QStringLiteral("sqlite");
        QTest::newRow("postgresql") << QStringLiteral("postgresql");
    }
    void resultRowAsTheGridShowsIt()
    {
        QFETCH(QString, server);
        OPAC_REQUIRE_SERVER(server);
        LibConnection connection;
        open(connection, server);
        SearchResultModel result;
        SearchCriteria criteria;
        // A call number with exact left unset must match exactly one record, code 1.
        criteria.callNumber = QStringLiteral("I242");
        result.open(connection, QueryBuilder(criteria, connection.dialect()).statementLines());
        QCOMPARE(result.rowCount(), 1);
        // The grid formats values itself: the 1234 that FullRecordModel shows for the same record
        // becomes "1,234", the price 1234.5 becomes "1,234.50", and the date is shown as
        // yyyy-MM-dd.
        QCOMPARE(result.columnCount(), 15);
        QStringList row;
        for (int column = 0; column < result.columnCount(); ++column)
            row << result.index(0, column).data().toString().trimmed();
        QCOMPARE(row, (QStringList{QStringLiteral("I242.4"), QStringLiteral("红楼梦"), QStringLiteral("脂评本"),
                                   QStringLiteral("曹雪芹"), QStringLiteral("人民文学出版社"), QStringLiteral("1982.3"),
                                   QStringLiteral("北京"), QStringLiteral("1,234"), QStringLiteral("1634"),
                                   QStringLiteral("1,234.50"), QStringLiteral("9787020032204"),
                                   QStringLiteral("7-02-003220-X"), QStringLiteral("中国古典文学读本丛书"),
                                   QStringLiteral("张三"), QStringLiteral("2003-05-12")}));
        QCOMPARE(result.codeAt(0), std::optional<qint64>(1));
        // Asking for a row past the end gives nullopt rather than failing.
        QCOMPARE(result.codeAt(1), std::nullopt);
    }

    void fullRecordAndCopies_data()
    {
        addServers();
        QTest::newRow("sqlite") << QStringLiteral("sqlite");
        QTest::newRow("postgresql") << QStringLiteral("postgresql");
    }
    void fullRecordAndCopies()
    {
        QFETCH(QString, server);
        OPAC_REQUIRE_SERVER(server);
        LibConnection connection;
        open(connection, server);
        FullRecordModel record;
        CopiesModel copies;
        RecordDetailLoader loader(connection, &record, &copies);
        // A single reload fills both models for code 1.
        loader.reload(1);
        QVERIFY(record.hasRecord());
        QCOMPARE(record.text(QStringLiteral("bm_number")), QStringLiteral("1234"));
        QCOMPARE(record.text(QStringLiteral("bm_price")), QStringLiteral("1234.5"));
        QCOMPARE(record.text(QStringLiteral("bm_date")), QStringLiteral("2003-05-12"));
        // Each model keeps its own format: another one set here changes no other.
        FullRecordModel other;
        // The format "yyyy/M/d" drops leading zeros, so the stored date 2003-05-12 reads
        // 2003/5/12.
        record.setDateFormat(QStringLiteral("yyyy/M/d"));
        QCOMPARE(record.text(QStringLiteral("bm_date")), QStringLiteral("2003/5/12"));
        QCOMPARE(other.dateFormat(), FullRecordModel::kDefaultDateFormat);
        QCOMPARE(record.text(QStringLiteral("bm_pages")).trimmed(), QStringLiteral("1634"));
        QCOMPARE(record.text(QStringLiteral("jz_type")).trimmed(), QStringLiteral("图书"));
        QCOMPARE(record.text(QStringLiteral("zd_zhd")), QStringLiteral("平装"));
        QCOMPARE(record.text(QStringLiteral("dz_dzlx")), QStringLiteral("成人"));
        // The field name is spelled as the record spells it. A multi-line summary comes back with
        // its newline intact.
        QCOMPARE(record.text(QStringLiteral("bm_summaary")), QStringLiteral("贾宝玉与林黛玉的故事。\n全书一百二十回。"));
        // The full record for code 1 carries 34 fields.
        QCOMPARE(record.record().count(), 34);

        // The copy at location 99 has no lib_cunfang row and is not listed.
        QCOMPARE(copies.rowCount(), 2);
        // Each column is sorted on its own, so these checks do not tie a barcode to its location
        // or date.
        QCOMPARE(column(copies, 0), (QStringList{QStringLiteral("000000001"), QStringLiteral("000000002")}));
        QCOMPARE(column(copies, 1), (QStringList{QStringLiteral("一楼书库"), QStringLiteral("二楼阅览室")}));
        QCOMPARE(column(copies, 2), (QStringList{QStringLiteral("2003-05-20"), QStringLiteral("2003-05-21")}));
        // The stored status code leads, its meaning follows.
        QCOMPARE(column(copies, 3), (QStringList{QStringLiteral("0 正常"), QStringLiteral("1 借出")}));
    }

    // A record whose media type, audience or binding has no look-up row has
    // no full record, and its copies are still listed.
    void lookUpMisses_data()
    {
        QTest::addColumn<QString>("server");
        QTest::addColumn<qint64>("code");
        // Lists the barcodes each code must show after the reload; code 5 must show none.
        QTest::addColumn<QStringList>("barcodes");
        for (const QString &server : {QStringLiteral("sqlite"), QStringLiteral("postgresql")}) {
            QTest::addRow("media type missing [%s]", qPrintable(server))
                << server << qint64(4) << QStringList{QStringLiteral("000000004")};
            QTest::addRow("audience missing [%s]", qPrintable(server)) << server << qint64(5) << QStringList{};
        }
    }

    void lookUpMisses()
    {
        QFETCH(QString, server);
        QFETCH(qint64, code);
        QFETCH(QStringList, barcodes);
        OPAC_REQUIRE_SERVER(server);
        LibConnection connection;
        open(connection, server);
        FullRecordModel record;
        CopiesModel copies;
        RecordDetailLoader loader(connection, &record, &copies);
        // Loading code 1 first leaves a full record in place, so the next reload must clear it
        // rather than merely start from an empty model.
        loader.reload(1);
        loader.reload(code);
        QVERIFY(!record.hasRecord());
        // A record with no full record gives an empty string for any field.
        QCOMPARE(record.text(QStringLiteral("bm_name")), QString());
        QCOMPARE(column(copies, 0), barcodes);
    }

    void recordWithoutCopies()
    {
        // Runs on SQLite only, without passing through OPAC_REQUIRE_SERVER.
        LibConnection connection;
        open(connection, QStringLiteral("sqlite"));
        FullRecordModel record;
        CopiesModel copies;
        RecordDetailLoader loader(connection, &record, &copies);
        loader.reload(1);
        // Code 2 has a record but no copies; reloading after code 1 checks that code 1's two
        // copies are removed.
        loader.reload(2);
        QCOMPARE(record.text(QStringLiteral("bm_name")).trimmed(), QStringLiteral("O'Brien 选集"));
        QCOMPARE(copies.rowCount(), 0);
        QCOMPARE(copies.columnCount(), 4); // the grid keeps its headings
    }

    void rowWithoutAKeyReloadsNothing()
    {
        LibConnection connection;
        open(connection, QStringLiteral("sqlite"));
        SearchResultModel result;
        SearchCriteria criteria;
        criteria.title = QStringLiteral("红楼梦");
        result.open(connection, QueryBuilder(criteria, connection.dialect()).statementLines());
        FullRecordModel record;
        CopiesModel copies;
        RecordDetailLoader loader(connection, &record, &copies);
        // Row 0 of the 红楼梦 search is code 1, which has two copies.
        loader.reloadForRow(result, 0);
        QVERIFY(record.hasRecord());
        loader.reloadForRow(result, result.rowCount()); // past the last row
        // Neither out-of-range row touches the models: the record and the two copies from row 0
        // remain.
        loader.reloadForRow(result, -1);
        QCOMPARE(record.text(QStringLiteral("bm_code")), QStringLiteral("1"));
        QCOMPARE(copies.rowCount(), 2);
    }

    // The result stays open with unread rows on its own session while the
    // detail statements run on the connection: walk past the first batch,
    // reloading the detail on the way, and every row still comes with its own
    // copies.
    void resultStaysReadableWhileTheDetailReloads_data()
    {
        addServers();
        QTest::newRow("sqlite") << QStringLiteral("sqlite");
        QTest::newRow("postgresql") << QStringLiteral("postgresql");
    }
    void resultStaysReadableWhileTheDetailReloads()
    {
        QFETCH(QString, server);
        OPAC_REQUIRE_SERVER(server);
        LibConnection connection;
        open(connection, server);
        // The result reads through this session while the loader uses the connection itself, so
        // both run at once.
        StreamConnection session(connection);
        SearchResultModel result;
        SearchCriteria criteria;
        criteria.title = QStringLiteral("批量");
        result.open(session, QueryBuilder(criteria, connection.dialect()).statementLines());
        FullRecordModel record;
        CopiesModel copies;
        // The loader is built on connection, not on session, so its detail statements never share
        // the result's session.
        RecordDetailLoader loader(connection, &record, &copies);
        loader.reloadForRow(result, 0);
        // After the first reload, only the first batch of rows has been fetched.
        QCOMPARE(result.rowCount(), CatalogueGridModel::kFirstRows);

        QSet<qint64> seen;
        // Visits every seventh row, fetching batches until that row is loaded. If fetching stops
        // before the row arrives, QVERIFY2 fails with the row number.
        for (int row = 0; row < CatalogueFixture::kBulkCount; row += 7) {
            while (row >= result.rowCount() && result.canFetchMore())
                result.fetchMore();
            QVERIFY2(row < result.rowCount(), qPrintable(QStringLiteral("row %1 never arrived").arg(row)));
            const auto code = result.codeAt(row);
            QVERIFY(code);
            loader.reloadForRow(result, row);
            // Turns a code into its bulk number: the code kBulkFirstCode + 4 gives n = 5, which
            // must have the title "批量 5" and the single barcode "100005".
            const int n = int(*code) - CatalogueFixture::kBulkFirstCode + 1;
            QCOMPARE(record.text(QStringLiteral("bm_name")).trimmed(), QStringLiteral("批量 %1").arg(n));
            QCOMPARE(column(copies, 0), QStringList{QString::number(100000 + n)});
            seen.insert(*code);
        }
        while (result.canFetchMore())
            result.fetchMore();
        // Draining the remaining batches must yield every bulk row exactly once.
        QCOMPARE(result.rowCount(), CatalogueFixture::kBulkCount);
        QCOMPARE(codes(result).size(), CatalogueFixture::kBulkCount);
        // Rows 0, 7, 14 and so on below kBulkCount number (kBulkCount + 6) / 7; with 20 rows that
        // is rows 0, 7 and 14, and (20 + 6) / 7 = 3.
        QCOMPARE(seen.size(), (CatalogueFixture::kBulkCount + 6) / 7);
    }

    void mediaTypeList_data()
    {
        addServers();
        QTest::newRow("sqlite") << QStringLiteral("sqlite");
        QTest::newRow("postgresql") << QStringLiteral("postgresql");
    }
    void mediaTypeList()
    {
        QFETCH(QString, server);
        OPAC_REQUIRE_SERVER(server);
        LibConnection connection;
        open(connection, server);
        QStringList lines;
        // The callback receives the lines in order: "全部" first, then one "code:name" line per
        // media type. The last line keeps its second colon exactly as it arrives.
        MediaTypeList::read(connection, [&](const QString &line) { lines << line; });
        QCOMPARE(lines, (QStringList{QStringLiteral("全部"), QStringLiteral("1:图书"), QStringLiteral("2:光盘"),
                                     QStringLiteral("5:CD:ROM")}));
    }
};

// Runs the tests under a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(TestSearchData)
#include "tst_searchdata.moc"
