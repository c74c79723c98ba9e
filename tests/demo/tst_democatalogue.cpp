/*
 * Generates a demo catalogue once, into a temporary SQLite file and an SQL script, and then checks
 * it through a named Qt SQL connection. initTestCase must run first: it writes both files and
 * opens the "demo" connection that query and value use, and cleanupTestCase closes and removes
 * that connection. The tests check the schema, storage types, ASCII-case-insensitive comparison,
 * index use, fixed records and joins. They also check the data's own rules: pinyin initials, GBK
 * widths and ISBN check digits. Further tests compare files from repeated or smaller runs, load
 * the script into PostgreSQL and read dates through ODBC, each opening and removing its own named
 * connection.
 */
#include "TestEnv.h"

#include "data/Gbk.h"
#include "data/OpacError.h"
#include "demo/DemoCatalogue.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>

// The demo catalogue read back from a real SQLite file: what the station's
// statements rely on, the rows tests elsewhere rely on, and the data's own rules
// (initials, ISBN check digits, widths), checked independently of the generator.
class TestDemoCatalogue : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void wordListsAreConsistent();
    void readingsOfWords_data();
    void readingsOfWords();

    void tablesHaveTheirColumns_data();
    void tablesHaveTheirColumns();
    void valuesHaveTheirTypes();
    void textComparesWithoutAsciiCase_data();
    void textComparesWithoutAsciiCase();
    void keysAreIndexed_data();
    void keysAreIndexed();

    void fixedRecords_data();
    void fixedRecords();
    void lookupsAndCopies();
    void detailAndCopiesJoins_data();
    void detailAndCopiesJoins();

    void initialsFollowTheChineseCharacters();
    void fixedWidthColumnsFitAndAreUnpadded();
    void isbnsHaveValidCheckDigits();

    void sameSizeGivesTheSameFiles();
    void smallerCatalogueIsAPrefix();
    void postgresScriptLoadsTheSameCatalogue();
    void odbcReadsDatesAsTimestamps();

private:
    // Runs sql on the demo connection and logs a failure with qWarning, but still returns the
    // query, so a bad statement shows up as an empty result.
    QSqlQuery query(const QString &sql);
    // First column of the first row, or an invalid QVariant when there is no row; toInt on that
    // gives 0, which makes count checks fail.
    QVariant value(const QString &sql);

    // Holds both generated files for the whole run; QTemporaryDir deletes them on destruction.
    QTemporaryDir m_dir;
    QString m_db, m_sql;
    // Catalogue size used by initTestCase and sameSizeGivesTheSameFiles; isbnsHaveValidCheckDigits
    // needs more than 100 records of each ISBN form, so it cannot be made much smaller.
    static constexpr int kRecords = 3000;
};

namespace {

// Name shared by initTestCase, query and cleanupTestCase; other tests use their own names so they
// do not replace this connection.
const QString kConnection = QStringLiteral("demo");

int hanCount(const QString &text)
{
    int count = 0;
    // Iterates code points via toUcs4, so a Han character outside the BMP counts once rather than
    // as two surrogates.
    for (const char32_t c : QStringView(text).toUcs4()) {
        if (QChar::script(c) == QChar::Script_Han)
            ++count;
    }
    return count;
}

// Removes hyphens only, so any other separator stays and makes the validity checks fail.
QString digitsOnly(QString text)
{
    return text.remove(u'-');
}

// Weights 1 and 3 alternate from the left, and the sum must be a multiple of 10; for 9787020032204
// the weighted sum is 80.
bool validIsbn13(const QString &digits)
{
    // The regex guarantees 13 ASCII digits, so digitValue below never returns -1.
    if (digits.size() != 13 || !QRegularExpression(QStringLiteral("^\\d{13}$")).match(digits).hasMatch())
        return false;
    int sum = 0;
    for (int i = 0; i < 13; ++i)
        sum += digits.at(i).digitValue() * (i % 2 ? 3 : 1);
    return sum % 10 == 0;
}

// Weights run from 10 down to 1, and the sum must be a multiple of 11; for 7020032206 the sum is
// 121 = 11 × 11.
bool validIsbn10(const QString &text)
{
    if (text.size() != 10)
        return false;
    int sum = 0;
    for (int i = 0; i < 10; ++i) {
        const QChar c = text.at(i);
        // X is accepted only in the last position, as 10; anywhere else its digitValue of -1
        // rejects the number.
        const int v = (i == 9 && c == u'X') ? 10 : c.digitValue();
        if (v < 0)
            return false;
        sum += (10 - i) * v;
    }
    return sum % 11 == 0;
}

QByteArray readAll(const QString &path)
{
    QFile f(path);
    // An unreadable file yields an empty array, so sameSizeGivesTheSameFiles also checks
    // non-emptiness to avoid two missing files comparing equal.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

void TestDemoCatalogue::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_db = m_dir.filePath(QStringLiteral("demo.db"));
    m_sql = m_dir.filePath(QStringLiteral("demo.sql"));
    // The summary's record count must equal the requested size before anything is read back.
    const auto summary = DemoCatalogue(kRecords).write(m_db, m_sql);
    QCOMPARE(summary.records, kRecords);
    // The connection is registered under kConnection and stays open for all tests until
    // cleanupTestCase.
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), kConnection);
    db.setDatabaseName(m_db);
    QVERIFY2(db.open(), qPrintable(db.lastError().text()));
}

