/*
 * Checks, without a server, the SQL script that ServerAdvice::forPostgres builds from a
 * description of a PostgreSQL catalogue. demo() builds the description the demo schema would give,
 * each row of postgres_data edits a fresh copy of it, and postgres() checks which statements are
 * there or missing. It also checks that the script is exactly the statements, each with one
 * trailing terminator, among "--" comment lines. The other tests tie the advised columns to
 * QueryBuilder::searchedColumns, check the LC_CTYPE note, and check that SQL Server and SQLite get
 * prose only.
 */
#include "demo/DemoCatalogue.h"
#include "search/QueryBuilder.h"
#include "search/ServerAdvice.h"

#include <QTest>

// What the server advice makes of a PostgreSQL catalogue as read from the
// server; the reading itself is tried against a real server by the
// server-advice command's test.
class TestServerAdvice : public QObject
{
    Q_OBJECT

private:
    // A catalogue as the demo makes it on PostgreSQL, bare of the advised indexes.
    static ServerAdvice::PostgresCatalogue demo()
    {
        // Text columns with a width that the statements do not search become bpchar and other text
        // columns become varchar, so every searched column starts as varchar and needs no ALTER
        // TABLE; the rest become int4, and the width is the column's own when positive, else its
        // declared one.
        ServerAdvice::PostgresCatalogue c;
        const auto &table = DemoCatalogue::schema()[DemoCatalogue::Bianma];
        for (const auto &column : table.columns) {
            const bool text = column.type == DemoCatalogue::Type::Text;
            const bool fixed = text && column.width > 0 && !table.searched.contains(column.name);
            c.columns.push_back(
                {column.name, text ? (fixed ? QStringLiteral("bpchar") : QStringLiteral("varchar")) : QStringLiteral("int4"),
                 column.width > 0 ? column.width : column.declared});
        }
        // Only bm_bookno already has its lower() index, so the demo row expects no
        // lib_bianma_bm_bookno_lower statement.
        c.lowerIndexed = {QStringLiteral("bm_bookno")};
        // With pg_trgm installed the demo row expects no CREATE EXTENSION, and with this ctype the
        // script must not mention LC_CTYPE (see ctypeWithoutChineseLetters).
        c.trigramInstalled = true;
        c.ctype = QStringLiteral("C.UTF-8");
        return c;
    }

    // Returns a pointer into c.columns, valid until that vector changes, or nullptr when no column
    // has the name.
    static ServerAdvice::Column *column(ServerAdvice::PostgresCatalogue &c, const QString &name)
    {
        for (auto &col : c.columns) {
            if (col.name == name)
                return &col;
        }
        return nullptr;
    }

private slots:
    // The columns the advice indexes are the ones the statements compare,
    // and the demo catalogue makes exactly those fit for a trigram index.
    void searchedColumnsAreTheStatementsOwn()
    {
        const QStringList columns = QueryBuilder::searchedColumns();
        QCOMPARE(columns.size(), 15);
        for (const char *name : {"bm_bookno", "bm_name", "bm_namefupy", "bm_authorsec", "bm_isbn", "bm_seriouspy"})
            QVERIFY2(columns.contains(QLatin1String(name)), name);
        QVERIFY(!columns.contains(QStringLiteral("bm_jiezhi")));
        // Both lists are sorted first, so only the set of names counts, not their order.
        QStringList demo = DemoCatalogue::schema()[DemoCatalogue::Bianma].searched;
        QStringList sorted = columns;
        demo.sort();
        sorted.sort();
        QCOMPARE(demo, sorted);
    }

