#include "TestEnv.h"

#include "data/LibConnection.h"
#include "data/OpacError.h"
#include "data/StreamConnection.h"
#include "search/CatalogueStatements.h"
#include "search/QueryBuilder.h"
#include "search/SearchResultModel.h"

#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QTest>

// A branch library's station whose data source lists two servers: a primary
// and a hot standby kept up to date from it by streaming replication, each a
// real PostgreSQL on its own loopback address (failover-test.sh starts them
// in a network namespace of the test's own; OPAC_PG_PRIMARY_DIR and
// OPAC_PG_STANDBY_DIR name their folders). The primary is lost under a
// station in the middle of its session; its next search must be answered by
// the standby.
class TestFailover : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QString m_primary;
    QString m_standby;

    static QString fileText(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).trimmed() : QString();
    }

    static bool control(const QString &command, const QString &dir, const QString &mode = {})
    {
        QStringList args{command, dir};
        if (!mode.isEmpty())
            args << mode;
        return TestEnv::run(TestEnv::sourceDir() + QStringLiteral("/scripts/pg-test-server.sh"), args) == 0;
    }

    static ConnectionParams branches()
    {
        ConnectionParams p;
        p.alias = QStringLiteral("LibBranches");
        p.lines = {ConnectionParams::kUserLine + QStringLiteral("postgres")};
        p.queryTimeoutSeconds = 5;
        return p;
    }

    // The address of the server a connection is on, and whether it is a standby.
    static QPair<QString, bool> server(LibConnection &connection)
    {
        QSqlQuery q = connection.exec({QStringLiteral("select host(inet_server_addr()), pg_is_in_recovery()")}, true);
        if (!q.next())
            return {};
        return {q.value(0).toString(), q.value(1).toBool()};
    }

    static QStringList titleSearch(const LibConnection &connection, const QString &title)
    {
        SearchCriteria criteria;
        criteria.title = title;
        return QueryBuilder(criteria, connection.dialect()).statementLines();
    }

private slots:
    void initTestCase()
    {
        m_primary = qEnvironmentVariable("OPAC_PG_PRIMARY_DIR");
        m_standby = qEnvironmentVariable("OPAC_PG_STANDBY_DIR");
        if (m_primary.isEmpty() || m_standby.isEmpty()) {
            if (qEnvironmentVariableIntValue("OPAC_REQUIRE_PG"))
                QFAIL("PostgreSQL was required but OPAC_PG_PRIMARY_DIR and OPAC_PG_STANDBY_DIR are not set");
            QSKIP("no primary and standby (run it through failover-test.sh, as CTest does)");
        }
        QVERIFY(m_dir.isValid());
        TestEnv::useOdbcConfig(m_dir);
        // The data source of a branch: both servers, in the order to try them.
        const QString port = fileText(m_primary + QStringLiteral("/port"));
        QCOMPARE(fileText(m_standby + QStringLiteral("/port")), port);
        QFile ini(qEnvironmentVariable("ODBCINI"));
        QVERIFY(ini.open(QIODevice::Append));
        ini.write(QStringLiteral("[LibBranches]\nDriver=PostgreSQL Unicode\nServername=%1,%2\nPort=%3\nDatabase=opac\n"
                                 "SSLmode=disable\n\n")
                      .arg(fileText(m_primary + QStringLiteral("/address")),
                           fileText(m_standby + QStringLiteral("/address")), port)
                      .toUtf8());
    }

    // After each case the primary runs again, as the next one expects; the
    // standby follows it again.
    void cleanup()
    {
        if (!m_primary.isEmpty()) {
            control(QStringLiteral("mend"), m_primary);
            control(QStringLiteral("start"), m_primary);
        }
    }

    void searchMovesToTheStandby_data()
    {
        QTest::addColumn<QStringList>("loss");
        // The server tells its clients it is going down, or crashes without a
        // word, or its link is cut: it runs on and nothing reaches it.
        QTest::newRow("shut down") << QStringList{QStringLiteral("stop"), QStringLiteral("fast")};
        QTest::newRow("crash") << QStringList{QStringLiteral("stop"), QStringLiteral("immediate")};
        QTest::newRow("link lost") << QStringList{QStringLiteral("cut")};
    }

    void searchMovesToTheStandby()
    {
        QFETCH(QStringList, loss);
        const QString primaryAddress = fileText(m_primary + QStringLiteral("/address"));
        const QString standbyAddress = fileText(m_standby + QStringLiteral("/address"));

        LibConnection station;
        station.open(branches());
        QCOMPARE(station.dialect().kind(), Dialect::Kind::PostgreSql);
        QCOMPARE(server(station), qMakePair(primaryAddress, false));

        StreamConnection session(station);
        SearchResultModel result;
        const QStringList common = titleSearch(station, QStringLiteral("计算机"));
        result.open(session, common);
        result.fetchAll();
        const int rows = result.rowCount();
        QVERIFY(rows > 0);
        // A long result, its first screen shown and the rest still on the server.
        SearchCriteria books;
        books.mediaLine = QStringLiteral("1:图书");
        result.open(session, QueryBuilder(books, station.dialect()).statementLines());
        QVERIFY(result.canFetchMore());

        // The server the station is on is lost in the middle of its session.
        QVERIFY(control(loss.value(0), m_primary, loss.value(1)));
        QElapsedTimer recovery;
        recovery.start();
        // The rest of that result is lost with it; the grid says so.
        QSignalSpy failed(&result, &CatalogueGridModel::readFailed);
        result.fetchAll();
        QCOMPARE(failed.size(), 1);

        // The next search is answered, by the standby, with the same rows.
        result.open(session, common);
        result.fetchAll();
        QCOMPARE(result.rowCount(), rows);
        // The record page's statements go through the station's own
        // connection, which moves as well.
        const auto code = result.codeAt(0);
        QVERIFY(code.has_value());
        QSqlQuery record = station.exec(CatalogueStatements(station.dialect()).fullRecord(*code), true);
        QVERIFY(record.next());
        QCOMPARE(server(station), qMakePair(standbyAddress, true));
        // Within what a reader may wait: a lost link is given up after about
        // ten seconds, and a connect to the lost server after ten more, on
        // each of the two sessions; not a quarter of an hour.
        QVERIFY2(recovery.elapsed() < 75'000, qPrintable(QString::number(recovery.elapsed())));

        // The session is as read-only there.
        QVERIFY_THROWS_EXCEPTION(OpacError, station.exec({QStringLiteral("create table lib_failover_probe (i integer)")}));
        // And the search after that needs no further reconnect.
        const int reconnects = station.reconnects();
        result.open(session, titleSearch(station, QStringLiteral("红楼梦")));
        QCOMPARE(result.rowCount(), 1);
        QCOMPARE(station.reconnects(), reconnects);
    }
};

QTEST_MAIN(TestFailover)
#include "tst_failover.moc"