void TestDemoCatalogue::cleanupTestCase()
{
    QSqlDatabase::database(kConnection).close();
    QSqlDatabase::removeDatabase(kConnection);
}

QSqlQuery TestDemoCatalogue::query(const QString &sql)
{
    QSqlQuery q(QSqlDatabase::database(kConnection));
    if (!q.exec(sql))
        qWarning("%s: %s", qPrintable(sql), qPrintable(q.lastError().text()));
    return q;
}

QVariant TestDemoCatalogue::value(const QString &sql)
{
    QSqlQuery q = query(sql);
    return q.next() ? q.value(0) : QVariant();
}

void TestDemoCatalogue::wordListsAreConsistent()
{
    // An empty list means the generator found no inconsistency in its own word lists.
    QCOMPARE(DemoCatalogue::wordListProblems(), QStringList());
}

void TestDemoCatalogue::readingsOfWords_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("initials");
    // Characters with more than one reading, in the reading of the word.
    QTest::newRow("重 chong in 重庆") << QStringLiteral("重庆旅游") << QStringLiteral("cqly");
    QTest::newRow("重 chong in a name") << QStringLiteral("重阳") << QStringLiteral("cy");
    QTest::newRow("行 hang in 银行") << QStringLiteral("银行会计") << QStringLiteral("yhkj");
    QTest::newRow("行 xing in 旅行") << QStringLiteral("旅行") << QStringLiteral("lx");
    QTest::newRow("会 kuai in 会计") << QStringLiteral("会计学") << QStringLiteral("kjx");
    QTest::newRow("长 chang in 长城") << QStringLiteral("长城") << QStringLiteral("cc");
    QTest::newRow("长 chang in 长江边的") << QStringLiteral("长江边的") << QStringLiteral("cjbd");
    QTest::newRow("乐 yue in 音乐") << QStringLiteral("音乐") << QStringLiteral("yy");
    QTest::newRow("乐 le in 快乐") << QStringLiteral("快乐") << QStringLiteral("kl");
    QTest::newRow("传 chuan in 传说") << QStringLiteral("传说") << QStringLiteral("cs");
    QTest::newRow("校 jiao in 校订") << QStringLiteral("校订") << QStringLiteral("jd");
    QTest::newRow("藏 zang in 西藏") << QStringLiteral("西藏") << QStringLiteral("xz");
    QTest::newRow("厦 xia in 厦门") << QStringLiteral("厦门") << QStringLiteral("xm");
    QTest::newRow("的 de") << QStringLiteral("平凡的") << QStringLiteral("pfd");
    QTest::newRow("都 du in 雾都") << QStringLiteral("雾都孤儿") << QStringLiteral("wdge");
    QTest::newRow("surname 单 shan") << QStringLiteral("单") << QStringLiteral("s");
    QTest::newRow("surname 曾 zeng") << QStringLiteral("曾") << QStringLiteral("z");
    QTest::newRow("surname 解 xie") << QStringLiteral("解") << QStringLiteral("x");
    QTest::newRow("surname 查 zha") << QStringLiteral("查") << QStringLiteral("z");
    QTest::newRow("compound surname") << QStringLiteral("尉迟") << QStringLiteral("yc");
    // Latin letters, digits and signs have no initials.
    QTest::newRow("Latin and Chinese") << QStringLiteral("Windows操作") << QStringLiteral("cz");
    QTest::newRow("digits") << QStringLiteral("21世纪") << QStringLiteral("sj");
    QTest::newRow("brackets and dot") << QStringLiteral("（哥伦比亚）加西亚·马尔克斯") << QStringLiteral("glbyjxymeks");
    QTest::newRow("quotation marks") << QStringLiteral("普通高等教育“十一五”国家级规划教材")
                                     << QStringLiteral("ptgdjysywgjjghjc");
}

void TestDemoCatalogue::readingsOfWords()
{
    QFETCH(QString, word);
    QFETCH(QString, initials);
    QCOMPARE(DemoCatalogue::readingOf(word), initials);
}

