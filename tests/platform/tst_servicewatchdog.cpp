#include "platform/ServiceWatchdog.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTest>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

// The station's signs of life reach systemd's notification socket from its
// event loop, and stop when the loop stops. The socket is a real one, read as
// systemd reads it; libsystemd does the sending.
class TestServiceWatchdog : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    int m_socket = -1;

    // The messages waiting on the socket.
    QStringList received()
    {
        QStringList messages;
        char buffer[256];
        for (;;) {
            const ssize_t n = ::recv(m_socket, buffer, sizeof buffer, MSG_DONTWAIT);
            if (n <= 0)
                break;
            messages << QString::fromLatin1(buffer, int(n));
        }
        return messages;
    }

private slots:
    void init()
    {
        QVERIFY(m_dir.isValid());
        const QByteArray path = QFile::encodeName(m_dir.filePath(QStringLiteral("notify")));
        m_socket = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        QVERIFY(m_socket >= 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
        ::unlink(path.constData());
        QCOMPARE(::bind(m_socket, reinterpret_cast<sockaddr *>(&address), sizeof address), 0);
        qputenv("NOTIFY_SOCKET", path);
    }
    void cleanup()
    {
        ::close(m_socket);
        qunsetenv("NOTIFY_SOCKET");
        qunsetenv("WATCHDOG_USEC");
        qunsetenv("WATCHDOG_PID");
    }

    void signsOfLifeWhileTheLoopRunsNoneWhenItStops()
    {
        qputenv("WATCHDOG_USEC", "200000");
        qputenv("WATCHDOG_PID", QByteArray::number(qint64(::getpid())));
        ServiceWatchdog watchdog;
        QCOMPARE(watchdog.timeout(), std::chrono::microseconds(200000));
        QVERIFY(watchdog.start());
        QTest::qWait(450);
        const QStringList running = received();
        QVERIFY2(running.size() >= 4, qPrintable(running.join(QLatin1Char(' '))));
        QVERIFY(running.contains(QStringLiteral("WATCHDOG=1")));
        // A handler that does not return: the loop is stopped, so no sign.
        ::usleep(450000);
        QVERIFY(received().size() <= 1);
    }

    void noWatchdogForThisProcessNoSigns_data()
    {
        QTest::addColumn<QByteArray>("usec");
        QTest::addColumn<QByteArray>("pid");
        QTest::newRow("no watchdog asked for") << QByteArray() << QByteArray();
        // The session's own pid: the variables were meant for another process.
        QTest::newRow("another process's") << QByteArray("200000") << QByteArray::number(qint64(::getppid()));
    }
    void noWatchdogForThisProcessNoSigns()
    {
        QFETCH(QByteArray, usec);
        QFETCH(QByteArray, pid);
        if (!usec.isEmpty())
            qputenv("WATCHDOG_USEC", usec);
        if (!pid.isEmpty())
            qputenv("WATCHDOG_PID", pid);
        ServiceWatchdog watchdog;
        QVERIFY(!watchdog.start());
        QTest::qWait(300);
        QVERIFY(received().isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestServiceWatchdog)
#include "tst_servicewatchdog.moc"
