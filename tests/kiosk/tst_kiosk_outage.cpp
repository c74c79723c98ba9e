// The station against a PostgreSQL server that goes down and comes back, or
// that a lock holds up: the search and the operator check report what
// happened, and the station goes on without a restart.

#include "KioskFixture.h"
#include "TestEnv.h"

#include "data/LibConnection.h"
#include "kiosk/PageControl.h"
#include "search/SearchFailure.h"
#include "search/SearchResultModel.h"

#include <QElapsedTimer>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

class TestKioskOutage : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    std::unique_ptr<LibConnection> m_connection;
    std::unique_ptr<TTovanelMain> m_window;
    bool m_serverStopped = false;
    static inline QStringList s_log; // every message, of every category

    static void catchMessages(QtMsgType, const QMessageLogContext &context, const QString &message)
    {
        s_log << QString::fromLatin1(context.category) + QStringLiteral(": ") + message;
    }

    void stopServer()
    {
        QVERIFY(TestEnv::stopPostgres());
        m_serverStopped = true;
    }

    void startServer()
    {
        QVERIFY(TestEnv::startPostgres());
        m_serverStopped = false;
    }

    // Searches for a title as the reader does; returns the messages shown.
    QList<Messages::Shown> search(const QString &title)
    {
        m_window->edName->setText(title);
        m_window->btFindBegin->click();
        const auto shown = testMessages().take();
        for (const auto &message : shown)
            qInfo() << "shown:" << message.text;
        return shown;
    }

    static void verifyErrorReport(const QList<Messages::Shown> &shown, const QString &part = QString())
    {
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].icon, QMessageBox::Critical);
        QCOMPARE(shown[0].caption, QStringLiteral("公共书目查询系统"));
        QVERIFY2(shown[0].text.contains(part), qPrintable(shown[0].text));
    }

    // A search that fails tells the reader in words what happened and what
    // to do; the driver's text is in the log only.
    static void verifyReaderSentence(const QList<Messages::Shown> &shown, OpacError::Cause cause)
    {
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].caption, QStringLiteral("提示信息"));
        QCOMPARE(shown[0].text, SearchFailure::forReader(cause));
    }

    void verifyFound()
    {
        QVERIFY(m_window->qrMain->rowCount() >= 1);
        QCOMPARE(m_window->pagFind->currentWidget(), m_window->tabList);
        QVERIFY(m_window->lbWait->isHidden());
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        TestEnv::useOdbcConfig(m_dir);
    }

    void init()
    {
        OPAC_REQUIRE_POSTGRES();
        ConnectionParams params;
        params.alias = QStringLiteral("LibPG");
        params.lines = {ConnectionParams::kUserLine + QStringLiteral("postgres")};
        params.queryTimeoutSeconds = 1;
        m_connection = std::make_unique<LibConnection>();
        m_connection->open(params);
        m_window = searchScreen(m_connection.get());
        QVERIFY(m_window);
        QVERIFY(testMessages().take().isEmpty());
    }

    void cleanup()
    {
        m_window.reset();
        m_connection.reset();
        if (m_serverStopped)
            startServer();
    }

    // Down between two searches: the search meanwhile is an error report,
    // the next one after the server is back finds the record.
    void searchAfterTheServerWasDown()
    {
        QVERIFY(search(QStringLiteral("红楼梦")).isEmpty());
        verifyFound();
        stopServer();
        verifyReaderSentence(search(QStringLiteral("红楼梦")), OpacError::Cause::NoConnection);
        QCOMPARE(m_window->qrMain->rowCount(), 0);
        QVERIFY(m_window->lbWait->isHidden());
        startServer();
        m_window->pagFind->setCurrentWidget(m_window->tabFind);
        QVERIFY(search(QStringLiteral("红楼梦")).isEmpty());
        verifyFound();
    }

    // A failed search, then the operator check: while the server is down no
    // one leaves, the built-in account included; once it is back the
    // operators table decides again.
    void operatorCheckAfterAFailedSearch()
    {
        stopServer();
        verifyReaderSentence(search(QStringLiteral("红楼梦")), OpacError::Cause::NoConnection);
        m_window->btExit->click();
        QVERIFY(m_window->grpExit->isVisible());
        m_window->edCode->setText(QStringLiteral("warden"));
        m_window->edPass->setText(QStringLiteral("604918"));
        m_window->Button2->click();
        verifyErrorReport(testMessages().take());
        QVERIFY(!m_window->ExitAllowed);

        startServer();
        m_window->Button2->click();
        const auto shown = testMessages().take();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].text, QStringLiteral("您的用户代码或密码有误，请重试！"));
        QVERIFY(!m_window->ExitAllowed);

        m_window->edCode->setText(QStringLiteral("lib01"));
        m_window->edPass->setText(QStringLiteral("123456"));
        m_window->Button2->click();
        QVERIFY(testMessages().take().isEmpty());
        QVERIFY(m_window->ExitAllowed);
        QVERIFY(!m_window->isVisible());
    }

    // A server restarted under a search and under the exit check: the log
    // says that the link was down and was reopened, with the SQLSTATE and the
    // driver's words, but never the statement that found it down (psqlODBC
    // quotes it whole), which holds the reader's search and the password.
    void logHoldsNoStatementText()
    {
        const QString searched = QStringLiteral("zqreader7741");
        const QString password = QStringLiteral("pw-operator-5519");
        s_log.clear();
        const QtMessageHandler previous = qInstallMessageHandler(catchMessages);
        search(searched);
        QVERIFY(TestEnv::restartPostgres());
        QVERIFY(search(searched).isEmpty());
        QVERIFY(TestEnv::restartPostgres());
        m_window->btExit->click();
        m_window->edCode->setFocus();
        QTest::keyClicks(m_window->edCode, QStringLiteral("lib01"));
        m_window->edPass->setFocus();
        QTest::keyClicks(m_window->edPass, password);
        m_window->Button2->click();
        const auto shown = testMessages().take();
        qInstallMessageHandler(previous);

        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].text, QStringLiteral("您的用户代码或密码有误，请重试！"));
        const QString log = s_log.join(QLatin1Char('\n'));
        QVERIFY2(!log.contains(searched), qPrintable(log));
        QVERIFY2(!log.contains(password), qPrintable(log));
        QCOMPARE(s_log.filter(QStringLiteral("reopened after")).size(), 2);
        QCOMPARE(s_log.filter(QStringLiteral("SQLSTATE")).size(), 2);
    }

    // A table held by a night job: the search ends in a time-out report
    // within the set time, and the next search works once the lock is gone.
    void lockedTableEndsInATimeOut()
    {
        {
            const TestEnv::PostgresTableLock lock(QStringLiteral("lib_bianma"), 10);
            QVERIFY(lock.held());
            QElapsedTimer clock;
            clock.start();
            verifyReaderSentence(search(QStringLiteral("红楼梦")), OpacError::Cause::TimedOut);
            QVERIFY2(clock.elapsed() < 4000, qPrintable(QString::number(clock.elapsed())));
            QVERIFY(m_window->lbWait->isHidden());
        }
        QVERIFY(search(QStringLiteral("红楼梦")).isEmpty());
        verifyFound();
    }
};

QTEST_MAIN(TestKioskOutage)
#include "tst_kiosk_outage.moc"
