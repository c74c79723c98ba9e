/*
 * Runs opac-admin demo-db in-process, each case in its own temporary folder, and checks its exit
 * codes, its messages and the files it leaves behind: a SQLite catalogue whose lib_bianma count
 * must equal the records asked for, and, with --sql, a script. run() prefixes the command name,
 * and recordsIn() opens a result with Qt's SQLite driver to count its rows. A usage error must
 * create nothing, a second run must replace its own earlier output, and a run that finds a foreign
 * file or folder in the way must fail and leave it, and the earlier catalogue, as they were.
 */
#include "AdminRun.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

// opac-admin demo-db run in-process: exit codes, messages, and what it does to
// the files it is pointed at.
class TestDemoDbCommand : public QObject
{
    Q_OBJECT

private slots:
    void usageErrors_data();
    void usageErrors();
    void writesCatalogueAndScript_data();
    void writesCatalogueAndScript();
    void replacesAnEarlierCatalogue();
    void refusesToReplace_data();
    void refusesToReplace();

private:
    // Prepends 'demo-db', so callers pass only the path and options.
    static AdminRun run(const QStringList &args);
    static int recordsIn(const QString &path);
};

AdminRun TestDemoDbCommand::run(const QStringList &args)
{
    return runAdminInProcess(QStringList{QStringLiteral("demo-db")} + args);
}

int TestDemoDbCommand::recordsIn(const QString &path)
{
    // Stays -1 when the file cannot be opened or the count query fails, so a missing or broken
    // catalogue never matches an expected count.
    int count = -1;
    {
        // The handle lives in the inner block so it is gone before removeDatabase, as Qt requires;
        // the fixed connection name can then be reused on every call.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("check"));
        db.setDatabaseName(path);
        if (db.open()) {
            QSqlQuery q(db);
            if (q.exec(QStringLiteral("select count(*) from lib_bianma")) && q.next())
                count = q.value(0).toInt();
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("check"));
    return count;
}

void TestDemoDbCommand::usageErrors_data()
{
    QTest::addColumn<QStringList>("args");
    // A relative name: usageErrors makes the temporary folder current, so a file written by
    // mistake would turn up in its listing.
    const QString path = QStringLiteral("never-written.db");
    QTest::newRow("no path") << QStringList{};
    QTest::newRow("two paths") << QStringList{path, QStringLiteral("other.db")};
    QTest::newRow("empty path") << QStringList{QString()};
    QTest::newRow("records missing its value") << QStringList{path, QStringLiteral("--records")};
    // --records takes only a plain decimal count from 1 upward: zero, signs, fractions, exponent
    // form, words and empty values are all refused.
    QTest::newRow("records zero") << QStringList{path, QStringLiteral("--records"), QStringLiteral("0")};
    QTest::newRow("records negative") << QStringList{path, QStringLiteral("--records"), QStringLiteral("-5")};
    QTest::newRow("records with a sign") << QStringList{path, QStringLiteral("--records"), QStringLiteral("+5")};
    QTest::newRow("records a fraction") << QStringList{path, QStringLiteral("--records"), QStringLiteral("1.5")};
    QTest::newRow("records in exponent form") << QStringList{path, QStringLiteral("--records"), QStringLiteral("1e3")};
    QTest::newRow("records not a number") << QStringList{path, QStringLiteral("--records"), QStringLiteral("many")};
    QTest::newRow("records empty") << QStringList{path, QStringLiteral("--records"), QString()};
    // Past the upper bound the row name ties to nine-digit barcodes, and next a value that does
    // not fit an int; both must still be a usage error.
    QTest::newRow("records beyond nine-digit barcodes")
        << QStringList{path, QStringLiteral("--records"), QStringLiteral("100000001")};
    QTest::newRow("records overflowing an int")
        << QStringList{path, QStringLiteral("--records"), QStringLiteral("99999999999")};
    QTest::newRow("sql with an empty file name") << QStringList{path, QStringLiteral("--sql"), QString()};
    QTest::newRow("unknown option") << QStringList{path, QStringLiteral("--force")};
}

void TestDemoDbCommand::usageErrors()
{
    QFETCH(QStringList, args);
    QTemporaryDir dir;
    // With the empty folder current, relative paths land there, so the listing at the end shows
    // whether anything at all, hidden files included, was created.
    QVERIFY(QDir::setCurrent(dir.path()));
    const AdminRun r = run(args);
    QCOMPARE(r.code, 2);
    QVERIFY(r.out.isEmpty());
    // Whatever the fault, the message opens with the demo-db usage line.
    QVERIFY2(r.err.startsWith(QLatin1String("usage: opac-admin demo-db PATH")), qPrintable(r.err));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
}

void TestDemoDbCommand::writesCatalogueAndScript_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<int>("records");
    // Without --records the command writes 2000 records.
    QTest::newRow("default size") << QStringLiteral("demo.db") << QStringList{} << 2000;
    QTest::newRow("one record") << QStringLiteral("demo.db") << QStringList{QStringLiteral("--records"), QStringLiteral("1")}
                                << 1;
    // A non-ASCII file name inside a folder that does not exist yet, which the command must
    // create.
    QTest::newRow("Chinese name in a new folder")
        << QStringLiteral("新目录/演示书目.db") << QStringList{QStringLiteral("--records"), QStringLiteral("25")} << 25;
    QTest::newRow("with the script") << QStringLiteral("demo.db")
                                     << QStringList{QStringLiteral("--records"), QStringLiteral("30"),
                                                    QStringLiteral("--sql"), QStringLiteral("demo.sql")}
                                     << 30;
}