void TestDemoCatalogue::tablesHaveTheirColumns_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("columns");
    // The names are compared as sorted sets, so column order in the table does not matter, but
    // every name must match exactly.
    QTest::newRow("records") << QStringLiteral("lib_bianma")
                             << QStringLiteral(
                                    "bm_code bm_bookno bm_name bm_namefu bm_namesec bm_namepy bm_namefupy bm_author "
                                    "bm_authorsec bm_authorpy bm_authorsecpy bm_publish bm_paddress bm_pdate bm_bcbs "
                                    "bm_pages bm_chart bm_kaiben bm_appendix bm_number bm_price bm_bookid bm_isbn "
                                    "bm_serious bm_seriouspy bm_sauthor bm_subject bm_allclass bm_additional "
                                    "bm_summaary bm_link bm_country bm_user bm_date bm_mark bm_cotinue bm_jiezhi "
                                    "bm_dzlx bm_zhd");
    QTest::newRow("copies") << QStringLiteral("lib_tiaoma")
                            << QStringLiteral("tm_code tm_barcode tm_mark tm_place tm_logdate");
    QTest::newRow("locations") << QStringLiteral("lib_cunfang") << QStringLiteral("cf_id cf_place");
    QTest::newRow("media types") << QStringLiteral("lib_jiezhilx") << QStringLiteral("jz_id jz_type");
    QTest::newRow("audiences") << QStringLiteral("lib_duzhedx") << QStringLiteral("dz_id dz_dzlx");
    QTest::newRow("bindings") << QStringLiteral("lib_zhuangdinglx") << QStringLiteral("zd_id zd_zhd");
    QTest::newRow("operators") << QStringLiteral("lib_user") << QStringLiteral("us_code us_pass");
}

void TestDemoCatalogue::tablesHaveTheirColumns()
{
    QFETCH(QString, table);
    QFETCH(QString, columns);
    // record() is empty for an unknown table, so a missing table fails the comparison instead of
    // passing.
    const QSqlRecord record = QSqlDatabase::database(kConnection).record(table);
    QStringList actual;
    for (int i = 0; i < record.count(); ++i)
        actual << record.fieldName(i);
    QStringList expected = columns.split(u' ');
    actual.sort();
    expected.sort();
    QCOMPARE(actual, expected);
    // Each table must also hold at least one row.
    QVERIFY(value(QStringLiteral("select count(*) from ") + table).toInt() > 0);
}

void TestDemoCatalogue::valuesHaveTheirTypes()
{
    // Storage classes, whatever the declared types say.
    auto typesOf = [&](const QString &column, const QString &table) {
        QStringList types;
        QSqlQuery q = query(QStringLiteral("select distinct typeof(%1) from %2").arg(column, table));
        while (q.next())
            types << q.value(0).toString();
        types.sort();
        return types.join(u',');
    };
    QCOMPARE(typesOf(QStringLiteral("bm_code"), QStringLiteral("lib_bianma")), QStringLiteral("integer"));
    QCOMPARE(typesOf(QStringLiteral("bm_jiezhi"), QStringLiteral("lib_bianma")), QStringLiteral("integer"));
    QCOMPARE(typesOf(QStringLiteral("bm_number"), QStringLiteral("lib_bianma")), QStringLiteral("real"));
    QCOMPARE(typesOf(QStringLiteral("bm_price"), QStringLiteral("lib_bianma")), QStringLiteral("real"));
    QCOMPARE(typesOf(QStringLiteral("bm_pages"), QStringLiteral("lib_bianma")), QStringLiteral("integer,null"));
    QCOMPARE(typesOf(QStringLiteral("bm_name"), QStringLiteral("lib_bianma")), QStringLiteral("text"));
    QCOMPARE(typesOf(QStringLiteral("tm_code"), QStringLiteral("lib_tiaoma")), QStringLiteral("integer"));
    QCOMPARE(typesOf(QStringLiteral("tm_place"), QStringLiteral("lib_tiaoma")), QStringLiteral("integer"));
    // GLOB pattern for "YYYY-MM-DD HH:MM:SS" with restricted leading digits; GLOB must match the
    // whole value.
    const QString isoDate = QStringLiteral("'[12][0-9][0-9][0-9]-[01][0-9]-[0-3][0-9] [012][0-9]:[0-5][0-9]:[0-5][0-9]'");
    // NULL dates make "not glob" NULL, so they are not counted here.
    QCOMPARE(value(QStringLiteral("select count(*) from lib_bianma where bm_date not glob ") + isoDate).toInt(), 0);
    QCOMPARE(value(QStringLiteral("select count(*) from lib_tiaoma where tm_logdate not glob ") + isoDate).toInt(), 0);
    // A copy is registered once its record is catalogued.
    QCOMPARE(value(QStringLiteral("select count(*) from lib_tiaoma, lib_bianma where tm_code=bm_code "
                                  "and substr(tm_logdate,1,10) < substr(bm_date,1,10)"))
                 .toInt(),
             0);
    // The publication date is a year or a year and month.
    QCOMPARE(value(QStringLiteral("select count(*) from lib_bianma where bm_pdate not glob '[12][0-9][0-9][0-9]' "
                                  "and bm_pdate not glob '[12][0-9][0-9][0-9]-[01][0-9]'"))
                 .toInt(),
             0);
}

