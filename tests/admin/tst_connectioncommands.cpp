/*
 * Drives opac-admin's connection, check, encode and decode commands in-process through
 * runAdminInProcess, and checks exit codes (0 done, 1 failed, 2 usage), the two output streams and
 * what lands in the machine hive. One temporary ODBC configuration serves the whole test case,
 * while init() gives every test function and data row a fresh registry folder, so settings written
 * by one never reach the next. Two tests start the built binary as a separate process: one pipes a
 * password into it, the other checks UTF-8 output and, under root, a write refused to an
 * unprivileged account.
 */
#include "TestEnv.h"

#include "AdminRun.h"
#include "data/ConnectionParams.h"
#include "data/RegistryStore.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

#include <unistd.h>

// opac-admin's connection, check, encode and decode commands, in-process, and
// once through the real binary.
class TestConnectionCommands : public QObject
{
    Q_OBJECT

private:
    // Shared by all test functions; the SQLite rows of checkWarnsOfALoginThatCanWrite put their
    // catalogue copies inside it.
    QTemporaryDir m_odbc;
    // Held through a pointer so init() can drop the previous folder and make a new one; destroying
    // the old QTemporaryDir removes it with whatever a test wrote there.
    std::unique_ptr<QTemporaryDir> m_registry;

private slots:
    void initTestCase()
    {
        // Set once, before any test function runs, and never changed afterwards.
        TestEnv::useOdbcConfig(m_odbc);
        // The check's key-lock part has its own test on a private X server.
        qunsetenv("DISPLAY");
    }

    void init()
    {
        // Runs before every test function and every data row, so each starts from an empty
        // registry; the first 'connection show' below therefore prints the defaults.
        m_registry = std::make_unique<QTemporaryDir>();
        TestEnv::useRegistryIn(*m_registry);
    }

    void usageErrors_data()
    {
        // Each row is a command line the parser must reject with code 2, a usage text on standard
        // error and nothing on standard output.
        QTest::addColumn<QStringList>("args");
        QTest::newRow("nothing") << QStringList{};
        QTest::newRow("unknown command") << QStringList{QStringLiteral("frobnicate")};
        // A set needs exactly one password source: neither --password nor --password-stdin in this
        // row, both in the next.
        QTest::newRow("set without password")
            << QStringList{QStringLiteral("connection"), QStringLiteral("set"),    QStringLiteral("--dsn"),
                           QStringLiteral("x"),          QStringLiteral("--user"), QStringLiteral("u")};
        QTest::newRow("set with both passwords")
            << QStringList{QStringLiteral("connection"), QStringLiteral("set"),    QStringLiteral("--dsn"),
                           QStringLiteral("x"),          QStringLiteral("--user"), QStringLiteral("u"),
                           QStringLiteral("--password"), QStringLiteral("p"),      QStringLiteral("--password-stdin")};
        // 'connection' needs a subcommand, encode takes exactly one word, and check takes no
        // argument at all.
        QTest::newRow("connection alone") << QStringList{QStringLiteral("connection")};
        QTest::newRow("encode two words") << QStringList{QStringLiteral("encode"), QStringLiteral("a"), QStringLiteral("b")};
        QTest::newRow("check with an argument") << QStringList{QStringLiteral("check"), QStringLiteral("now")};
    }

    void usageErrors()
    {
        QFETCH(QStringList, args);
        const AdminRun r = runAdminInProcess(args);
        QCOMPARE(r.code, 2);
        QVERIFY(r.err.contains(QLatin1String("usage")));
        QVERIFY(r.out.isEmpty());
    }

