/*
 * Checks that the catalogue search returns exactly the records that a plain reading of the
 * criteria would pick, on the demo data in both SQLite and PostgreSQL. initTestCase reads every
 * record of lib_bianma once from SQLite into m_rows. The data function builds twelve cases,
 * several from the values of known records, and repeats each case for both servers. Each run
 * computes the expected codes with matches over m_rows, then runs the QueryBuilder statement
 * through SearchResultModel on the chosen server and compares the two sets of codes. The
 * PostgreSQL runs are judged against the SQLite copy, so both servers must hold the same demo
 * data.
 */
#include "DemoSources.h"
#include "TestEnv.h"

#include "data/LibConnection.h"
#include "search/IsbnNormaliser.h"
#include "search/QueryBuilder.h"
#include "search/SearchResultModel.h"

#include <QSet>
#include <QSqlQuery>
#include <QTest>

#include <functional>

// Lets SearchCriteria travel as a test data column through QTest::addColumn and QFETCH.
Q_DECLARE_METATYPE(SearchCriteria)

// Searches on the demo catalogue, in SQLite and in PostgreSQL, checked
// against what the same data holds: every record is read once and the
// criteria are matched here, field by field, as a reader understands them.
class TestSearchDemo : public QObject
{
    Q_OBJECT

private:
    // One catalogue record as read in initTestCase: code is bm_code, media is bm_jiezhi, and text
    // maps each searchable column name to its value as stored, untrimmed.
    struct Row
    {
        qint64 code;
        QHash<QString, QString> text;
        qint64 media;
    };

    QTemporaryDir m_dir;
    QList<Row> m_rows;

    // Drops trailing spaces only, leaving leading ones and other whitespace: "A1  " gives "A1",
    // while " A1" is unchanged.
    static QString rtrim(const QString &s)
    {
        qsizetype n = s.size();
        while (n > 0 && s.at(n - 1) == u' ')
            --n;
        return s.left(n);
    }

    // A reader's "contains": "%" stands for any run of characters, letter
    // case does not count, every other character is itself.
    static bool contains(const QString &value, const QString &typed)
    {
        // Each piece between wildcards must be found after the end of the previous one: for
        // "计算机%操作" the value "计算机操作系统" matches and "操作计算机" does not. An empty piece, as from a
        // leading or doubled "%", matches at once.
        const QStringList parts = typed.split(QLatin1Char('%'));
        qsizetype from = 0;
        for (const QString &part : parts) {
            const qsizetype at = value.indexOf(part, from, Qt::CaseInsensitive);
            if (at < 0)
                return false;
            from = at + part.size();
        }
        return true;
    }

    bool matches(const Row &row, const SearchCriteria &c) const
    {
        // Tests one criterion against a list of columns: blank input places no condition,
        // otherwise one matching column is enough. With exact set, the stored value minus its
        // trailing spaces must equal the trimmed input, letter case included; otherwise contains
        // applies.
        auto field = [&](const QString &typed, QStringList columns) {
            const QString v = typed.trimmed();
            if (v.isEmpty())
                return true;
            for (const QString &column : columns) {
                const QString value = row.text.value(column);
                if (c.exact ? rtrim(value) == v : contains(value, v))
                    return true;
            }
            return false;
        };
        auto cols = [](std::initializer_list<const char *> names) {
            QStringList list;
            for (const char *n : names)
                list << QString::fromLatin1(n);
            return list;
        };
        // The ISBN is compared in its normalised form against both bm_bookid and bm_isbn; a blank
        // ISBN stays empty so that it places no condition.
        const QString isbn = c.isbn.trimmed().isEmpty() ? QString() : Isbn::normalise(c.isbn);
        // All criteria must hold together. The pinyin flag switches title, author and series to
        // their pinyin columns. A media line such as "1:图书" matches rows whose media code is the
        // number before the colon, here 1; an empty line or QueryBuilder::kAllMedia matches any
        // row.
        return field(c.callNumber, cols({"bm_bookno"}))
               && field(c.title, c.pinyin ? cols({"bm_namepy", "bm_namefupy"}) : cols({"bm_name", "bm_namefu"}))
               && field(c.author, c.pinyin ? cols({"bm_authorpy", "bm_authorsecpy"}) : cols({"bm_author", "bm_authorsec"}))
               && field(c.publisher, cols({"bm_publish"})) && field(isbn, cols({"bm_bookid", "bm_isbn"}))
               && field(c.subject, cols({"bm_subject"}))
               && (c.mediaLine.isEmpty() || c.mediaLine == QueryBuilder::kAllMedia
                   || row.media == c.mediaLine.section(QLatin1Char(':'), 0, 0).toLongLong())
               && field(c.series, c.pinyin ? cols({"bm_seriouspy"}) : cols({"bm_serious"}));
    }