void TestDemoCatalogue::textComparesWithoutAsciiCase_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<int>("rows");
    // Each query differs from the stored text only in ASCII case, as "JSJSYCZ" against record 5's
    // "jsjsycz". SQLite's LIKE ignores ASCII case by default, but the '=' rows need the columns
    // themselves to compare without case.
    QTest::newRow("pinyin, upper case, exact")
        << QStringLiteral("select count(*) from lib_bianma where bm_namepy='JSJSYCZ'") << 1;
    QTest::newRow("pinyin, mixed case, fuzzy")
        << QStringLiteral("select count(*) from lib_bianma where bm_namepy like '%JsJsY%'") << 1;
    QTest::newRow("call number, lower case")
        << QStringLiteral("select count(*) from lib_bianma where bm_bookno='tp316.7/45'") << 1;
    QTest::newRow("Latin in a title") << QStringLiteral(
        "select count(*) from lib_bianma where bm_name='计算机使用：WINDOWS操作'")
                                      << 1;
    QTest::newRow("operator code") << QStringLiteral("select count(*) from lib_user where us_code='LIB01'") << 1;
    QTest::newRow("media type") << QStringLiteral("select count(*) from lib_jiezhilx where jz_type='cd:rom'") << 1;
}

void TestDemoCatalogue::textComparesWithoutAsciiCase()
{
    QFETCH(QString, sql);
    QFETCH(int, rows);
    QCOMPARE(value(sql).toInt(), rows);
}

void TestDemoCatalogue::keysAreIndexed_data()
{
    QTest::addColumn<QString>("sql");
    QTest::newRow("record key") << QStringLiteral("select * from lib_bianma where bm_code=5");
    QTest::newRow("copies of a record") << QStringLiteral("select * from lib_tiaoma where tm_code=5");
    QTest::newRow("call number") << QStringLiteral("select * from lib_bianma where bm_bookno='I242.47/1'");
    QTest::newRow("media type") << QStringLiteral("select * from lib_jiezhilx where jz_id=1");
    QTest::newRow("audience") << QStringLiteral("select * from lib_duzhedx where dz_id=1");
    QTest::newRow("binding") << QStringLiteral("select * from lib_zhuangdinglx where zd_id=1");
    QTest::newRow("location") << QStringLiteral("select * from lib_cunfang where cf_id=1");
    QTest::newRow("operator") << QStringLiteral("select * from lib_user where us_code='lib01'");
}

void TestDemoCatalogue::keysAreIndexed()
{
    QFETCH(QString, sql);
    // Column 3 of SQLite's EXPLAIN QUERY PLAN output is the readable detail of each step.
    QSqlQuery plan = query(QStringLiteral("explain query plan ") + sql);
    QStringList steps;
    while (plan.next())
        steps << plan.value(3).toString();
    const QString text = steps.join(u'\n');
    // The plan must use an index or key ("USING") and must not begin with a full table SCAN.
    QVERIFY2(text.contains(QLatin1String("USING")) && !text.startsWith(QLatin1String("SCAN")), qPrintable(text));
}