    void setThenShowNeverPrintsThePassword()
    {
        // Nothing is stored yet, so show prints the built-in data source, login and time-out, and
        // reports the password as not set.
        AdminRun r = runAdminInProcess({QStringLiteral("connection"), QStringLiteral("show")});
        QCOMPARE(r.code, 0);
        QCOMPARE(r.out, QStringLiteral("data source: LibODBC\nlogin: sa\npassword: (not set)\nquery time-out: 30 s\n"));

        // The data source is given with spaces around it and the password in non-ASCII characters;
        // the stored name must come back trimmed.
        r = runAdminInProcess({QStringLiteral("connection"), QStringLiteral("set"), QStringLiteral("--dsn"),
                               QStringLiteral(" LibPG "), QStringLiteral("--user"), QStringLiteral("abc"),
                               QStringLiteral("--password"), QStringLiteral("秘密pw")});
        QCOMPARE(r.code, 0);
        // Exactly what the connection dialog stores.
        const RegistryStore machine(RegistryStore::Hive::LocalMachine);
        // Read straight from the machine hive, not through the tool. The login is not stored as
        // typed: its value is the same digit string that 'encode abc' prints in encodeAndDecode.
        QCOMPARE(machine.readString(RegistryStore::kKeyPath, QStringLiteral("ODBCNAME")).value, QStringLiteral("LibPG"));
        QCOMPARE(machine.readString(RegistryStore::kKeyPath, QStringLiteral("USERNAME")).value,
                 QStringLiteral("340334043407"));

        r = runAdminInProcess({QStringLiteral("connection"), QStringLiteral("show")});
        QCOMPARE(r.code, 0);
        // After the set, show says only that a password exists; the next line makes sure no part
        // of it leaks.
        QCOMPARE(r.out, QStringLiteral("data source: LibPG\nlogin: abc\npassword: (set)\nquery time-out: 30 s\n"));
        QVERIFY(!r.out.contains(QLatin1String("秘密")));
    }

    void showReportsAnUnreadableStore()
    {
        // A USERNAME with a non-digit in it cannot be decoded, just as 'decode 340x' fails in
        // encodeAndDecode; show must then exit 1 with a single error line.
        QVERIFY(TestEnv::writeRegistryKey(*m_registry, TestEnv::Hive::Machine, "[General]\nUSERNAME=34x3\n"));
        const AdminRun r = runAdminInProcess({QStringLiteral("connection"), QStringLiteral("show")});
        QCOMPARE(r.code, 1);
        QCOMPARE(r.err.count(QLatin1Char('\n')), 1);
    }

    void checkOpensAsTheStationDoes()
    {
        // Whether a station runs depends on the other tests running now.
        const QRegularExpression stationLine(QStringLiteral("^station: (not )?running\n"),
                                             QRegularExpression::MultilineOption);
        // The default settings from the empty registry reach a SQLite source, so OK is the first
        // line and the dialect is named; with DISPLAY removed in initTestCase the key part reports
        // itself as not checked.
        AdminRun r = runAdminInProcess({QStringLiteral("check")});
        QCOMPARE(r.code, 0);
        QCOMPARE(r.out.section(QLatin1Char('\n'), 0, 0), QStringLiteral("OK"));
        QVERIFY(r.out.contains(QLatin1String("dialect: sqlite")));
        QVERIFY(r.out.contains(QLatin1String("\nkeys: not checked, DISPLAY is not set")));
        QVERIFY2(r.out.contains(stationLine), qPrintable(r.out));

        // The exit code of this set is not looked at; only the check that follows matters. An
        // empty QString sets an empty password.
        runAdminInProcess({QStringLiteral("connection"), QStringLiteral("set"), QStringLiteral("--dsn"),
                           QStringLiteral("NoSuchSource"), QStringLiteral("--user"), QStringLiteral("sa"),
                           QStringLiteral("--password"), QString()});
        r = runAdminInProcess({QStringLiteral("check")});
        QCOMPARE(r.code, 1);
        QVERIFY(!r.out.contains(QLatin1String("OK")));
        // A failed connect still says whether a station runs.
        QVERIFY2(r.out.contains(stationLine), qPrintable(r.out));
        QCOMPARE(r.err.count(QLatin1Char('\n')), 1);
        // The driver manager's own message is passed on in the one error line.
        QVERIFY2(r.err.contains(QLatin1String("Data source name not found")), qPrintable(r.err));

        // An empty name is no data source, whatever unixODBC's default is.
        runAdminInProcess({QStringLiteral("connection"), QStringLiteral("set"), QStringLiteral("--dsn"), QString(),
                           QStringLiteral("--user"), QStringLiteral("sa"), QStringLiteral("--password"), QString()});
        r = runAdminInProcess({QStringLiteral("check")});
        QCOMPARE(r.code, 1);
        // An empty data source name fails the check, and the error names the registry value at
        // fault.
        QVERIFY2(r.err.contains(QLatin1String("ODBCNAME")), qPrintable(r.err));
    }

