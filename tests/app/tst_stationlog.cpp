/*
 * Checks the station's administrator log by installing a message handler that keeps only the
 * opac.station category in s_lines. It then drives start-up, the kiosk exit box and the password
 * masker. initTestCase must run first: it points ODBC at the test configuration and turns on
 * message recording before any window is created. init gives each test function a fresh temporary
 * registry, so a data source stored by one test does not reach the next. The journal test sets and
 * clears JOURNAL_STREAM and the global message pattern itself.
 */
#include "TestEnv.h"
#include "TestMessages.h"

#include "app/StartUp.h"
#include "app/TDbPara.h"
#include "data/StationLog.h"
#include "data/unTools.h"
#include "input/ImeLineEdit.h"
#include "kiosk/TTovanelMain.h"
#include "platform/PlatformServices.h"
#include "ui/Messages.h"

#include <QPushButton>
#include <QTest>

// What the station tells an administrator, caught from the real start-up and
// exit box against the demo catalogue: the data source and dialect, connect
// failures, the operator who left, never a password; and lines the journal
// files under their priority.
class TestStationLog : public QObject
{
    Q_OBJECT

private:
    // Holds the ODBC configuration for the whole run; QTemporaryDir removes the directory when the
    // test object is destroyed.
    QTemporaryDir m_odbc;
    // Replaced in init before every test function, which drops the previous directory and with it
    // any ODBCNAME key written by storeDataSource.
    std::unique_ptr<QTemporaryDir> m_registry;
    // Static because the handler passed to qInstallMessageHandler is a plain function with no
    // object to write into.
    static inline QStringList s_lines; // lcStation messages, "level: text"

    // Messages of other categories are dropped, not forwarded. Any type other than a warning,
    // including debug and critical, is recorded with the info prefix.
    static void catchMessages(QtMsgType type, const QMessageLogContext &context, const QString &message)
    {
        if (qstrcmp(context.category, "opac.station") == 0)
            s_lines << (type == QtWarningMsg ? QStringLiteral("warning: ") : QStringLiteral("info: ")) + message;
    }

    // Members are destroyed in reverse order: window, then owner, then platform, so the platform
    // outlives the window as the comment below requires.
    struct Started
    {
        // The build's own, as start-up hands the window; it outlives the window.
        std::unique_ptr<NativePlatform> platform = std::make_unique<NativePlatform>();
        std::unique_ptr<QObject> owner = std::make_unique<QObject>();
        std::unique_ptr<QWidget> window;
    };

    // Clears earlier lines first so each test sees only what this start-up logged. The tests
    // expect a TTovanelMain back after a good connect and a TDbPara after a failed one.
    Started start()
    {
        s_lines.clear();
        Started s;
        s.window.reset(StartUp::createMainWindow(s.owner.get(), s.platform->services(), &testMessages()));
        return s;
    }

    // Writes an ODBCNAME entry under the machine hive of this test's registry, with the alias
    // wrapped in double quotes.
    void storeDataSource(const QString &alias)
    {
        QVERIFY(TestEnv::writeRegistryKey(*m_registry, TestEnv::Hive::Machine,
                                          "[General]\nODBCNAME=\"" + alias.toUtf8() + "\"\n"));
    }

private slots:
    void initTestCase()
    {
        TestEnv::useOdbcConfig(m_odbc);
        testMessages().setRecording(true);
        // The handler does not call the previous one, so while it is installed no message reaches
        // the terminal.
        qInstallMessageHandler(catchMessages);
    }

    void init()
    {
        m_registry = std::make_unique<QTemporaryDir>();
        TestEnv::useRegistryIn(*m_registry);
    }

    // Only the password value is replaced by ***, whatever the key's case or spacing. Everything
    // around it stays as it was, including a trailing ';'.
    void safeDataSource_data()
    {
        QTest::addColumn<QString>("alias");
        QTest::addColumn<QString>("logged");
        QTest::newRow("data source name") << u"LibODBC"_qs << u"LibODBC"_qs;
        QTest::newRow("string without password")
            << u"DRIVER={FreeTDS};SERVER=10.0.0.5"_qs << u"DRIVER={FreeTDS};SERVER=10.0.0.5"_qs;
        QTest::newRow("PWD") << u"DRIVER={FreeTDS};SERVER=10.0.0.5;UID=sa;PWD=s3cret"_qs
                             << u"DRIVER={FreeTDS};SERVER=10.0.0.5;UID=sa;PWD=***"_qs;
        // A braced value runs to its closing brace, with '}}' standing for a literal brace, so the
        // ';' inside it does not end the masked part.
        QTest::newRow("braced, with ; and }}") << u"DSN=x;PWD={a;b}}c};UID=u"_qs << u"DSN=x;PWD=***;UID=u"_qs;
        // The blank before '=' stays, while the blank after it goes with the masked value.
        QTest::newRow("lower case and blanks") << u"dsn=x; pwd = s3cret"_qs << u"dsn=x; pwd =***"_qs;
        QTest::newRow("Password") << u"DSN=x;Password=s3cret;"_qs << u"DSN=x;Password=***;"_qs;
    }

