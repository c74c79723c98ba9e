/*
 * Runs the opac-admin search, record and isbn commands in process against the scenario catalogue,
 * which is installed once for the whole test case. Each test gets a fresh registry, so connection
 * parameters saved by one row never reach the next. Without a saved key the default data source
 * LibODBC is used, which this file treats as the SQLite fixture. Rows that name LibFixturePG use a
 * PostgreSQL copy and are guarded by OPAC_REQUIRE_POSTGRES. The SQL text, the criteria line, row
 * output, record detail and failure statuses are all checked through the captured stdout, stderr
 * and exit code.
 */
#include "../search/CatalogueFixture.h"
#include "TestEnv.h"

#include "AdminRun.h"
#include "data/ConnectionParams.h"
#include "data/RegistryStore.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

// opac-admin search, record and isbn, in-process, against the scenario
// catalogue the search tests use.
class TestSearchCommands : public QObject
{
    Q_OBJECT

private:
    // Holds the fixture catalogue (fixture.db) and the damaged copies made from it, for the life
    // of the test case.
    QTemporaryDir m_dir;
    // Replaced in init() before every test, so each test starts with an empty registry.
    std::unique_ptr<QTemporaryDir> m_registry;

    // Output ends with a newline, so the split leaves a final empty string; the expected lists
    // below include it.
    static QStringList lines(const QString &text) { return text.split(QLatin1Char('\n')); }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        CatalogueFixture::install(m_dir, QStringLiteral("opac_fx_searchcommands"));
    }

    void init()
    {
        m_registry = std::make_unique<QTemporaryDir>();
        TestEnv::useRegistryIn(*m_registry); // no key: the station's default data source LibODBC
    }

    void isbn_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("printed");
        // The blanks are trimmed and the ISBN-10 is printed in its 13-digit form.
        QTest::newRow("ISBN-10") << QStringLiteral(" 7-02-003220-X ") << QStringLiteral("9787020032204\n");
        // Text that is not a whole ISBN is printed back unchanged.
        QTest::newRow("not an ISBN") << QStringLiteral("7-04") << QStringLiteral("7-04\n");
    }

    void isbn()
    {
        QFETCH(QString, typed);
        QFETCH(QString, printed);
        const AdminRun ran = runAdminInProcess({QStringLiteral("isbn"), typed});
        QCOMPARE(ran.code, 0);
        QCOMPARE(ran.out, printed);
    }

    void sqlOnly_data()
    {
        QTest::addColumn<QString>("dialect");
        QTest::addColumn<QString>("pages");
        QTest::addColumn<QString>("like");
        // With no --dialect the statement is written for mssql. Only the page-number cast and the
        // match operator differ between dialects.
        QTest::newRow("default is mssql") << QString() << QStringLiteral("CONVERT(char,bm_pages)") << QStringLiteral("like");
        QTest::newRow("postgresql") << QStringLiteral("postgresql") << QStringLiteral("CAST(bm_pages AS TEXT)")
                                    << QStringLiteral("ilike");
        QTest::newRow("sqlite") << QStringLiteral("sqlite") << QStringLiteral("CAST(bm_pages AS TEXT)")
                                << QStringLiteral("like");
    }

    void sqlOnly()
    {
        QFETCH(QString, dialect);
        QFETCH(QString, pages);
        QFETCH(QString, like);
        // The call number is typed with blanks, and the media line carries its number before the
        // colon; both show up below as '%I24%' and bm_jiezhi=1.
        QStringList args{QStringLiteral("search"),  QStringLiteral("--callno"),  QStringLiteral(" I24 "),
                         QStringLiteral("--title"), QStringLiteral("红楼梦"),    QStringLiteral("--media"),
                         QStringLiteral("1:图书"),  QStringLiteral("--sql-only")};
        if (!dialect.isEmpty())
            args << QStringLiteral("--dialect") << dialect;
        const AdminRun ran = runAdminInProcess(args);
        QCOMPARE(ran.code, 0);
        QCOMPARE(ran.err, QString());
        // Expected output is the statement over six lines, the criteria summary line, then the
        // empty string after the final newline.
        QCOMPARE(lines(ran.out),
                 (QStringList{
                     QStringLiteral("select bm_bookno,bm_name,bm_namefu,bm_bookid,bm_isbn, "),
                     QStringLiteral("       bm_author,bm_publish,bm_paddress, "),
                     QStringLiteral("       bm_number,%1 as bm_pages,bm_price,bm_serious, ").arg(pages),
                     QStringLiteral("       bm_pdate,bm_code,bm_user,bm_date"),
                     QStringLiteral("from lib_bianma "),
                     QStringLiteral("where (bm_bookno %1 '%I24%')and ((bm_name %1 '%红楼梦%') or (bm_namefu %1 "
                                    "'%红楼梦%'))and (bm_jiezhi=1)")
                         .arg(like),
                     QStringLiteral("查询条件：(索书号 包含 I24) 并且 (题名 包含 红楼梦) 并且 (介质类型 等于 图书)"),
                     QString(),
                 }));
    }

    void noCriterion_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::newRow("nothing") << QStringList{QStringLiteral("search")};
        // Blank text, the all-media choice and mode flags on their own do not count as a
        // criterion.
        QTest::newRow("blanks and all media, modes ticked")
            << QStringList{QStringLiteral("search"),  QStringLiteral("--title"), QStringLiteral("  "),
                           QStringLiteral("--media"), QStringLiteral("全部"),    QStringLiteral("--exact"),
                           QStringLiteral("--pinyin")};
        // No connection is tried: the registry points at nothing that exists.
        QTest::newRow("without --sql-only") << QStringList{QStringLiteral("search"), QStringLiteral("--series"), QString()};
    }

    void noCriterion()
    {
        QFETCH(QStringList, args);
        RegistryStore machine(RegistryStore::Hive::LocalMachine);
        // The saved source does not exist, so the plain criterion message on stderr shows that the
        // command stopped before trying to connect.
        ConnectionParams::save(machine, QStringLiteral("NoSuchSource"), QStringLiteral("sa"), QString());
        const AdminRun ran = runAdminInProcess(args);
        // Status 1 with only the criterion message on stderr; usage mistakes get status 2 instead
        // (see usageErrors).
        QCOMPARE(ran.code, 1);
        QCOMPARE(ran.out, QString());
        QCOMPARE(ran.err, QStringLiteral("请输入要查询图书的条件\n"));
    }

    void usageErrors_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::newRow("unknown dialect") << QStringList{QStringLiteral("search"), QStringLiteral("--title"),
                                                        QStringLiteral("x"),      QStringLiteral("--dialect"),
                                                        QStringLiteral("oracle"), QStringLiteral("--sql-only")};
        // --dialect is accepted only together with --sql-only.
        QTest::newRow("dialect for a search that runs")
            << QStringList{QStringLiteral("search"), QStringLiteral("--title"), QStringLiteral("x"),
                           QStringLiteral("--dialect"), QStringLiteral("sqlite")};
        QTest::newRow("stray word") << QStringList{QStringLiteral("search"), QStringLiteral("红楼梦")};
        QTest::newRow("record without code") << QStringList{QStringLiteral("record")};
        QTest::newRow("record code not a number") << QStringList{QStringLiteral("record"), QStringLiteral("1x")};
        QTest::newRow("isbn two words") << QStringList{QStringLiteral("isbn"), QStringLiteral("7"), QStringLiteral("04")};
    }

    void usageErrors()
    {
        QFETCH(QStringList, args);
        const AdminRun ran = runAdminInProcess(args);
        // Every row here gets status 2 and a message starting with "usage:", whichever command it
        // names.
        QCOMPARE(ran.code, 2);
        QVERIFY(ran.err.startsWith(QLatin1String("usage:")));
    }

    // A media line that is not one of the list's goes nowhere near the server.
    void mediaLineWithoutANumberFails()
    {
        const AdminRun ran = runAdminInProcess({QStringLiteral("search"), QStringLiteral("--media"),
                                                QStringLiteral("1) or (1=1:x"), QStringLiteral("--sql-only")});
        // Status 1 and no statement printed: the media number must parse before any SQL is
        // written.
        QCOMPARE(ran.code, 1);
        QCOMPARE(ran.out, QString());
    }

    void searchPrintsTheRows_data()
    {
        QTest::addColumn<QString>("dsn");
        // An empty name saves nothing, so the default LibODBC (the SQLite fixture) is searched.
        QTest::newRow("sqlite") << QString();
        QTest::newRow("postgresql") << QStringLiteral("LibFixturePG");
    }

    void searchPrintsTheRows()
    {
        QFETCH(QString, dsn);
        if (!dsn.isEmpty()) {
            OPAC_REQUIRE_POSTGRES();
            RegistryStore machine(RegistryStore::Hive::LocalMachine);
            QCOMPARE(ConnectionParams::save(machine, dsn, QStringLiteral("postgres"), QString()).outcome,
                     ConnectionParams::SaveOutcome::Saved);
        }
        const AdminRun ran = runAdminInProcess(
            {QStringLiteral("search"), QStringLiteral("--callno"), QStringLiteral("a_1")});
        QCOMPARE(ran.code, 0);
        const QStringList out = lines(ran.out);
        // One header line, one row, the count line, then the empty string after the last newline.
        QCOMPARE(out.size(), 4);
        QCOMPARE(out.at(0), QStringLiteral("bm_bookno\tbm_name\tbm_namefu\tbm_bookid\tbm_isbn\tbm_author\tbm_publish\t"
                                           "bm_paddress\tbm_number\tbm_pages\tbm_price\tbm_serious\tbm_pdate\tbm_code\t"
                                           "bm_user\tbm_date"));
        const QStringList row = out.at(1).split(QLatin1Char('\t'));
        QCOMPARE(row.size(), 16);
        // The call number was typed in lower case and the record stores A_1; fixed-width padding
        // is trimmed before comparing.
        QCOMPARE(row.at(0).trimmed(), QStringLiteral("A_1"));
        QCOMPARE(row.at(1).trimmed(), QStringLiteral("O'Brien 选集"));
        // Column 13 is bm_code, and column 15 is the date, printed with its time part.
        QCOMPARE(row.at(13), QStringLiteral("2"));
        QCOMPARE(row.at(15), QStringLiteral("2001-02-03 00:00:00"));
        QCOMPARE(out.at(2), QStringLiteral("1 rows"));
    }

    // Characters outside the BMP reach both servers whole: the rows are the
    // ones a query with the value bound as a parameter finds.
    void charactersOutsideTheBmp_data()
    {
        QTest::addColumn<QString>("dsn");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("exact");
        // Every title runs against both sources: LibODBC for SQLite, LibFixturePG for PostgreSQL.
        for (const QString &dsn : {QStringLiteral("LibODBC"), QStringLiteral("LibFixturePG")}) {
            const char *server = dsn == QLatin1String("LibODBC") ? "sqlite" : "postgresql";
            auto row = [&](const char *name, const QString &title, bool exact) {
                QTest::addRow("%s: %s", server, name) << dsn << title << exact;
            };
            row("emoji", QStringLiteral("😀"), false);
            row("extension B", QStringLiteral("𠀀"), false);
            row("both", QStringLiteral("😀𠀀"), false);
            row("emoji among Chinese", QStringLiteral("笑😀脸"), false);
            row("emoji among Chinese, exact", QStringLiteral("笑😀脸"), true);
            row("extension B and a quote", QStringLiteral("𠀀'字"), false);
            row("extension B before Chinese, exact", QStringLiteral("𠀀字"), true);
        }
    }

    void charactersOutsideTheBmp()
    {
        QFETCH(QString, dsn);
        QFETCH(QString, title);
        QFETCH(bool, exact);
        if (dsn != QLatin1String("LibODBC"))
            OPAC_REQUIRE_POSTGRES();
        RegistryStore machine(RegistryStore::Hive::LocalMachine);
        // Saved for every row, LibODBC included, so all rows go through the same saved-parameter
        // path.
        QCOMPARE(ConnectionParams::save(machine, dsn, QStringLiteral("postgres"), QString()).outcome,
                 ConnectionParams::SaveOutcome::Saved);
        QStringList args{QStringLiteral("search"), QStringLiteral("--title"), title};
        if (exact)
            args << QStringLiteral("--exact");
        const AdminRun ran = runAdminInProcess(args);
        QVERIFY2(ran.code == 0, qPrintable(ran.err));
        QList<int> found;
        const QStringList out = lines(ran.out);
        for (const QString &line : out.mid(1, out.size() - 3))
            found << line.section(QLatin1Char('\t'), 13, 13).toInt();
        // Sorted to match the reference query's order by bm_code.
        std::sort(found.begin(), found.end());

        QList<int> expected;
        {
            // A separate connection, named "bound", computes the reference result with the title
            // bound as a parameter rather than written into the SQL text.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), QStringLiteral("bound"));
            db.setDatabaseName(dsn);
            db.setUserName(QStringLiteral("postgres"));
            QVERIFY(db.open());
            QSqlQuery q(db);
            const QString op = exact ? QStringLiteral("=") : QStringLiteral("like");
            QVERIFY(q.prepare(
                QStringLiteral("select bm_code from lib_bianma where bm_name %1 ? or bm_namefu %1 ? order by bm_code")
                    .arg(op)));
            // A contains search matches the title anywhere, so the bound value is wrapped in % for
            // like; exact rows bind the title as typed.
            const QString value = exact ? title : QLatin1Char('%') + title + QLatin1Char('%');
            q.addBindValue(value);
            q.addBindValue(value);
            QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
            while (q.next())
                expected << q.value(0).toInt();
        }
        // Called after the braces close, so db and q are already destroyed and the connection is
        // no longer in use when it is removed.
        QSqlDatabase::removeDatabase(QStringLiteral("bound"));
        QCOMPARE(found, expected);
        // Titles with a quote may match no record, so only the others must find something; that
        // keeps the comparison from passing on two empty lists.
        if (!title.contains(QLatin1Char('\'')))
            QVERIFY(!found.isEmpty());
    }

    // A damaged catalogue whose statements prepare and fail when the rows are
    // read (the SQLite driver steps row by row): a failure on stderr and
    // status 1, never "0 rows" and success.
    void errorAtFetchIsAFailure_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QStringList>("args");
        QTest::newRow("search, records damaged")
            << QStringLiteral("lib_bianma")
            << QStringList{QStringLiteral("search"), QStringLiteral("--title"), QStringLiteral("红楼梦")};
        QTest::newRow("record, records damaged")
            << QStringLiteral("lib_bianma") << QStringList{QStringLiteral("record"), QStringLiteral("1")};
        QTest::newRow("record, copies damaged")
            << QStringLiteral("lib_tiaoma") << QStringList{QStringLiteral("record"), QStringLiteral("1")};
    }

    void errorAtFetchIsAFailure()
    {
        QFETCH(QString, table);
        QFETCH(QStringList, args);
        // Counts across data rows, giving each row its own copied file and its own source name.
        static int n = 0;
        const QString file = m_dir.filePath(QStringLiteral("damaged%1.db").arg(++n));
        QVERIFY(QFile::copy(m_dir.filePath(QStringLiteral("fixture.db")), file));
        // Makes the copy writable by its owner, so that damageSqliteTable can alter it.
        QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
        QVERIFY(TestEnv::damageSqliteTable(file, table));
        // A source name of its own: unixODBC keeps what it read of odbc.ini.
        const QString dsn = QStringLiteral("LibDamaged%1").arg(n);
        // StepAPI=1 is what makes the driver read rows one by one, so the damage shows when rows
        // are fetched rather than when the statement is prepared.
        QVERIFY(TestEnv::addOdbcSource(dsn, QStringLiteral("SQLite3"),
                                       {QStringLiteral("Database=") + file, QStringLiteral("StepAPI=1")}));
        RegistryStore machine(RegistryStore::Hive::LocalMachine);
        QCOMPARE(ConnectionParams::save(machine, dsn, QStringLiteral("sa"), QString()).outcome,
                 ConnectionParams::SaveOutcome::Saved);

        const AdminRun ran = runAdminInProcess(args);
        QCOMPARE(ran.code, 1);
        // The SQLite error text reaches stderr, and no " rows" count line is printed, so a failed
        // fetch is never reported as an empty result.
        QVERIFY2(ran.err.contains(QLatin1String("malformed")), qPrintable(ran.err));
        QVERIFY2(!ran.out.contains(QLatin1String(" rows")), qPrintable(ran.out));
    }

    void recordPrintsTheDetailAndTheCopies()
    {
        const AdminRun ran = runAdminInProcess({QStringLiteral("record"), QStringLiteral("1")});
        QCOMPARE(ran.code, 0);
        const QStringList out = lines(ran.out);
        // 34 field lines, a blank separator, the copy header, two copies and the trailing empty
        // string.
        QCOMPARE(out.size(), 34 + 1 + 1 + 2 + 1);
        QCOMPARE(out.at(0), QStringLiteral("bm_code\t1"));
        // The value keeps the padding it has in the database.
        QCOMPARE(out.at(2), QStringLiteral("jz_type\t图书  "));
        // A line break inside the summary is printed as a literal \n, so each field stays on one
        // line.
        QVERIFY(out.contains(QStringLiteral("bm_summaary\t贾宝玉与林黛玉的故事。\\n全书一百二十回。")));
        QCOMPARE(out.at(34), QString());
        QCOMPARE(out.at(35), QStringLiteral("tm_barcode\ttm_mark\tcf_place\ttm_logdate"));
        // Copy order is not fixed, so both copy lines are sorted before comparing.
        QStringList copies = out.mid(36, 2);
        copies.sort();
        QCOMPARE(copies, (QStringList{QStringLiteral("000000001\t0\t一楼书库\t2003-05-20 10:11:12"),
                                      QStringLiteral("000000002\t1\t二楼阅览室\t2003-05-21 00:00:00")}));
    }

    void recordWithALookUpMissStillListsItsCopies()
    {
        const AdminRun ran = runAdminInProcess({QStringLiteral("record"), QStringLiteral("4")});
        QCOMPARE(ran.code, 0);
        // A record whose full detail is missing is reported on stderr but still succeeds.
        QVERIFY(ran.err.contains(QLatin1String("no full record for 4")));
        // The detail part is empty, so the output starts with the blank separator, then the copy
        // header and the one copy.
        QCOMPARE(lines(ran.out), (QStringList{QString(), QStringLiteral("tm_barcode\ttm_mark\tcf_place\ttm_logdate"),
                                              QStringLiteral("000000004\t3\t二楼阅览室\t2004-01-02 00:00:00"), QString()}));
    }
};

QTEST_GUILESS_MAIN(TestSearchCommands)
#include "tst_searchcommands.moc"