    // Finds a record by code while cases are built; a code absent from m_rows stops the whole run
    // through qFatal instead of building a case on nothing.
    const Row &record(qint64 code) const
    {
        for (const Row &row : m_rows) {
            if (row.code == code)
                return row;
        }
        qFatal("record %lld is not in the demo catalogue", code);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // The ODBC configuration is placed in m_dir before any connection opens; the records then
        // come from the SQLite demo source.
        TestEnv::useOdbcConfig(m_dir);
        LibConnection connection;
        connection.open(demoSource(QStringLiteral("sqlite")));
        const QStringList columns{QStringLiteral("bm_bookno"),      QStringLiteral("bm_name"),
                                  QStringLiteral("bm_namefu"),      QStringLiteral("bm_namepy"),
                                  QStringLiteral("bm_namefupy"),    QStringLiteral("bm_author"),
                                  QStringLiteral("bm_authorsec"),   QStringLiteral("bm_authorpy"),
                                  QStringLiteral("bm_authorsecpy"), QStringLiteral("bm_publish"),
                                  QStringLiteral("bm_bookid"),      QStringLiteral("bm_isbn"),
                                  QStringLiteral("bm_subject"),     QStringLiteral("bm_serious"),
                                  QStringLiteral("bm_seriouspy")};
        // bm_code and bm_jiezhi come first, so entry i of columns is read at query position i + 2.
        QSqlQuery q = connection.exec({QStringLiteral("select bm_code,bm_jiezhi,") + columns.join(QLatin1Char(','))
                                       + QStringLiteral(" from lib_bianma")},
                                      true);
        while (q.next()) {
            Row row{q.value(0).toLongLong(), {}, q.value(1).toLongLong()};
            for (int i = 0; i < columns.size(); ++i)
                row.text.insert(columns.at(i), q.value(i + 2).toString());
            m_rows << row;
        }
        // Guards against a missing or partly loaded demo catalogue, which would leave the expected
        // sets small or empty.
        QVERIFY(m_rows.size() >= 2000);
    }

    void searchMatchesTheData_data()
    {
        QTest::addColumn<QString>("server");
        QTest::addColumn<SearchCriteria>("criteria");
        QList<std::pair<const char *, SearchCriteria>> cases;
        // Each case starts from a default SearchCriteria and changes only what set touches. record
        // reads m_rows, so these cases depend on initTestCase having run first.
        auto add = [&](const char *name, std::function<void(SearchCriteria &)> set) {
            SearchCriteria c;
            set(c);
            cases.append({name, c});
        };
        add("two characters of a title", [&](auto &c) { c.title = record(7).text[QStringLiteral("bm_name")].mid(1, 2); });
        add("a surname", [&](auto &c) { c.author = record(10).text[QStringLiteral("bm_author")].left(1); });
        add("exact publisher", [&](auto &c) {
            c.publisher = rtrim(record(3).text[QStringLiteral("bm_publish")]);
            c.exact = true;
        });
        add("pinyin in capitals", [&](auto &c) {
            c.title = record(5).text[QStringLiteral("bm_namepy")].left(3).toUpper();
            c.pinyin = true;
        });
        add("ISBN as printed on the book", [&](auto &c) { c.isbn = rtrim(record(1).text[QStringLiteral("bm_bookid")]); });
        add("ISBN-13 exact", [&](auto &c) {
            c.isbn = rtrim(record(2).text[QStringLiteral("bm_isbn")]);
            c.exact = true;
        });
        add("call number class in lower case", [&](auto &c) { c.callNumber = QStringLiteral("i24"); });
        add("wildcard between two words", [&](auto &c) { c.title = QStringLiteral("计算机%操作"); });
        add("media type with a word", [&](auto &c) {
            c.title = QStringLiteral("的");
            c.mediaLine = QStringLiteral("1:图书");
        });
        add("media type only", [&](auto &c) { c.mediaLine = QStringLiteral("2:光盘"); });
        add("exact series", [&](auto &c) {
            c.series = rtrim(record(1).text[QStringLiteral("bm_serious")]);
            c.exact = true;
        });
        add("subject and author", [&](auto &c) {
            c.subject = QStringLiteral("小说");
            c.author = QStringLiteral("王");
        });
        // Every case runs once per server, named for example "a surname [sqlite]".
        for (const QString &server : {QStringLiteral("sqlite"), QStringLiteral("postgresql")}) {
            for (const auto &[name, criteria] : cases)
                QTest::addRow("%s [%s]", name, qPrintable(server)) << server << criteria;
        }
    }

    void searchMatchesTheData()
    {
        QFETCH(QString, server);
        QFETCH(SearchCriteria, criteria);
        if (server == QLatin1String("postgresql"))
            OPAC_REQUIRE_POSTGRES();
        // The expected codes form a set, so the comparison ignores the order in which the server
        // returns its rows.
        QSet<qint64> expected;
        for (const Row &row : m_rows) {
            if (matches(row, criteria))
                expected.insert(row.code);
        }
        QVERIFY2(!expected.isEmpty(), "a case that finds nothing proves little");

        LibConnection connection;
        connection.open(demoSource(server));
        SearchResultModel result;
        result.open(connection, QueryBuilder(criteria, connection.dialect()).statementLines());
        // The model may fetch incrementally; without draining it, rowCount would cover only what
        // was fetched so far and records would be missed.
        while (result.canFetchMore())
            result.fetchMore();
        QSet<qint64> found;
        for (int row = 0; row < result.rowCount(); ++row)
            found.insert(result.codeAt(row).value_or(-1));
        QCOMPARE(found.size(), result.rowCount()); // no record twice
        QCOMPARE(found, expected);
    }
};

// Nothing here builds widgets, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TestSearchDemo)
#include "tst_searchdemo.moc"
