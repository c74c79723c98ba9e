// The exit box when the operators table cannot be read: the built-in account
// opens the station only when the catalogue has no such table. A locked or
// damaged file, a server that is down or too slow, a login without the right
// to read the table: each is reported as the error it is, and nobody leaves.

#include "KioskFixture.h"
#include "TestEnv.h"

#include "data/LibConnection.h"

#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

#include <optional>

namespace {

enum class Fault {
    SqliteNoTable, // lib_user dropped
    SqliteLockedAtStart, // another program holds the file from before the station starts
    SqliteLockedLater, // ... from after the station started
    SqliteDamagedTable, // lib_user's pages are rubbish: the error comes when the rows are read
    PgNoTable, // a login whose search path holds no lib_user
    PgNoRight, // a login that may not read lib_user
    PgTimeOut, // lib_user locked by another session beyond the query time-out
    PgServerDown, // the server stopped after the station started
};

} // namespace

Q_DECLARE_METATYPE(Fault)

class TestKioskExitFaults : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    int m_file = 0;
    std::unique_ptr<LibConnection> m_connection;
    RecordingPlatform m_platform;
    std::unique_ptr<TTovanelMain> m_window;
    std::unique_ptr<TestEnv::SqliteFileLock> m_fileLock;
    std::unique_ptr<TestEnv::PostgresTableLock> m_tableLock;
    bool m_serverStopped = false;

    static bool onPostgres(Fault f) { return f >= Fault::PgNoTable; }

    // A copy of the demo catalogue under a data source name of its own (see
    // TestEnv::useOdbcConfig).
    QString sqliteCopy(ConnectionParams &params)
    {
        const QString file = m_dir.filePath(QStringLiteral("catalogue%1.db").arg(++m_file));
        params.alias = QStringLiteral("LibFault%1").arg(m_file);
        return TestEnv::addSqliteCatalogueCopy(file, params.alias) ? file : QString();
    }

    static ConnectionParams postgresLogin(const QString &role)
    {
        ConnectionParams params;
        params.alias = QStringLiteral("LibPG");
        params.lines = {ConnectionParams::kUserLine + role};
        params.queryTimeoutSeconds = 1;
        return params;
    }

    // The station as it stands when the operator presses 确认退出 under `fault`.
    void startStation(Fault fault)
    {
        ConnectionParams params;
        QString file;
        switch (fault) {
        case Fault::SqliteNoTable:
        case Fault::SqliteLockedAtStart:
        case Fault::SqliteLockedLater:
        case Fault::SqliteDamagedTable:
            file = sqliteCopy(params);
            QVERIFY(!file.isEmpty());
            break;
        case Fault::PgNoTable:
            // lib_user is in public, which this login's search path leaves out.
            QCOMPARE(TestEnv::postgresRole(QStringLiteral("opac_nousers"),
                                           QStringLiteral("create schema if not exists opac_empty;"
                                                          "grant usage on schema opac_empty to opac_nousers;"
                                                          "alter role opac_nousers set search_path = opac_empty")),
                     0);
            params = postgresLogin(QStringLiteral("opac_nousers"));
            break;
        case Fault::PgNoRight:
            QCOMPARE(TestEnv::postgresRole(QStringLiteral("opac_noright"),
                                           QStringLiteral("grant select on all tables in schema public to opac_noright;"
                                                          "revoke select on lib_user from opac_noright")),
                     0);
            params = postgresLogin(QStringLiteral("opac_noright"));
            break;
        case Fault::PgTimeOut:
        case Fault::PgServerDown:
            params = postgresLogin(QStringLiteral("postgres"));
            break;
        }
        if (fault == Fault::SqliteNoTable)
            QCOMPARE(TestEnv::run(QStringLiteral("sqlite3"), {file, QStringLiteral("drop table lib_user;")}), 0);
        if (fault == Fault::SqliteDamagedTable)
            QVERIFY(TestEnv::damageSqliteTable(file, QStringLiteral("lib_user")));
        if (fault == Fault::SqliteLockedAtStart) {
            m_fileLock = std::make_unique<TestEnv::SqliteFileLock>(file);
            QVERIFY(m_fileLock->held());
        }

        m_connection = std::make_unique<LibConnection>();
        m_connection->open(params);
        m_window = showKiosk(m_platform.services(), m_connection.get());
        QVERIFY(m_window);
        // A catalogue that cannot be read already fails the media type list.
        testMessages().take();

        if (fault == Fault::SqliteLockedLater) {
            m_fileLock = std::make_unique<TestEnv::SqliteFileLock>(file);
            QVERIFY(m_fileLock->held());
        }
        if (fault == Fault::PgTimeOut) {
            m_tableLock = std::make_unique<TestEnv::PostgresTableLock>(QStringLiteral("lib_user"), 10);
            QVERIFY(m_tableLock->held());
        }
        if (fault == Fault::PgServerDown) {
            QVERIFY(TestEnv::stopPostgres());
            m_serverStopped = true;
        }
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        TestEnv::useOdbcConfig(m_dir);
    }

    void cleanup()
    {
        m_window.reset();
        m_connection.reset();
        m_fileLock.reset();
        m_tableLock.reset();
        if (m_serverStopped)
            QVERIFY(TestEnv::startPostgres());
        m_serverStopped = false;
    }

    void builtInAccountOnlyWithoutTheTable_data()
    {
        QTest::addColumn<Fault>("fault");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("pass");
        QTest::addColumn<bool>("leaves");
        const QString warden = QStringLiteral("warden"), secret = QStringLiteral("604918");
        QTest::newRow("sqlite: no table") << Fault::SqliteNoTable << warden << secret << true;
        QTest::newRow("sqlite: locked at start") << Fault::SqliteLockedAtStart << warden << secret << false;
        QTest::newRow("sqlite: locked later") << Fault::SqliteLockedLater << warden << secret << false;
        QTest::newRow("sqlite: error at fetch") << Fault::SqliteDamagedTable << warden << secret << false;
        QTest::newRow("sqlite: error at fetch, listed operator")
            << Fault::SqliteDamagedTable << u"lib01"_qs << u"123456"_qs << false;
        QTest::newRow("postgresql: no table") << Fault::PgNoTable << warden << secret << true;
        QTest::newRow("postgresql: no right to read it") << Fault::PgNoRight << warden << secret << false;
        QTest::newRow("postgresql: time-out") << Fault::PgTimeOut << warden << secret << false;
        QTest::newRow("postgresql: server down") << Fault::PgServerDown << warden << secret << false;
    }

    void builtInAccountOnlyWithoutTheTable()
    {
        QFETCH(Fault, fault);
        QFETCH(QString, code);
        QFETCH(QString, pass);
        QFETCH(bool, leaves);
        if (onPostgres(fault))
            OPAC_REQUIRE_POSTGRES();
        startStation(fault);
        if (QTest::currentTestFailed())
            return;
        m_window->lbExitClick();
        m_window->edCode->setText(code);
        m_window->edPass->setText(pass);
        QTest::mouseClick(m_window->Button2, Qt::LeftButton);

        const auto shown = testMessages().take();
        if (leaves) {
            QVERIFY(shown.isEmpty());
            QVERIFY(m_window->ExitAllowed);
            QVERIFY(!m_window->isVisible());
            return;
        }
        // The general error report with the failure, not "wrong code or
        // password": the operator learns that the check could not be made.
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].icon, QMessageBox::Critical);
        QCOMPARE(shown[0].caption, QStringLiteral("公共书目查询系统"));
        QVERIFY(!m_window->ExitAllowed);
        QVERIFY(m_window->isVisible());
        QVERIFY(m_window->grpExit->isVisible());
        QVERIFY(m_platform.keyLock.isEngaged());
    }
};

QTEST_MAIN(TestKioskExitFaults)
#include "tst_kiosk_exit_faults.moc"