    void safeDataSource()
    {
        QFETCH(QString, alias);
        QFETCH(QString, logged);
        QCOMPARE(StationLog::safeDataSource(alias), logged);
    }

    // Expects exactly one start-up line for the default demo data source, naming the user and the
    // SQL dialect. Then logs in through the exit box and checks that the window is hidden.
    void connectAndOperatorExit()
    {
        Started s = start();
        auto *kiosk = qobject_cast<TTovanelMain *>(s.window.get());
        QVERIFY(kiosk);
        QCOMPARE(s_lines, QStringList{u"info: connected to data source \"LibODBC\" as \"sa\", dialect sqlite (SQLite)"_qs});

        s_lines.clear();
        kiosk->show();
        kiosk->lbExitClick();
        // The blanks around the code must not reach the log line.
        kiosk->edCode->setText(u" lib01 "_qs);
        kiosk->edPass->setText(u"123456"_qs);
        kiosk->Button2->click();
        QVERIFY(!kiosk->isVisible());
        QCOMPARE(s_lines, QStringList{u"info: operator lib01 left through the exit box"_qs});
    }

    // With a data source that does not exist, start-up falls back to TDbPara. The single warning
    // must carry the masked string, an empty user and the driver's error text, and the password
    // must appear nowhere in it.
    void connectFailureHidesThePassword()
    {
        storeDataSource(u"DSN=NoSuchSource;PWD=s3cret"_qs);
        Started s = start();
        QVERIFY(qobject_cast<TDbPara *>(s.window.get()));
        QCOMPARE(s_lines.size(), 1);
        QVERIFY2(s_lines[0].startsWith(u"warning: cannot connect to data source \"DSN=NoSuchSource;PWD=***\" as \"\": "_qs),
                 qPrintable(s_lines[0]));
        QVERIFY2(s_lines[0].contains(u"Data source name not found"_qs), qPrintable(s_lines[0]));
        QVERIFY(!s_lines[0].contains(u"s3cret"_qs));
    }

    void journalPriorities_data()
    {
        QTest::addColumn<bool>("journal");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("pattern"); // a regular expression for the whole line
        // Under the journal each line starts with the syslog priority in angle brackets, 6 for
        // info and 4 for warning, and has no timestamp.
        QTest::newRow("journal, info") << true << int(QtInfoMsg) << u"<6>opac\\.station: started"_qs;
        QTest::newRow("journal, warning") << true << int(QtWarningMsg) << u"<4>opac\\.station: started"_qs;
        // Outside the journal the line starts with a date and time, followed by the level word.
        QTest::newRow("terminal, warning")
            << false << int(QtWarningMsg) << u"\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d warning opac\\.station: started"_qs;
    }

    void journalPriorities()
    {
        QFETCH(bool, journal);
        QFETCH(int, type);
        QFETCH(QString, pattern);
        // The variable is set before installMessagePattern, so the pattern it installs depends on
        // this row.
        if (journal)
            qputenv("JOURNAL_STREAM", "8:1234");
        else
            qunsetenv("JOURNAL_STREAM");
        StationLog::installMessagePattern();
        // Only the category is filled in; file, line and function stay empty.
        const QMessageLogContext context(nullptr, 0, nullptr, "opac.station");
        const QString line = qFormatLogMessage(QtMsgType(type), context, u"started"_qs);
        // Pattern and variable are reset before the check, so a failing row leaves neither behind
        // for the next one.
        qSetMessagePattern(QString());
        qunsetenv("JOURNAL_STREAM");
        QVERIFY2(QRegularExpression(QRegularExpression::anchoredPattern(pattern)).match(line).hasMatch(), qPrintable(line));
    }
};

QTEST_MAIN(TestStationLog)
#include "tst_stationlog.moc"