void TestDemoCatalogue::fixedRecords_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QVariant>("expected");
    // The QVariant's type chooses how fixedRecords compares, so doubles are given for real columns
    // and ints or strings for the rest.
    auto row = [](const char *name, int code, const char *column, const QVariant &expected) {
        QTest::newRow(name) << code << QString::fromLatin1(column) << expected;
    };
    row("1 title", 1, "bm_name", QStringLiteral("红楼梦"));
    row("1 initials", 1, "bm_namepy", QStringLiteral("hlm"));
    row("1 ISBN-10 as printed", 1, "bm_bookid", QStringLiteral("7-02-003220-6"));
    row("1 ISBN-13 digits", 1, "bm_isbn", QStringLiteral("9787020032204"));
    row("1 call number", 1, "bm_bookno", QStringLiteral("I242.47/1"));
    // A double, so the real column is compared numerically rather than as text like "5.0".
    row("1 copies", 1, "bm_number", 5.0);
    row("3 传 zhuan", 3, "bm_namepy", QStringLiteral("shz"));
    row("5 mixed title", 5, "bm_name", QStringLiteral("计算机使用：Windows操作"));
    row("5 mixed title initials", 5, "bm_namepy", QStringLiteral("jsjsycz"));
    row("6 other title initials", 6, "bm_namefupy", QStringLiteral("db"));
    row("6 ISBN-13 as printed", 6, "bm_bookid", QStringLiteral("978-7-121-05413-6"));
    row("7 长 chang", 7, "bm_namepy", QStringLiteral("ccsh"));
    row("8 重 chong", 8, "bm_namepy", QStringLiteral("cqlyzn"));
    row("8 place", 8, "bm_paddress", QStringLiteral("重庆"));
    row("8 surname 曾", 8, "bm_authorpy", QStringLiteral("zcq"));
    row("9 行 hang, 会 kuai", 9, "bm_namepy", QStringLiteral("yhkjx"));
    row("9 surname 单", 9, "bm_authorpy", QStringLiteral("sxd"));
    row("9 surname 解", 9, "bm_authorsecpy", QStringLiteral("xjgs"));
    row("12 乐 yue", 12, "bm_namefupy", QStringLiteral("jxyj"));
    row("12 disc", 12, "bm_jiezhi", 2);
    row("13 colon media type", 13, "bm_jiezhi", 5);
    row("14 padded media type", 14, "bm_jiezhi", 3);
    // Codes 15 to 17 point at look-up rows that do not exist; detailAndCopiesJoins relies on this.
    row("15 no media type row", 15, "bm_jiezhi", 99);
    row("16 no audience row", 16, "bm_dzlx", 99);
    row("17 no binding row", 17, "bm_zhd", 99);
    row("18 no copies", 18, "bm_number", 0.0);
    row("19 着 zhe", 19, "bm_namepy", QStringLiteral("hz"));
    row("20 Latin author", 20, "bm_authorpy", QStringLiteral("m"));
    row("20 quote in series", 20, "bm_serious", QStringLiteral("O'Reilly精品图书系列"));
    row("20 series initials", 20, "bm_seriouspy", QStringLiteral("jptsxl"));
}

void TestDemoCatalogue::fixedRecords()
{
    QFETCH(int, code);
    QFETCH(QString, column);
    QFETCH(QVariant, expected);
    const QVariant actual = value(QStringLiteral("select %1 from lib_bianma where bm_code=%2").arg(column).arg(code));
    // Doubles are compared numerically and everything else as text, so the int 2 matches a stored
    // integer 2.
    if (expected.typeId() == QMetaType::Double)
        QCOMPARE(actual.toDouble(), expected.toDouble());
    else
        QCOMPARE(actual.toString(), expected.toString());
}

void TestDemoCatalogue::lookupsAndCopies()
{
    QStringList marks;
    QSqlQuery q = query(QStringLiteral("select distinct tm_mark from lib_tiaoma order by 1"));
    while (q.next())
        marks << q.value(0).toString();
    // The distinct copy marks, sorted, must be exactly these five.
    QCOMPARE(marks, (QStringList{QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("4"),
                                 QStringLiteral("9")}));
    // Copies must be spread over at least four existing locations.
    QVERIFY(
        value(QStringLiteral("select count(distinct tm_place) from lib_tiaoma, lib_cunfang where tm_place=cf_id")).toInt()
        >= 4);
    // One media type keeps its trailing blanks, one holds a colon.
    QCOMPARE(value(QStringLiteral("select jz_type from lib_jiezhilx where jz_id=3")).toString(), QStringLiteral("期刊   "));
    // jz_id 5 holds a colon, and its upper case text matches the lower case query in
    // textComparesWithoutAsciiCase.
    QCOMPARE(value(QStringLiteral("select jz_type from lib_jiezhilx where jz_id=5")).toString(), QStringLiteral("CD:ROM"));
    QVERIFY(value(QStringLiteral("select count(*) from lib_jiezhilx")).toInt() >= 4);
    // The built-in supervisor must not be an operator: it is accepted only when
    // this table cannot be read.
    QVERIFY(value(QStringLiteral("select count(*) from lib_user")).toInt() > 0);
    // No operator row may use this code.
    QCOMPARE(value(QStringLiteral("select count(*) from lib_user where us_code='warden'")).toInt(), 0);
    // The number of copies a record states is the number it has.
    QCOMPARE(value(QStringLiteral("select count(*) from lib_bianma where bm_number <> "
                                  "(select count(*) from lib_tiaoma where tm_code=bm_code)"))
                 .toInt(),
             0);
    // The comparison yields 1 only when every barcode is unique.
    QCOMPARE(value(QStringLiteral("select count(distinct tm_barcode) = count(*) from lib_tiaoma")).toInt(), 1);
}