    // The session's read-only settings can be switched back by the session
    // itself, so the check says when the login could write: a warning line,
    // the status untouched.
    void checkWarnsOfALoginThatCanWrite_data()
    {
        // dsn is 'writable' or 'readonly' for a SQLite copy with those file permissions, or LibPG
        // for PostgreSQL; grants is SQL run to make the role, empty when none is needed; line is
        // the text that must begin a line of the output.
        QTest::addColumn<QString>("dsn");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("grants");
        QTest::addColumn<QString>("line");
        QTest::newRow("sqlite: a file the user can write")
            << u"writable"_qs << QString() << QString() << u"warning: the catalogue file "_qs;
        QTest::newRow("sqlite: a file the user may only read")
            << u"readonly"_qs << QString() << QString() << u"write access: none, "_qs;
        // The superuser row uses the postgres login as it is, so no role is made; it may write
        // every table, and the warning lists all seven catalogue tables, ending with a semicolon.
        QTest::newRow("postgresql: superuser") << u"LibPG"_qs << u"postgres"_qs << QString()
                                               << u"warning: the login can write to lib_bianma, lib_cunfang, lib_duzhedx, "
                                                  "lib_jiezhilx, lib_tiaoma, lib_user, lib_zhuangdinglx;"_qs;
        QTest::newRow("postgresql: select only") << u"LibPG"_qs << u"opac_check_reader"_qs
                                                 << u"grant select on all tables in schema public to opac_check_reader"_qs
                                                 << u"write access: none, the login may only read"_qs;
        // An update grant on a single table is enough for the warning, which then names just that
        // table.
        QTest::newRow("postgresql: one table it may update")
            << u"LibPG"_qs << u"opac_check_updater"_qs
            << u"grant select on all tables in schema public to opac_check_updater; grant update on lib_user to opac_check_updater"_qs
            << u"warning: the login can write to lib_user;"_qs;
    }

    void checkWarnsOfALoginThatCanWrite()
    {
        QFETCH(QString, dsn);
        QFETCH(QString, user);
        QFETCH(QString, grants);
        QFETCH(QString, line);
        if (dsn == QLatin1String("LibPG")) {
            OPAC_REQUIRE_POSTGRES();
            // A role is made only for rows that carry grants.
            if (!grants.isEmpty())
                QCOMPARE(TestEnv::postgresRole(user, grants), 0);
        } else {
            // File permissions do not hold root back, so the read-only row could not show its case
            // and is skipped.
            if (dsn == QLatin1String("readonly") && ::geteuid() == 0)
                QSKIP("root may write any file");
            const QString file = m_odbc.filePath(dsn + u".db"_qs);
            // The earlier copy is removed first because QFile::copy does not overwrite an existing
            // file, so each row gets a fresh demo catalogue.
            QFile::remove(file);
            QVERIFY(QFile::copy(TestEnv::demoCatalogue(), file));
            QFile::setPermissions(file, dsn == QLatin1String("readonly") ? QFile::ReadOwner
                                                                         : QFile::ReadOwner | QFile::WriteOwner);
            // The source gets a prefixed name of its own, and the registry is pointed at that name
            // below.
            dsn = u"LibCheck_"_qs + dsn;
            QVERIFY(TestEnv::addOdbcSource(dsn, u"SQLite3"_qs, {u"Database="_qs + file}));
        }
        // Empty password; the check must still exit 0, since a warning leaves the status alone.
        runAdminInProcess({u"connection"_qs, u"set"_qs, u"--dsn"_qs, dsn, u"--user"_qs, user, u"--password"_qs, QString()});
        const AdminRun r = runAdminInProcess({QStringLiteral("check")});
        QCOMPARE(r.code, 0);
        // Prefixing a newline ties the expected text to the start of a line.
        QVERIFY2(r.out.contains(u"\n"_qs + line), qPrintable(r.out));
    }

    void encodeAndDecode_data()
    {
        // Expected exit code and exact standard output for each command line; a failed decode
        // prints nothing on standard output.
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("out");
        QTest::newRow("encode") << QStringList{QStringLiteral("encode"), QStringLiteral("abc")} << 0
                                << QStringLiteral("340334043407\n");
        // The two Chinese rows form a round trip: decode gives back exactly what encode printed.
        QTest::newRow("encode chinese") << QStringList{QStringLiteral("encode"), QStringLiteral("中")} << 0
                                        << QStringLiteral("73347300\n");
        QTest::newRow("decode") << QStringList{QStringLiteral("decode"), QStringLiteral("73347300")} << 0
                                << QStringLiteral("中\n");
        QTest::newRow("decode non-digit") << QStringList{QStringLiteral("decode"), QStringLiteral("340x")} << 1 << QString();
    }

