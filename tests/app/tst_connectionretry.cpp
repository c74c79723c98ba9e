#include "app/ConnectionRetry.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

using namespace std::chrono_literals;

// The untouched connection dialog tries the stored connection again until it
// opens; a touch stops that for good, and a server down for long fills the
// log with one line a minute, not one a try.
class TestConnectionRetry : public QObject
{
    Q_OBJECT

    struct Server
    {
        int triesUntilUp = 0;
        int tries = 0;
        bool operator()(QString *reason)
        {
            ++tries;
            if (tries >= triesUntilUp)
                return true;
            *reason = QStringLiteral("Connection refused");
            return false;
        }
    };

    QStringList m_log;
    static TestConnectionRetry *s_self;
    static void record(QtMsgType, const QMessageLogContext &, const QString &text) { s_self->m_log << text; }

private slots:
    void init()
    {
        s_self = this;
        m_log.clear();
        qInstallMessageHandler(record);
    }
    void cleanup() { qInstallMessageHandler(nullptr); }

    void untouchedItConnectsOnceTheServerIsUp()
    {
        Server server{3};
        ConnectionRetry retry([&server](QString *reason) { return server(reason); }, 20ms);
        QSignalSpy connected(&retry, &ConnectionRetry::connected);
        QVERIFY(connected.wait(2000));
        QCOMPARE(server.tries, 3);
        QVERIFY(!retry.isActive());
        // Nothing more is tried once connected.
        QTest::qWait(100);
        QCOMPARE(server.tries, 3);
        QCOMPARE(connected.count(), 1);
    }

    void aKeyOrAClickOnTheDialogStopsIt_data()
    {
        QTest::addColumn<bool>("click");
        QTest::newRow("key") << false;
        QTest::newRow("click") << true;
    }
    void aKeyOrAClickOnTheDialogStopsIt()
    {
        QFETCH(bool, click);
        QWidget dialog;
        auto *field = new QLineEdit(&dialog);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        Server server{1000};
        ConnectionRetry retry([&server](QString *reason) { return server(reason); }, 20ms);
        QTRY_VERIFY(server.tries >= 1);
        if (click)
            QTest::mouseClick(field, Qt::LeftButton);
        else
            QTest::keyClick(field, Qt::Key_A);
        QVERIFY(!retry.isActive());
        const int before = server.tries;
        QTest::qWait(150);
        QCOMPARE(server.tries, before);
        QVERIFY(m_log.join(QLatin1Char('\n')).contains(QStringLiteral("the connection dialog is in use")));
    }

    void aServerDownForLongIsLoggedAtMostOnceAMinute()
    {
        Server server{1000000};
        ConnectionRetry retry([&server](QString *reason) { return server(reason); }, 5ms);
        QTRY_VERIFY(server.tries >= 40);
        // The start is said once; the failures within the first minute are not
        // one line each.
        QCOMPARE(m_log.filter(QStringLiteral("trying the stored connection again every")).size(), 1);
        QCOMPARE(m_log.filter(QStringLiteral("tries failed so far")).size(), 0);
    }
};

TestConnectionRetry *TestConnectionRetry::s_self = nullptr;

QTEST_MAIN(TestConnectionRetry)
#include "tst_connectionretry.moc"