void TestDemoDbCommand::writesCatalogueAndScript()
{
    QFETCH(QString, file);
    QFETCH(QStringList, options);
    QFETCH(int, records);
    QTemporaryDir dir;
    QVERIFY(QDir::setCurrent(dir.path()));
    const QString path = dir.filePath(file);
    const AdminRun r = run(QStringList{path} + options);
    QCOMPARE(r.code, 0);
    QCOMPARE(r.err, QString());
    // The summary line starts with the record count and names the catalogue path.
    QVERIFY2(r.out.startsWith(QStringLiteral("wrote %1 records and ").arg(records)), qPrintable(r.out));
    QVERIFY(r.out.contains(path));
    QCOMPARE(recordsIn(path), records);
    const bool withScript = options.contains(QStringLiteral("--sql"));
    if (withScript) {
        QFile script(dir.filePath(QStringLiteral("demo.sql")));
        QVERIFY(script.open(QIODevice::ReadOnly));
        const QByteArray text = script.readAll();
        // The script holds the schema, quoted Chinese text and, as its last statement, COMMIT.
        QVERIFY(text.contains("CREATE TABLE lib_bianma"));
        QVERIFY(text.contains("'红楼梦'"));
        QVERIFY(text.trimmed().endsWith("COMMIT;"));
    }
    // Nothing left behind beside the files asked for.
    const QStringList left = QDir(QFileInfo(path).absolutePath()).entryList(QDir::Files | QDir::Hidden);
    // Only the catalogue, plus the script when asked for: no temporary or journal file may remain
    // beside them.
    QCOMPARE(left.size(), withScript ? 2 : 1);
    // The written catalogue must be readable by other users.
    QVERIFY(QFileInfo(path).permissions().testFlag(QFileDevice::ReadOther));
}

void TestDemoDbCommand::replacesAnEarlierCatalogue()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("demo.db"));
    const QString sql = dir.filePath(QStringLiteral("demo.sql"));
    // The second run, with fewer records, must overwrite both outputs of the first: 30 rows rather
    // than 40.
    QCOMPARE(run({path, QStringLiteral("--records"), QStringLiteral("40"), QStringLiteral("--sql"), sql}).code, 0);
    QCOMPARE(run({path, QStringLiteral("--records"), QStringLiteral("30"), QStringLiteral("--sql"), sql}).code, 0);
    QCOMPARE(recordsIn(path), 30);
    QFile script(sql);
    QVERIFY(script.open(QIODevice::ReadOnly));
    // The script's first line states the record count of the latest run.
    QVERIFY(script.readLine().contains(": 30 records."));
}

void TestDemoDbCommand::refusesToReplace_data()
{
    QTest::addColumn<QString>("target"); // "db" or "sql": which of the two is in the way
    QTest::addColumn<QByteArray>("content");
    // An empty content means a folder is made in the way instead of a file.
    QTest::addColumn<QString>("message");
    QTest::newRow("a text file as the catalogue")
        << QStringLiteral("db") << QByteArray("my notes\n") << QStringLiteral("is not a SQLite database");
    QTest::newRow("a folder as the catalogue") << QStringLiteral("db") << QByteArray() << QStringLiteral("is a folder");
    QTest::newRow("some other script as the script") << QStringLiteral("sql") << QByteArray("DROP TABLE everything;\n")
                                                     << QStringLiteral("is not a demo catalogue script");
}

void TestDemoDbCommand::refusesToReplace()
{
    QFETCH(QString, target);
    QFETCH(QByteArray, content);
    QFETCH(QString, message);
    QTemporaryDir dir;
    const QString db = dir.filePath(QStringLiteral("demo.db"));
    const QString sql = dir.filePath(QStringLiteral("demo.sql"));
    // An earlier catalogue of 10 records, which a refused run must leave alone.
    QCOMPARE(run({db, QStringLiteral("--records"), QStringLiteral("10")}).code, 0);
    // The earlier demo file at that place is removed and replaced by the foreign file or folder.
    const QString inTheWay = target == QLatin1String("db") ? db : sql;
    QFile::remove(inTheWay);
    if (content.isEmpty()) {
        QVERIFY(QDir().mkpath(inTheWay));
    } else {
        QFile f(inTheWay);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
    }

    // The run asks for both outputs, so whichever one is in the way must stop it.
    const AdminRun r = run({db, QStringLiteral("--records"), QStringLiteral("20"), QStringLiteral("--sql"), sql});
    QCOMPARE(r.code, 1);
    QVERIFY(r.out.isEmpty());
    QVERIFY2(r.err.startsWith(QLatin1String("opac-admin demo-db: ")) && r.err.contains(message), qPrintable(r.err));
    // Exactly one error line, opened by the command's prefix.
    QCOMPARE(r.err.count(u'\n'), 1);

    if (content.isEmpty()) {
        QVERIFY(QFileInfo(inTheWay).isDir());
    } else {
        QFile f(inTheWay);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), content);
    }
    // When only the script is in the way, the catalogue is not written either: its ten records
    // from the first run remain.
    if (target == QLatin1String("sql"))
        QCOMPARE(recordsIn(db), 10);
    QStringList expected{QStringLiteral("demo.db")};
    if (target == QLatin1String("sql"))
        expected << QStringLiteral("demo.sql");
    // The first run wrote no script, so when the catalogue is in the way only demo.db, file or
    // folder, may be listed.
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), expected);
}

QTEST_GUILESS_MAIN(TestDemoDbCommand)
#include "tst_demodbcommand.moc"