void TestDemoCatalogue::detailAndCopiesJoins_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("detailRows");
    QTest::addColumn<int>("listedCopies");
    // The detail query is an inner join over three look-ups, so one missing look-up row drops the
    // record entirely; the copies count includes only copies whose location row exists.
    QTest::newRow("every look-up present") << 1 << 1 << 5;
    QTest::newRow("media type missing") << 15 << 0 << 1;
    QTest::newRow("audience missing") << 16 << 0 << 2;
    QTest::newRow("binding missing") << 17 << 0 << 1;
    QTest::newRow("no copies") << 18 << 1 << 0;
    QTest::newRow("a copy's location missing") << 19 << 1 << 1;
}

void TestDemoCatalogue::detailAndCopiesJoins()
{
    QFETCH(int, code);
    QFETCH(int, detailRows);
    QFETCH(int, listedCopies);
    // The joins of the full record and of its copies list.
    QCOMPARE(value(QStringLiteral("select count(*) from lib_bianma,lib_jiezhilx,lib_duzhedx,lib_zhuangdinglx "
                                  "where bm_code=%1 and bm_zhd=zd_id and bm_dzlx=dz_id and bm_jiezhi=jz_id")
                       .arg(code))
                 .toInt(),
             detailRows);
    // Record 19 still lists one copy, because only copies with an existing location join.
    QCOMPARE(value(
                 QStringLiteral("select count(*) from lib_tiaoma,lib_cunfang where tm_code=%1 and tm_place=cf_id").arg(code))
                 .toInt(),
             listedCopies);
}

void TestDemoCatalogue::initialsFollowTheChineseCharacters()
{
    const QList<QPair<QString, QString>> pairs = {{QStringLiteral("bm_name"), QStringLiteral("bm_namepy")},
                                                  {QStringLiteral("bm_namefu"), QStringLiteral("bm_namefupy")},
                                                  {QStringLiteral("bm_author"), QStringLiteral("bm_authorpy")},
                                                  {QStringLiteral("bm_authorsec"), QStringLiteral("bm_authorsecpy")},
                                                  {QStringLiteral("bm_serious"), QStringLiteral("bm_seriouspy")}};
    // Zero letters are allowed, for texts without Han characters or NULL values, which read back
    // as empty strings.
    const QRegularExpression lowerLetters(QStringLiteral("^[a-z]*$"));
    for (const auto &[textColumn, pyColumn] : pairs) {
        QSqlQuery q = query(QStringLiteral("select bm_code, %1, %2 from lib_bianma").arg(textColumn, pyColumn));
        while (q.next()) {
            const QString text = q.value(1).toString();
            const QString initials = q.value(2).toString();
            const QString where =
                QStringLiteral("record %1, %2 \"%3\" / \"%4\"").arg(q.value(0).toString(), textColumn, text, initials);
            QVERIFY2(lowerLetters.match(initials).hasMatch(), qPrintable(where));
            // One initial per Han character: record 5's title has 7 Han characters among its Latin
            // letters and punctuation, and its initials "jsjsycz" have 7 letters.
            QVERIFY2(hanCount(text) == initials.size(), qPrintable(where));
        }
    }
}

void TestDemoCatalogue::fixedWidthColumnsFitAndAreUnpadded()
{
    // Limits are measured on the GBK-encoded bytes, not on QString length.
    const QList<QPair<QString, int>> widths =
        {{QStringLiteral("lib_bianma.bm_bookno"), 18},  {QStringLiteral("lib_bianma.bm_name"), 80},
         {QStringLiteral("lib_bianma.bm_namefu"), 80},  {QStringLiteral("lib_bianma.bm_author"), 46},
         {QStringLiteral("lib_bianma.bm_publish"), 30}, {QStringLiteral("lib_bianma.bm_paddress"), 8},
         {QStringLiteral("lib_bianma.bm_pdate"), 10},   {QStringLiteral("lib_bianma.bm_bookid"), 22},
         {QStringLiteral("lib_bianma.bm_isbn"), 22},    {QStringLiteral("lib_bianma.bm_serious"), 80},
         {QStringLiteral("lib_bianma.bm_user"), 8},     {QStringLiteral("lib_tiaoma.tm_barcode"), 9},
         {QStringLiteral("lib_tiaoma.tm_mark"), 1},     {QStringLiteral("lib_cunfang.cf_place"), 20}};
    for (const auto &[qualified, width] : widths) {
        const QString table = qualified.section(u'.', 0, 0);
        const QString column = qualified.section(u'.', 1, 1);
        QSqlQuery q = query(QStringLiteral("select distinct %1 from %2 where %1 is not null").arg(column, table));
        int seen = 0;
        while (q.next()) {
            const QString text = q.value(0).toString();
            const QString where = QStringLiteral("%1 \"%2\"").arg(qualified, text);
            QVERIFY2(Gbk::encode(text).size() <= width, qPrintable(where));
            // Values must not carry trailing blanks; the padded media type is kept out of this
            // list.
            QVERIFY2(!text.endsWith(u' '), qPrintable(where));
            ++seen;
        }
        // Each column must hold at least one non-null value, or the loop above would check
        // nothing.
        QVERIFY2(seen > 0, qPrintable(qualified));
    }
}

