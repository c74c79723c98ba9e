#include "TestEnv.h"

#include "data/LibConnection.h"
#include "data/OpacError.h"

#include <QElapsedTimer>
#include <QSqlQuery>
#include <QFile>
#include <QTest>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

// The connection against real data sources: the SQLite demo catalogue through
// the SQLite3 ODBC driver and a PostgreSQL server through psqlODBC.
class TestLibConnection : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;

    static ConnectionParams params(const QString &alias, const QString &user = QStringLiteral("sa"))
    {
        ConnectionParams p;
        p.alias = alias;
        p.lines = {ConnectionParams::kUserLine + user};
        return p;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        TestEnv::useOdbcConfig(m_dir);
    }

    void dialectFollowsTheServer_data()
    {
        QTest::addColumn<QString>("alias");
        QTest::addColumn<QString>("user");
        QTest::addColumn<int>("dialect");
        QTest::newRow("sqlite demo") << QStringLiteral("LibODBC") << QStringLiteral("sa") << int(Dialect::Kind::Sqlite);
        QTest::newRow("postgresql") << QStringLiteral("LibPG") << QStringLiteral("postgres")
                                    << int(Dialect::Kind::PostgreSql);
    }

    void dialectFollowsTheServer()
    {
        QFETCH(QString, alias);
        QFETCH(QString, user);
        QFETCH(int, dialect);
        if (alias == QLatin1String("LibPG"))
            OPAC_REQUIRE_POSTGRES();
        LibConnection connection;
        connection.open(params(alias, user));
        QVERIFY(connection.isOpen());
        QCOMPARE(int(connection.dialect().kind()), dialect);
        QSqlQuery q = connection.exec({QStringLiteral("select count(*)"), QStringLiteral("from lib_jiezhilx")});
        QVERIFY(q.next());
        QVERIFY(q.value(0).toInt() > 0);
    }

    void failuresCarryTheDriversText_data()
    {
        QTest::addColumn<QString>("alias");
        QTest::addColumn<QString>("user");
        QTest::newRow("unknown data source") << QStringLiteral("NoSuchSource") << QStringLiteral("sa");
        QTest::newRow("postgresql unknown login") << QStringLiteral("LibPG") << QStringLiteral("nobody_here");
    }

    void failuresCarryTheDriversText()
    {
        QFETCH(QString, alias);
        QFETCH(QString, user);
        if (alias == QLatin1String("LibPG"))
            OPAC_REQUIRE_POSTGRES();
        LibConnection connection;
        try {
            connection.open(params(alias, user));
            QFAIL("the connect should have failed");
        } catch (const OpacError &e) {
            QVERIFY2(!e.message().isEmpty(), "an empty error text");
        }
        QVERIFY(!connection.isOpen());
    }

    void badStatementIsAnErrorNotAReconnect()
    {
        LibConnection connection;
        connection.open(params(QStringLiteral("LibODBC")));
        QVERIFY_THROWS_EXCEPTION(OpacError, connection.exec({QStringLiteral("select * from no_such_table")}));
        QCOMPARE(connection.reconnects(), 0);
        // The connection still serves the next statement.
        QVERIFY(connection.exec({QStringLiteral("select 1")}).next());
    }

    // A server restarted between two statements: the second one reopens the
    // connection and succeeds instead of failing until the station restarts.
    void survivesAServerRestart()
    {
        OPAC_REQUIRE_POSTGRES();
        LibConnection connection;
        connection.open(params(QStringLiteral("LibPG"), QStringLiteral("postgres")));
        QVERIFY(connection.exec({QStringLiteral("select count(*) from lib_jiezhilx")}).next());
        QVERIFY(TestEnv::restartPostgres());
        QSqlQuery q = connection.exec({QStringLiteral("select count(*) from lib_jiezhilx")});
        QVERIFY(q.next());
        QVERIFY(q.value(0).toInt() > 0);
        QCOMPARE(connection.reconnects(), 1);
    }

    // A server that accepts the TCP connection and never answers: without a
    // login timeout the station would hang at start for ever.
    void silentServerIsAFailedConnect()
    {
        const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
        QVERIFY(listener >= 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        QCOMPARE(::bind(listener, reinterpret_cast<sockaddr *>(&address), length), 0);
        QCOMPARE(::listen(listener, 4), 0); // the kernel accepts; nobody answers
        QCOMPARE(::getsockname(listener, reinterpret_cast<sockaddr *>(&address), &length), 0);
        QFile ini(qEnvironmentVariable("ODBCINI"));
        QVERIFY(ini.open(QIODevice::Append));
        ini.write(QStringLiteral("[LibSilent]\nDriver=PostgreSQL Unicode\nServername=127.0.0.1\nPort=%1\nDatabase=opac\n\n")
                      .arg(ntohs(address.sin_port))
                      .toUtf8());
        ini.close();

        LibConnection connection;
        QVERIFY_THROWS_EXCEPTION(OpacError, connection.open(params(QStringLiteral("LibSilent"))));
        ::close(listener);
    }

    // The station never writes: the session is opened read-only.
    void sessionIsReadOnly()
    {
        OPAC_REQUIRE_POSTGRES();
        LibConnection connection;
        connection.open(params(QStringLiteral("LibPG"), QStringLiteral("postgres")));
        QVERIFY_THROWS_EXCEPTION(OpacError, connection.exec({QStringLiteral("create table opac_written(x int)")}));
    }
};

QTEST_GUILESS_MAIN(TestLibConnection)
#include "tst_libconnection.moc"