    // Each `present` entry must equal a whole statement, while each `absent` entry is a substring
    // that no statement may contain.
    void postgres_data()
    {
        using Edit = std::function<void(ServerAdvice::PostgresCatalogue &)>;
        QTest::addColumn<Edit>("edit");
        QTest::addColumn<QStringList>("present");
        QTest::addColumn<QStringList>("absent");
        const QString nameTrgm = QStringLiteral(
            "CREATE INDEX lib_bianma_bm_name_trgm ON lib_bianma USING gin (bm_name gin_trgm_ops)");
        const QString nameLower = QStringLiteral("CREATE INDEX lib_bianma_bm_name_lower ON lib_bianma (lower(bm_name))");
        const QString extension = QStringLiteral("CREATE EXTENSION IF NOT EXISTS pg_trgm");
        const QString analyze = QStringLiteral("ANALYZE lib_bianma");

        QTest::newRow("demo catalogue") << Edit([](auto &) {}) << QStringList{nameTrgm, nameLower, analyze}
                                        << QStringList{extension, QStringLiteral("ALTER TABLE"),
                                                       QStringLiteral("lib_bianma_bm_bookno_lower")};
        // Two bpchar columns must come back as one ALTER TABLE that turns both into varchar with
        // their widths (80 and 22 here), and pg_trgm, now uninstalled, must be created.
        QTest::newRow("char columns") << Edit([](auto &c) {
            column(c, QStringLiteral("bm_name"))->type = QStringLiteral("bpchar");
            column(c, QStringLiteral("bm_isbn"))->type = QStringLiteral("bpchar");
            c.trigramInstalled = false;
        })
                                      << QStringList{extension,
                                                     QStringLiteral(
                                                         "ALTER TABLE lib_bianma ALTER COLUMN bm_name TYPE varchar(80), "
                                                         "ALTER COLUMN bm_isbn TYPE varchar(22)"),
                                                     nameTrgm}
                                      << QStringList{};
        // With every searched column already indexed both ways, nothing is advised, not even
        // ANALYZE.
        QTest::newRow("already tuned") << Edit([](auto &c) {
            c.trigramIndexed = QueryBuilder::searchedColumns();
            c.lowerIndexed = QueryBuilder::searchedColumns();
        }) << QStringList{} << QStringList{analyze, nameTrgm};
        // A column that is missing or not text gets neither index.
        QTest::newRow("column missing") << Edit([](auto &c) {
            std::erase_if(c.columns, [](const auto &col) { return col.name == QLatin1String("bm_name"); });
        }) << QStringList{} << QStringList{nameTrgm, nameLower};
        QTest::newRow("column not text") << Edit([](auto &c) {
            column(c, QStringLiteral("bm_name"))->type = QStringLiteral("int4");
        }) << QStringList{} << QStringList{nameTrgm, nameLower};
        QTest::newRow("copies unindexed") << Edit([](auto &c) {
            c.copiesKeyIndexed = false;
        }) << QStringList{QStringLiteral("CREATE INDEX lib_tiaoma_tm_code ON lib_tiaoma (tm_code)")}
                                          << QStringList{};
        // With no table found there is nothing to index or analyze.
        QTest::newRow("no catalogue") << Edit([](auto &c) {
            c.tableFound = false;
            c.columns.clear();
        }) << QStringList{} << QStringList{nameTrgm, extension, analyze};
    }

    void postgres()
    {
        QFETCH(std::function<void(ServerAdvice::PostgresCatalogue &)>, edit);
        QFETCH(QStringList, present);
        QFETCH(QStringList, absent);
        ServerAdvice::PostgresCatalogue c = demo();
        edit(c);
        const ServerAdvice advice = ServerAdvice::forPostgres(c);
        const QStringList statements = advice.statements();
        // QStringList::contains compares whole strings here, unlike the substring test on absent
        // entries below.
        for (const QString &s : present)
            QVERIFY2(statements.contains(s), qPrintable(s + QStringLiteral(" missing from:\n") + advice.script()));
        for (const QString &s : absent) {
            for (const QString &statement : statements)
                QVERIFY2(!statement.contains(s), qPrintable(statement));
        }
        // The script is the statements, each ended, among comment lines.
        QStringList scripted;
        // Each line that is not a comment loses its last character, the statement's terminator,
        // and what remains must equal statements() in the same order.
        for (const QString &line : advice.script().split(u'\n', Qt::SkipEmptyParts)) {
            if (!line.startsWith(QLatin1String("--")))
                scripted << line.chopped(1);
        }
        QCOMPARE(scripted, statements);
        // With no statements, no line of the script may start with CREATE.
        if (statements.isEmpty())
            QVERIFY(!advice.script().contains(QLatin1String("\nCREATE")));
    }

    // Chinese terms make trigrams only where the database's character
    // classes call Chinese characters letters; the advice says so.
    void ctypeWithoutChineseLetters()
    {
        ServerAdvice::PostgresCatalogue c = demo();
        c.chineseMakesTrigrams = false;
        c.ctype = QStringLiteral("C");
        // The note quotes the ctype, here "C".
        QVERIFY(ServerAdvice::forPostgres(c).script().contains(QLatin1String("LC_CTYPE is \"C\"")));
        QVERIFY(!ServerAdvice::forPostgres(demo()).script().contains(QLatin1String("LC_CTYPE")));
    }

    void otherServersGetWordsOnly()
    {
        QVERIFY(ServerAdvice::forSqlServer().statements().isEmpty());
        QVERIFY(ServerAdvice::forSqlServer().script().contains(QLatin1String("full-text index")));
        QVERIFY(ServerAdvice::forSqlite().statements().isEmpty());
        QVERIFY(ServerAdvice::forSqlite().script().contains(QLatin1String("nothing to do")));
    }
};

QTEST_MAIN(TestServerAdvice)
#include "tst_serveradvice.moc"