void TestDemoCatalogue::isbnsHaveValidCheckDigits()
{
    QSqlQuery q = query(QStringLiteral("select bm_code, bm_bookid, bm_isbn from lib_bianma where bm_isbn is not null"));
    int tens = 0, thirteens = 0, hyphenated = 0;
    while (q.next()) {
        const QString bookid = q.value(1).toString();
        const QString isbn = q.value(2).toString();
        const QString where = QStringLiteral("record %1: %2 / %3").arg(q.value(0).toString(), bookid, isbn);
        QVERIFY2(validIsbn13(digitsOnly(isbn)), qPrintable(where));
        const QString printed = digitsOnly(bookid);
        // A 10-digit printed form must pass the ISBN-10 check. Its first 9 digits must equal
        // digits 4 to 12 of the 13-digit form: "7-02-003220-6" and "9787020032204" share
        // "702003220".
        if (printed.size() == 10) {
            QVERIFY2(validIsbn10(printed), qPrintable(where));
            // The same book: the 13-digit form drops the old check character.
            QCOMPARE(digitsOnly(isbn).mid(3, 9), printed.left(9));
            ++tens;
        } else {
            // Otherwise the printed form is already 13 digits and must equal bm_isbn once hyphens
            // are removed.
            QCOMPARE(printed, digitsOnly(isbn));
            ++thirteens;
        }
        if (isbn.contains(u'-'))
            ++hyphenated;
    }
    // Both forms must appear in more than 100 records, and at least one bm_isbn must keep hyphens.
    QVERIFY(tens > 100);
    QVERIFY(thirteens > 100);
    QVERIFY(hyphenated > 0);
}

void TestDemoCatalogue::sameSizeGivesTheSameFiles()
{
    const QString db = m_dir.filePath(QStringLiteral("again.db"));
    const QString sql = m_dir.filePath(QStringLiteral("again.sql"));
    // A second run with the same size must produce byte-identical database and script files.
    DemoCatalogue(kRecords).write(db, sql);
    QVERIFY(readAll(db) == readAll(m_db));
    QVERIFY(readAll(sql) == readAll(m_sql));
    QVERIFY(!readAll(db).isEmpty());
}

void TestDemoCatalogue::smallerCatalogueIsAPrefix()
{
    const QString db = m_dir.filePath(QStringLiteral("small.db"));
    // Only the database is written here, no script.
    DemoCatalogue(100).write(db);
    {
        // A separate connection name keeps the demo connection open; the block ends the
        // QSqlDatabase and QSqlQuery objects before removeDatabase is called below.
        QSqlDatabase small = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("small"));
        small.setDatabaseName(db);
        QVERIFY(small.open());
        // Each row becomes one pipe-joined string, so whole rows are compared in order.
        auto dump = [](QSqlQuery &q) {
            QStringList rows;
            while (q.next()) {
                QStringList values;
                for (int i = 0; i < q.record().count(); ++i)
                    values << q.value(i).toString();
                rows << values.join(u'|');
            }
            return rows;
        };
        // The first 100 records of the full catalogue must equal the 100 of the small one, and so
        // must their copies.
        const QString records = QStringLiteral("select * from lib_bianma where bm_code<=100 order by bm_code");
        const QString copies = QStringLiteral("select * from lib_tiaoma where tm_code<=100 order by tm_barcode");
        QSqlQuery a(small), b(QSqlDatabase::database(kConnection));
        QVERIFY(a.exec(records) && b.exec(records));
        const QStringList smallRecords = dump(a);
        QCOMPARE(smallRecords.size(), 100);
        QCOMPARE(smallRecords, dump(b));
        QVERIFY(a.exec(copies) && b.exec(copies));
        QCOMPARE(dump(a), dump(b));
        small.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("small"));
}

