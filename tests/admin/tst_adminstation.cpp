#include "TestEnv.h"

#include "AdminRun.h"
#include "platform/NamedMutex.h"

#include <QFile>
#include <QRegularExpression>
#include <QTest>

// What the kiosk session and the administrator ask opac-admin beyond the
// connection: whether a station runs, the command list on request, and a
// manual page that knows every command.
class TestAdminStation : public QObject
{
    Q_OBJECT

private slots:
    // This process holds the station's named mutex, as a running station does.
    void stationSeesTheNamedMutex()
    {
        // Kiosk windows of tests running beside this one take the name for a
        // moment each; wait for it to be free.
        bool held = false;
        QTRY_VERIFY_WITH_TIMEOUT(held || (held = NamedMutex::create(NamedMutex::kStationMutexName)), 60000);
        AdminRun r = runAdminInProcess({QStringLiteral("station")});
        QCOMPARE(r.code, 0);
        QCOMPARE(r.out, QStringLiteral("running\n"));

        QTemporaryDir odbc;
        TestEnv::useOdbcConfig(odbc);
        QTemporaryDir registry;
        TestEnv::useRegistryIn(registry);
        r = runAdminInProcess({QStringLiteral("check")});
        QCOMPARE(r.code, 0);
        QVERIFY2(r.out.endsWith(QLatin1String("\nstation: running\n")), qPrintable(r.out));

        r = runAdminInProcess({QStringLiteral("station"), QStringLiteral("now")});
        QCOMPARE(r.code, 2);
    }

    void helpGoesToStdout_data()
    {
        QTest::addColumn<QString>("option");
        QTest::newRow("--help") << QStringLiteral("--help");
        QTest::newRow("-h") << QStringLiteral("-h");
    }

    void helpGoesToStdout()
    {
        QFETCH(QString, option);
        const AdminRun r = runAdminInProcess({option});
        QCOMPARE(r.code, 0);
        QVERIFY(r.err.isEmpty());
        for (const auto &command : allCommands())
            QVERIFY2(r.out.contains(QStringLiteral("opac-admin ") + command->synopsis()), qPrintable(command->name()));
    }

    void manualPageNamesEveryCommand()
    {
        QFile page(TestEnv::sourceDir() + QStringLiteral("/packaging/man/opac-admin.1"));
        QVERIFY(page.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(page.readAll());
        for (const auto &command : allCommands()) {
            // A tagged paragraph that starts with the command's name.
            const QRegularExpression entry(QStringLiteral("^\\.TP\\n\\.B[IR]? \"?%1\\b").arg(command->name()),
                                           QRegularExpression::MultilineOption);
            QVERIFY2(text.contains(entry), qPrintable(command->name()));
        }
    }
};

QTEST_GUILESS_MAIN(TestAdminStation)
#include "tst_adminstation.moc"