    void encodeAndDecode()
    {
        QFETCH(QStringList, args);
        QFETCH(int, code);
        QFETCH(QString, out);
        const AdminRun r = runAdminInProcess(args);
        QCOMPARE(r.code, code);
        QCOMPARE(r.out, out);
    }

    // The password from standard input, as an administrator pipes it in: the
    // first line without its end, stored as the station reads it.
    void passwordFromStandardInput()
    {
        // The built binary is started as its own process so that its standard input is a pipe this
        // test writes to.
        QProcess admin;
        admin.start(TestEnv::binaryDir() + QStringLiteral("/bin/opac-admin"),
                    {QStringLiteral("connection"), QStringLiteral("set"), QStringLiteral("--dsn"), QStringLiteral("LibPG"),
                     QStringLiteral("--user"), QStringLiteral("abc"), QStringLiteral("--password-stdin")});
        QVERIFY(admin.waitForStarted());
        // Spaces, a semicolon and braces must survive as typed; only the first line counts, and
        // the second must be ignored.
        admin.write("s3 cret;{x}\nignored\n");
        // Closing the write channel gives the tool end of file, so it does not wait for more
        // input.
        admin.closeWriteChannel();
        QVERIFY(admin.waitForFinished());
        // On a non-zero exit, the tool's standard error becomes the failure message.
        QVERIFY2(admin.exitCode() == 0, admin.readAllStandardError().constData());
        // Read back through ConnectionParams; password() must return the piped line without its
        // line end.
        const ConnectionParams params = ConnectionParams::load(RegistryStore(RegistryStore::Hive::LocalMachine));
        QCOMPARE(params.alias, QStringLiteral("LibPG"));
        QCOMPARE(params.password(), QStringLiteral("s3 cret;{x}"));
    }

    // The real binary: UTF-8 arguments and output, and a refused write of a
    // user who may not change the machine hive.
    void realBinary()
    {
        const QString binary = TestEnv::binaryDir() + QStringLiteral("/bin/opac-admin");
        QString output;
        // Decoded Chinese text read back from a separate process shows that arguments and output
        // go through as UTF-8.
        QCOMPARE(TestEnv::run(binary, {QStringLiteral("decode"), QStringLiteral("73347300")}, &output), 0);
        QCOMPARE(output, QStringLiteral("中\n"));

        // Running the tool as another account needs root; without it the test ends here, after the
        // UTF-8 part.
        if (::geteuid() != 0)
            QSKIP("the refused write needs root to run the tool as another user");
        // A machine hive owned by root, written by the unprivileged account.
        QDir().mkpath(m_registry->path() + QStringLiteral("/machine/CorvaneSoft"));
        // The registry folder is left readable and searchable by others but writable only by its
        // owner, so the other account reaches the hive folder yet cannot write to it.
        QFile::setPermissions(m_registry->path(),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther);
        // A copy the other user can reach, wherever the build folder lies.
        const QString copy = m_registry->path() + QStringLiteral("/opac-admin");
        // The copy sits inside the registry folder, which other users may enter.
        QVERIFY(QFile::copy(binary, copy));
        // setpriv runs the copy as the unprivileged account and group, with no supplementary
        // groups.
        const int code = TestEnv::run(QStringLiteral("setpriv"),
                                      {QStringLiteral("--reuid=nobody"), QStringLiteral("--regid=nogroup"),
                                       QStringLiteral("--clear-groups"), copy, QStringLiteral("connection"),
                                       QStringLiteral("set"), QStringLiteral("--dsn"), QStringLiteral("x"),
                                       QStringLiteral("--user"), QStringLiteral("u"), QStringLiteral("--password"),
                                       QStringLiteral("p")},
                                      &output);
        // Output captures the tool's message; exit code 1 and 'cannot write' are required, and the
        // key must still be missing from the machine hive.
        QVERIFY2(code == 1, qPrintable(output));
        QVERIFY(output.contains(QLatin1String("cannot write")));
        QVERIFY(!RegistryStore(RegistryStore::Hive::LocalMachine).keyExists(RegistryStore::kKeyPath));
    }
};

QTEST_GUILESS_MAIN(TestConnectionCommands)
#include "tst_connectioncommands.moc"