void TestDemoCatalogue::postgresScriptLoadsTheSameCatalogue()
{
    OPAC_REQUIRE_POSTGRES();
    // ON_ERROR_STOP=1 makes psql stop and exit non-zero at the first failing statement; -q
    // suppresses notices.
    const QStringList connect{QStringLiteral("-h"), QStringLiteral("127.0.0.1"),
                              QStringLiteral("-p"), qEnvironmentVariable("OPAC_PG_PORT"),
                              QStringLiteral("-U"), QStringLiteral("postgres"),
                              QStringLiteral("-v"), QStringLiteral("ON_ERROR_STOP=1"),
                              QStringLiteral("-q")};
    // The process id in the name keeps concurrent runs from sharing a database.
    const QString database = QStringLiteral("demo_script_%1").arg(QCoreApplication::applicationPid());
    QString output;
    // Creating from template0 allows UTF8 encoding whatever the server's default template uses.
    QCOMPARE(TestEnv::run(QStringLiteral("psql"),
                          connect
                              + QStringList{QStringLiteral("-d"), QStringLiteral("postgres"), QStringLiteral("-c"),
                                            QStringLiteral("create database %1 encoding 'UTF8' template template0")
                                                .arg(database)},
                          &output),
             0);
    // -At prints bare, unaligned values, one per line, so the output can be compared as text.
    auto psql = [&](const QStringList &args) {
        output.clear();
        return TestEnv::run(QStringLiteral("psql"),
                            connect + QStringList{QStringLiteral("-d"), database, QStringLiteral("-At")} + args, &output);
    };
    const int loaded = psql({QStringLiteral("-f"), m_sql});
    QString checks;
    // The checks run only when the script loaded; otherwise output still holds the load's error
    // for the message below.
    if (loaded == 0) {
        psql({QStringLiteral("-c"),
              QStringLiteral("select count(*) from lib_bianma; select count(*) from lib_tiaoma; "
                             "select rtrim(bm_name) || '|' || bm_namepy || '|' || rtrim(bm_serious) from lib_bianma "
                             "where bm_code=20; select '[' || jz_type || ']' from lib_jiezhilx where jz_id=3; "
                             "select to_char(bm_date, 'YYYY-MM-DD HH24:MI:SS') from lib_bianma where bm_code=1; "
                             "select sum(bm_price)::numeric(12,2) from lib_bianma")});
        checks = output;
    }
    // The database is dropped before any assertion, so a failure does not leave it behind.
    TestEnv::run(QStringLiteral("psql"),
                 connect
                     + QStringList{QStringLiteral("-d"), QStringLiteral("postgres"), QStringLiteral("-c"),
                                   QStringLiteral("drop database %1").arg(database)});
    QVERIFY2(loaded == 0, qPrintable(output));
    // Expected values come from the SQLite file. The brackets show the three trailing blanks of
    // jz_id 3 surviving, and both price sums are formatted to two decimals.
    const QString expected =
        QStringList{value(QStringLiteral("select count(*) from lib_bianma")).toString(),
                    value(QStringLiteral("select count(*) from lib_tiaoma")).toString(),
                    QStringLiteral("Python学习手册|xxsc|O'Reilly精品图书系列"),
                    QStringLiteral("[期刊   ]"),
                    value(QStringLiteral("select bm_date from lib_bianma where bm_code=1")).toString(),
                    QString::number(value(QStringLiteral("select sum(bm_price) from lib_bianma")).toDouble(), 'f', 2)}
            .join(u'\n');
    QCOMPARE(checks.trimmed(), expected);
}

void TestDemoCatalogue::odbcReadsDatesAsTimestamps()
{
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QODBC")))
        QSKIP("no QODBC driver");
    QTemporaryDir odbcDir;
    // Sets up the ODBC configuration for the LibODBC name used below, pointing it at the SQLite
    // file written in initTestCase.
    TestEnv::useOdbcConfig(odbcDir, m_db);
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), QStringLiteral("odbc"));
        db.setDatabaseName(QStringLiteral("LibODBC"));
        QVERIFY2(db.open(), qPrintable(db.lastError().text()));
        QVariant date, name, price;
        {
            QSqlQuery q(db);
            QVERIFY(q.exec(QStringLiteral("select bm_date, bm_name, bm_price from lib_bianma where bm_code=1")));
            QVERIFY(q.next());
            date = q.value(0);
            name = q.value(1);
            price = q.value(2);
        }
        db.close();
        // Through ODBC the date column must arrive as a QDateTime rather than as text.
        QCOMPARE(date.typeId(), QMetaType::QDateTime);
        QCOMPARE(date.toDateTime().toString(u"yyyy-MM-dd"), QStringLiteral("1997-03-12"));
        QCOMPARE(name.toString(), QStringLiteral("红楼梦"));
        QCOMPARE(price.toDouble(), 59.7);
    }
    QSqlDatabase::removeDatabase(QStringLiteral("odbc"));
}

QTEST_GUILESS_MAIN(TestDemoCatalogue)
#include "tst_democatalogue.moc"
