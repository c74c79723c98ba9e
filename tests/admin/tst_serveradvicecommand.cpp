/*
 * Runs opac-admin server-advice in process, first against the SQLite demo catalogue, which needs
 * nothing, then against a PostgreSQL database built from the demo script. That database's bm_name
 * and bm_author are turned back into char(n), and a role is created that may only select. The
 * PostgreSQL test is one ordered story. The advice is read without changing the server, refused to
 * the read-only login with the server unchanged, and applied by the owner. After that, fresh
 * advice has nothing left, and the same QueryBuilder statements return the same counts through the
 * new indexes. m_database is set only by that test, and cleanupTestCase drops the database and
 * role only when it is set.
 */
#include "TestEnv.h"

#include "AdminRun.h"
#include "data/Dialect.h"
#include "demo/DemoCatalogue.h"
#include "search/QueryBuilder.h"

#include <QCoreApplication>
#include <QFile>
#include <QTest>

#include <memory>

// opac-admin server-advice in-process against real servers: the SQLite demo
// catalogue, and a PostgreSQL catalogue of its own made from the demo script,
// its searched columns turned back into char(n) as many libraries have them.
class TestServerAdviceCommand : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    // Empty until the PostgreSQL test names its database; cleanupTestCase tests it to decide
    // whether there is anything to drop.
    QString m_database;
    std::unique_ptr<QTemporaryDir> m_registry;

    int psql(const QString &sql, QString *output = nullptr) const { return TestEnv::psql(m_database, sql, output); }

    // Returns psql's output trimmed and ignores its status, so a failing query yields an empty or
    // error text rather than stopping the test.
    QString psqlValue(const QString &sql) const
    {
        QString out;
        psql(sql, &out);
        return out.trimmed();
    }

    // What --apply may change, in one line.
    QString serverState() const
    {
        // Puts into one line the three things --apply can change: the number of indexes on
        // lib_bianma, whether pg_trgm is installed (0 or 1), and bm_name's declared type.
        // Comparing this line before and after shows whether anything changed.
        return psqlValue(QStringLiteral(
            "select (select count(*) from pg_indexes where tablename = 'lib_bianma') || ' indexes, pg_trgm ' || "
            "(select count(*) from pg_extension where extname = 'pg_trgm') || ', bm_name ' || "
            "(select format_type(atttypid, atttypmod) from pg_attribute where attrelid = 'lib_bianma'::regclass "
            "and attname = 'bm_name')"));
    }

    // Keeps each non-empty line that does not start with "--", so comment lines in the advice are
    // dropped; an empty list means no statement was proposed.
    static QStringList statementsOf(const QString &script)
    {
        QStringList statements;
        for (const QString &line : script.split(u'\n', Qt::SkipEmptyParts)) {
            if (!line.startsWith(QLatin1String("--")))
                statements << line;
        }
        return statements;
    }

    QString searchCount(const SearchCriteria &criteria) const
    {
        // Builds the station's PostgreSQL statement for the criteria and wraps it as a subquery,
        // so row counts can be compared before and after the advice is applied.
        const QStringList lines = QueryBuilder(criteria, Dialect(Dialect::Kind::PostgreSql)).statementLines();
        return psqlValue(QStringLiteral("select count(*) from (%1) s").arg(lines.join(u'\n')));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // Sets up the ODBC configuration in the temporary directory; the PostgreSQL test later
        // appends its own source to the file ODBCINI names.
        TestEnv::useOdbcConfig(m_dir);
    }

    void cleanupTestCase()
    {
        if (!m_database.isEmpty()) {
            // Runs against the postgres database, because a database cannot be dropped while
            // connected to it.
            TestEnv::psql(QStringLiteral("postgres"), QStringLiteral("drop database if exists %1").arg(m_database));
            TestEnv::psql(QStringLiteral("postgres"), QStringLiteral("drop role if exists opac_advice_reader"));
        }
    }

    void init()
    {
        m_registry = std::make_unique<QTemporaryDir>();
        TestEnv::useRegistryIn(*m_registry); // no key: the station's default data source LibODBC
    }

    void sqliteNeedsNothing()
    {
        const AdminRun advice = runAdminInProcess({QStringLiteral("server-advice")});
        QCOMPARE(advice.code, 0);
        QVERIFY2(advice.out.contains(QLatin1String("nothing to do")), qPrintable(advice.out));
        // Besides the "nothing to do" text, the output contains no statement at all.
        QCOMPARE(statementsOf(advice.out), QStringList());
        const AdminRun apply = runAdminInProcess({QStringLiteral("server-advice"), QStringLiteral("--apply")});
        QCOMPARE(apply.code, 0);
        // With nothing to change, --apply reports that and still succeeds.
        QVERIFY(apply.out.endsWith(QLatin1String("-- nothing to apply\n")));
    }

    void usage_data()
    {
        QTest::addColumn<QStringList>("args");
        // --user given without --password is a usage error (status 2).
        QTest::newRow("user without password") << QStringList{QStringLiteral("--user"), QStringLiteral("x")};
        QTest::newRow("stray argument") << QStringList{QStringLiteral("now")};
    }

    void usage()
    {
        QFETCH(QStringList, args);
        QCOMPARE(runAdminInProcess(QStringList{QStringLiteral("server-advice")} + args).code, 2);
    }

    // One story, step by step: advice read from a library's char(n)
    // catalogue, refused to a login that may only read, applied by the
    // owner; then the station's unchanged statements find the same rows
    // through the trigram index.
    void postgresAdviceAppliedByTheOwnerOnly()
    {
        OPAC_REQUIRE_POSTGRES();
        // The process id makes the database name differ from run to run.
        m_database = QStringLiteral("opac_advice_%1").arg(QCoreApplication::applicationPid());
        const QString sql = m_dir.filePath(QStringLiteral("demo.sql"));
        DemoCatalogue(600).write(m_dir.filePath(QStringLiteral("demo.db")), sql);
        // template0 with UTF8 is used so the Chinese demo data can be stored.
        QCOMPARE(TestEnv::psql(QStringLiteral("postgres"),
                               QStringLiteral("create database %1 encoding 'UTF8' template template0").arg(m_database)),
                 0);
        QString out;
        // ON_ERROR_STOP=1 makes psql stop at the first failing statement and exit non-zero, so a
        // broken script fails here with its output shown.
        QVERIFY2(TestEnv::run(QStringLiteral("psql"),
                              {QStringLiteral("-h"), QStringLiteral("127.0.0.1"), QStringLiteral("-p"),
                               qEnvironmentVariable("OPAC_PG_PORT"), QStringLiteral("-U"), QStringLiteral("postgres"),
                               QStringLiteral("-d"), m_database, QStringLiteral("-v"), QStringLiteral("ON_ERROR_STOP=1"),
                               QStringLiteral("-q"), QStringLiteral("-f"), sql},
                              &out)
                     == 0,
                 qPrintable(out));
        // The demo declares the searched columns varchar, which a trigram
        // index takes; the others keep their char(n).
        QCOMPARE(psqlValue(
                     QStringLiteral("select format_type(atttypid, atttypmod) from pg_attribute "
                                    "where attrelid = 'lib_bianma'::regclass and attname in ('bm_name', 'bm_paddress') "
                                    "order by attname")),
                 QStringLiteral("character varying(80)\ncharacter(8)"));
        // Turns the two searched columns back into char(n), then creates a login that can only
        // select from the tables.
        QCOMPARE(psql(QStringLiteral("alter table lib_bianma alter bm_name type char(80), alter bm_author type char(46); "
                                     "drop role if exists opac_advice_reader; "
                                     "create role opac_advice_reader login; "
                                     "grant select on all tables in schema public to opac_advice_reader")),
                 0);
        QFile ini(qEnvironmentVariable("ODBCINI"));
        QVERIFY(ini.open(QIODevice::Append));
        // Appends a LibAdvice source pointing at the new database, so the commands below can name
        // it with --dsn.
        ini.write(QStringLiteral("[LibAdvice]\nDriver=PostgreSQL Unicode\nServername=127.0.0.1\nPort=%1\nDatabase=%2\n"
                                 "SSLmode=disable\n\n")
                      .arg(qEnvironmentVariable("OPAC_PG_PORT"), m_database)
                      .toUtf8());
        ini.close();
        const QStringList reader{QStringLiteral("server-advice"),
                                 QStringLiteral("--dsn"),
                                 QStringLiteral("LibAdvice"),
                                 QStringLiteral("--user"),
                                 QStringLiteral("opac_advice_reader"),
                                 QStringLiteral("--password"),
                                 QString()};
        const QStringList owner{QStringLiteral("server-advice"),
                                QStringLiteral("--dsn"),
                                QStringLiteral("LibAdvice"),
                                QStringLiteral("--user"),
                                QStringLiteral("postgres"),
                                QStringLiteral("--password"),
                                QString()};

        SearchCriteria fuzzy;
        fuzzy.title = QStringLiteral("计算机");
        SearchCriteria exact;
        exact.exact = true;
        // An author value copied from record 7, so the exact search is certain to find at least
        // that row.
        exact.author = psqlValue(QStringLiteral("select bm_author from lib_bianma where bm_code = 7"));
        QVERIFY(!exact.author.isEmpty());
        const QString fuzzyRows = searchCount(fuzzy);
        const QString exactRows = searchCount(exact);
        QVERIFY(fuzzyRows.toInt() > 0);
        QVERIFY(exactRows.toInt() > 0);
        const QString before = serverState();
        // Baseline: three indexes, no pg_trgm, and bm_name back to char(80).
        QCOMPARE(before, QStringLiteral("3 indexes, pg_trgm 0, bm_name character(80)"));

        // The advice, read with the station's kind of login, changes nothing.
        const AdminRun advice = runAdminInProcess(reader);
        QVERIFY2(advice.code == 0, qPrintable(advice.err));
        const QStringList statements = statementsOf(advice.out);
        // The extension comes first, then one ALTER for both char(n) columns, since a trigram
        // index needs varchar.
        QCOMPARE(statements.value(0), QStringLiteral("CREATE EXTENSION IF NOT EXISTS pg_trgm;"));
        QCOMPARE(statements.value(1), QStringLiteral("ALTER TABLE lib_bianma ALTER COLUMN bm_name TYPE varchar(80), "
                                                     "ALTER COLUMN bm_author TYPE varchar(46);"));
        // One trigram index is proposed for every column QueryBuilder searches.
        for (const QString &column : QueryBuilder::searchedColumns()) {
            QVERIFY2(advice.out.contains(QStringLiteral("USING gin (%1 gin_trgm_ops);").arg(column)), qPrintable(column));
        }
        // The demo script's own call-number index is found, not made again.
        QVERIFY(!advice.out.contains(QLatin1String("lower(bm_bookno)")));
        QVERIFY(advice.out.contains(QLatin1String("lower(bm_name)")));
        QCOMPARE(serverState(), before);

        // A login that may only read is refused, and nothing is half done.
        const AdminRun refused = runAdminInProcess(reader + QStringList{QStringLiteral("--apply")});
        // Status 1, with the message saying nothing was changed, and serverState confirms it.
        QCOMPARE(refused.code, 1);
        QVERIFY2(refused.err.contains(QLatin1String("nothing was changed")), qPrintable(refused.err));
        QCOMPARE(serverState(), before);

        // The owner applies it; asked again, the advice has nothing left.
        const AdminRun applied = runAdminInProcess(owner + QStringList{QStringLiteral("--apply")});
        QVERIFY2(applied.code == 0, qPrintable(applied.err));
        // After the owner applies the advice the index count goes from 3 to 32, pg_trgm is
        // installed, and bm_name is varchar.
        QCOMPARE(serverState(), QStringLiteral("32 indexes, pg_trgm 1, bm_name character varying(80)"));
        const AdminRun again = runAdminInProcess(reader);
        QCOMPARE(again.code, 0);
        QCOMPARE(statementsOf(again.out), QStringList());

        // The same rows as before, and the contains search can be answered
        // from the trigram index (the planner may still prefer a scan of so
        // small a table, hence the scan switched off).
        QCOMPARE(searchCount(fuzzy), fuzzyRows);
        // Changing the column types and adding indexes leaves both searches' row counts unchanged.
        QCOMPARE(searchCount(exact), exactRows);
        const QStringList lines = QueryBuilder(fuzzy, Dialect(Dialect::Kind::PostgreSql)).statementLines();
        // Runs in the same psql call as the explain, so the planner setting applies to that plan.
        const QString plan = psqlValue(QStringLiteral("set enable_seqscan = off; explain ") + lines.join(u'\n'));
        QVERIFY2(plan.contains(QLatin1String("lib_bianma_bm_name_trgm")), qPrintable(plan));
        const QString exactPlan = psqlValue(
            QStringLiteral("set enable_seqscan = off; explain ")
            + QueryBuilder(exact, Dialect(Dialect::Kind::PostgreSql)).statementLines().join(u'\n'));
        // The exact search is expected to use the lower() index made for bm_author.
        QVERIFY2(exactPlan.contains(QLatin1String("lib_bianma_bm_author_lower")), qPrintable(exactPlan));
    }
};

QTEST_MAIN(TestServerAdviceCommand)
#include "tst_serveradvicecommand.moc"
