#include "TestEnv.h"

#include "data/LibConnection.h"
#include "data/OdbcDataSource.h"
#include "data/OpacError.h"
#include "data/StreamConnection.h"
#include "search/CatalogueStatements.h"
#include "search/CopiesModel.h"
#include "search/FullRecordModel.h"
#include "search/QueryBuilder.h"
#include "search/RecordDetailLoader.h"
#include "search/SearchResultModel.h"

#include <QElapsedTimer>
#include <QFile>
#include <QLibraryInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <QTranslator>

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
        // A copy: the tests that try to write must never reach the shared one.
        const QString copy = m_dir.filePath(QStringLiteral("demo.db"));
        QVERIFY(QFile::copy(TestEnv::demoCatalogue(), copy));
        QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);
        TestEnv::useOdbcConfig(m_dir, copy);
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
        // unixODBC reads an empty name as its default data source.
        QTest::newRow("empty data source name") << QString() << QStringLiteral("sa");
        QTest::newRow("blank data source name") << QStringLiteral(" \t") << QStringLiteral("sa");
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

    // The station shows Qt's own words in Chinese; its log keeps the driver's
    // message alone, so a line is not half Qt's Chinese and half the
    // driver's English ("QODBC: 无法连接 connection to server ...").
    void logTextIsTheDriversOwn_data()
    {
        QTest::addColumn<QString>("alias");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("statement");
        QTest::newRow("unknown data source") << QStringLiteral("NoSuchSource") << QStringLiteral("sa") << QString();
        QTest::newRow("postgresql unknown login") << QStringLiteral("LibPG") << QStringLiteral("nobody_here") << QString();
        QTest::newRow("sqlite missing table")
            << QStringLiteral("LibODBC") << QStringLiteral("sa") << QStringLiteral("select * from no_such_table");
        QTest::newRow("postgresql missing table")
            << QStringLiteral("LibPG") << QStringLiteral("postgres") << QStringLiteral("select * from no_such_table");
    }

    void logTextIsTheDriversOwn()
    {
        QFETCH(QString, alias);
        QFETCH(QString, user);
        QFETCH(QString, statement);
        if (alias == QLatin1String("LibPG"))
            OPAC_REQUIRE_POSTGRES();
        QTranslator qtChinese;
        QVERIFY(qtChinese.load(QLocale(QLocale::Chinese, QLocale::China), QStringLiteral("qtbase"), QStringLiteral("_"),
                               QLibraryInfo::path(QLibraryInfo::TranslationsPath)));
        QCoreApplication::installTranslator(&qtChinese);
        const QRegularExpression han(QStringLiteral("\\p{Han}"));
        LibConnection connection;
        try {
            connection.open(params(alias, user));
            QVERIFY(!statement.isEmpty());
            connection.exec({statement}, true);
            QFAIL("no failure");
        } catch (const OpacError &e) {
            QCoreApplication::removeTranslator(&qtChinese);
            // Qt's words are there for the reader, in Chinese ...
            QVERIFY2(e.message().contains(han), qPrintable(e.message()));
            // ... and the log has the driver's alone.
            QVERIFY2(!e.logText().isEmpty(), "an empty log text");
            QVERIFY2(!e.logText().contains(han), qPrintable(e.logText()));
        }
        QCoreApplication::removeTranslator(&qtChinese);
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

    // A surrogate without its partner never takes the quote after it out of
    // the literal: psqlODBC joined a lone high surrogate to the next unit, so
    // this code and password made the operator check return a row. The check
    // finds no operator, and the literal reads back with U+FFFD in its place.
    void loneSurrogateStaysInsideItsLiteral_data()
    {
        QTest::addColumn<QString>("alias");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("readBack");
        const QString attack = u"x"_qs + QChar(0xD83D) + u"' or 1=1 --"_qs;
        const QString repaired = u"x\uFFFD' or 1=1 --"_qs;
        for (const QString &alias : {u"LibPG"_qs, u"LibODBC"_qs}) {
            QTest::addRow("%s: lone high before a quote", qPrintable(alias)) << alias << attack << repaired;
            QTest::addRow("%s: lone low before a quote", qPrintable(alias))
                << alias << u"x"_qs + QChar(0xDE00) + u"' or 1=1 --"_qs << repaired;
            QTest::addRow("%s: two highs, then a pair", qPrintable(alias))
                << alias << QString(QChar(0xD83D)) + QChar(0xD83D) + u"😀'"_qs << u"\uFFFD\uFFFD😀'"_qs;
            QTest::addRow("%s: lone high at the end", qPrintable(alias))
                << alias << u"lib01"_qs + QChar(0xD83D) << u"lib01\uFFFD"_qs;
        }
    }

    void loneSurrogateStaysInsideItsLiteral()
    {
        QFETCH(QString, alias);
        QFETCH(QString, typed);
        QFETCH(QString, readBack);
        if (alias == QLatin1String("LibPG"))
            OPAC_REQUIRE_POSTGRES();
        LibConnection connection;
        connection.open(params(alias, QStringLiteral("postgres")));
        QSqlQuery check = connection.exec(CatalogueStatements(connection.dialect()).operatorCheck(typed, typed), true);
        QVERIFY(!check.next());
        QSqlQuery echo = connection.exec({u"select "_qs + connection.dialect().stringLiteral(typed)}, true);
        QVERIFY(echo.next());
        QCOMPARE(echo.value(0).toString(), readBack);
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

    // The station never writes: no statement through its connection changes
    // the catalogue, nor turns the session back to writing first.
    void sessionRefusesWrites_data()
    {
        QTest::addColumn<QString>("alias");
        QTest::addColumn<QStringList>("statements");
        const QString insert = QStringLiteral("insert into lib_user (us_code, us_pass) values ('intruder', 'x')");
        QTest::newRow("sqlite insert") << QStringLiteral("LibODBC") << QStringList{insert};
        QTest::newRow("sqlite update") << QStringLiteral("LibODBC")
                                       << QStringList{QStringLiteral("update lib_user set us_code='intruder'")};
        QTest::newRow("sqlite create table")
            << QStringLiteral("LibODBC") << QStringList{QStringLiteral("create table lib_user2 (us_code text)")};
        QTest::newRow("postgresql insert") << QStringLiteral("LibPG") << QStringList{insert};
        QTest::newRow("postgresql back to read write")
            << QStringLiteral("LibPG")
            << QStringList{QStringLiteral("set session characteristics as transaction read write"), insert};
        QTest::newRow("postgresql read only off by a select")
            << QStringLiteral("LibPG")
            << QStringList{QStringLiteral("select set_config('default_transaction_read_only', 'off', false)"), insert};
    }

    void sessionRefusesWrites()
    {
        QFETCH(QString, alias);
        QFETCH(QStringList, statements);
        if (alias == QLatin1String("LibPG"))
            OPAC_REQUIRE_POSTGRES();
        LibConnection connection;
        connection.open(params(alias, QStringLiteral("postgres")));
        for (qsizetype i = 0; i < statements.size() - 1; ++i) {
            try {
                connection.exec({statements.at(i)});
            } catch (const OpacError &) {
            }
        }
        QVERIFY_THROWS_EXCEPTION(OpacError, connection.exec({statements.last()}));
        QSqlQuery q = connection.exec({QStringLiteral("select count(*) from lib_user where us_code='intruder'")});
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), 0);
    }

    // A server down for a while: every statement meanwhile fails as a lost
    // connection (never as a statement the catalogue cannot answer), and the
    // first one after the server is back reopens the connection.
    void reopensAfterAnOutage()
    {
        OPAC_REQUIRE_POSTGRES();
        LibConnection connection;
        connection.open(params(QStringLiteral("LibPG"), QStringLiteral("postgres")));
        const QStringList count{QStringLiteral("select count(*) from lib_jiezhilx")};
        QVERIFY(connection.exec(count).next());
        QVERIFY(TestEnv::stopPostgres());
        for (int i = 0; i < 2; ++i) {
            try {
                connection.exec(count);
                QFAIL("a statement succeeded while the server was down");
            } catch (const OpacError &e) {
                QCOMPARE(int(e.cause()), int(OpacError::Cause::NoConnection));
            }
        }
        QVERIFY(TestEnv::startPostgres());
        QSqlQuery q = connection.exec(count);
        QVERIFY(q.next());
        QVERIFY(q.value(0).toInt() > 0);
        QVERIFY(connection.isOpen());
        // The reopened session is the station's: still read-only.
        QVERIFY_THROWS_EXCEPTION(OpacError, connection.exec({QStringLiteral("create table opac_written(x int)")}));
    }

    // A table locked by another session: the statement ends as a time-out
    // within the set time, and the connection serves the next statement.
    void lockedTableTimesOut()
    {
        OPAC_REQUIRE_POSTGRES();
        LibConnection connection;
        ConnectionParams p = params(QStringLiteral("LibPG"), QStringLiteral("postgres"));
        p.queryTimeoutSeconds = 1;
        connection.open(p);
        const TestEnv::PostgresTableLock lock(QStringLiteral("lib_cunfang"), 10);
        QVERIFY(lock.held());
        QElapsedTimer clock;
        clock.start();
        try {
            connection.exec({QStringLiteral("select count(*) from lib_cunfang")});
            QFAIL("the statement on the locked table came back");
        } catch (const OpacError &e) {
            QCOMPARE(int(e.cause()), int(OpacError::Cause::TimedOut));
            QVERIFY2(e.message().contains(QStringLiteral("1秒")), qPrintable(e.message()));
        }
        QVERIFY2(clock.elapsed() >= 900 && clock.elapsed() < 4000, qPrintable(QString::number(clock.elapsed())));
        QVERIFY(connection.exec({QStringLiteral("select count(*) from lib_jiezhilx")}).next());
        QCOMPARE(connection.reconnects(), 0);
    }

    // A SQLite catalogue that another program holds locked: the driver's
    // busy wait follows the query time-out when the data source sets none,
    // from the connect on, so the station is not frozen for the driver's own
    // minute and more; a Timeout of the data source's own stands.
    void sqliteBusyWaitFollowsTheTimeOut_data()
    {
        QTest::addColumn<QString>("sourceKeys");
        QTest::addColumn<int>("queryTimeout");
        QTest::addColumn<int>("atMostMs");
        QTest::newRow("no Timeout in the source") << QString() << 1 << 6000;
        QTest::newRow("the source's Timeout stands") << QStringLiteral("Timeout=300") << 30 << 6000;
    }

    void sqliteBusyWaitFollowsTheTimeOut()
    {
        QFETCH(QString, sourceKeys);
        QFETCH(int, queryTimeout);
        QFETCH(int, atMostMs);
        static int n = 0;
        const QString file = m_dir.filePath(QStringLiteral("locked%1.db").arg(++n));
        QVERIFY(QFile::copy(TestEnv::demoCatalogue(), file));
        QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
        const QString alias = QStringLiteral("LibLocked%1").arg(n);
        QVERIFY(TestEnv::addOdbcSource(alias, QStringLiteral("SQLite3"), {QStringLiteral("Database=") + file, sourceKeys}));
        const TestEnv::SqliteFileLock lock(file);
        QVERIFY(lock.held());

        QElapsedTimer clock;
        clock.start();
        LibConnection connection;
        ConnectionParams p = params(alias);
        p.queryTimeoutSeconds = queryTimeout;
        connection.open(p);
        try {
            connection.exec({QStringLiteral("select count(*) from lib_user")}, true);
            QFAIL("the statement on the locked file came back");
        } catch (const OpacError &e) {
            QVERIFY2(e.message().contains(QLatin1String("locked")), qPrintable(e.message()));
        }
        QVERIFY2(clock.elapsed() < atMostMs, qPrintable(QString::number(clock.elapsed())));
    }

    // The server's statement time-out is set once for each session, not by
    // the driver around statements (psqlODBC sends "SET statement_timeout"
    // whenever a statement's time-out differs from the last one it set, as
    // its own column look-ups have none): the server's log holds none from a
    // search and two record reloads, and the setting in force on both the
    // station's session and the result's is the time-out.
    void timeoutSetOncePerSession()
    {
        OPAC_REQUIRE_POSTGRES();
        LibConnection connection;
        connection.open(params(QStringLiteral("LibPG"), QStringLiteral("postgres")));
        StreamConnection stream(connection);
        stream.exec({QStringLiteral("select 1")});
        QStringList sessions;
        for (const QSqlDatabase &db : {connection.database(), stream.database()}) {
            QSqlQuery q(db);
            QVERIFY(q.exec(QStringLiteral("select pg_backend_pid(), current_setting('statement_timeout'),"
                                          " set_config('log_statement', 'all', false)")));
            QVERIFY(q.next());
            QCOMPARE(q.value(1).toString(), QStringLiteral("30s"));
            sessions << QStringLiteral("[%1]").arg(q.value(0).toLongLong());
        }
        SearchResultModel result;
        FullRecordModel record;
        CopiesModel copies;
        RecordDetailLoader loader(connection, &record, &copies);
        SearchCriteria criteria;
        criteria.mediaLine = QStringLiteral("全部");
        criteria.title = QStringLiteral("的");
        result.open(stream, QueryBuilder(criteria, connection.dialect()).statementLines());
        QVERIFY(result.rowCount() > 1);
        loader.reloadForRow(result, 0);
        loader.reloadForRow(result, 1);
        result.fetchAll();

        QFile log(qEnvironmentVariable("OPAC_PG_DIR") + QStringLiteral("/server.log"));
        QVERIFY(log.open(QIODevice::ReadOnly));
        int statements = 0;
        QStringList settings;
        for (const QByteArray &line : log.readAll().split('\n')) {
            const QString text = QString::fromUtf8(line);
            if (!text.contains(sessions.at(0)) && !text.contains(sessions.at(1)))
                continue;
            if (text.contains(QLatin1String("tm_barcode")) || text.contains(QLatin1String("bm_bookno")))
                ++statements;
            if (text.contains(QRegularExpression(QStringLiteral("set\\s+statement_timeout"),
                                                 QRegularExpression::CaseInsensitiveOption)))
                settings << text;
        }
        QVERIFY2(statements >= 5, qPrintable(QString::number(statements)));
        QVERIFY2(settings.isEmpty(), qPrintable(settings.join(QLatin1Char('\n'))));
    }

    // Login values go to the driver whole, as the connection-string grammar
    // quotes them: a password with ; } { = and quotes logs in, and a user name
    // holding ";Database=" is one name, not a switch to another database
    // (psqlODBC keeps the braces of such a name, so that login is refused).
    void loginValuesReachTheDriverWhole_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("connects");
        QTest::newRow("password with ; } { = and quotes")
            << QStringLiteral("opac_odd") << QStringLiteral("a;b}c{d=e'f\"g}") << true;
        QTest::newRow("wrong password") << QStringLiteral("opac_odd") << QStringLiteral("a;b") << false;
        QTest::newRow("user name holding ;Database=")
            << QStringLiteral("opac_plain;Database=postgres") << QStringLiteral("plain") << false;
    }

    void loginValuesReachTheDriverWhole()
    {
        QFETCH(QString, user);
        QFETCH(QString, password);
        QFETCH(bool, connects);
        OPAC_REQUIRE_POSTGRES();
        // Members of opac_password_login must give their password (the test
        // server trusts every other login).
        QCOMPARE(TestEnv::psql(QStringLiteral("opac"),
                               QStringLiteral(
                                   "drop role if exists opac_odd; drop role if exists opac_plain;"
                                   "drop role if exists opac_password_login; create role opac_password_login;"
                                   "create role opac_odd login password 'a;b}c{d=e''f\"g}' in role opac_password_login;"
                                   "create role opac_plain login password 'plain' in role opac_password_login")),
                 0);
        ConnectionParams p = params(QStringLiteral("LibPG"), user);
        p.lines << ConnectionParams::kPasswordLine + password;
        LibConnection connection;
        try {
            connection.open(p);
        } catch (const OpacError &e) {
            QVERIFY2(!connects, qPrintable(e.message()));
            return;
        }
        QSqlQuery q = connection.exec({QStringLiteral("select current_user, current_database()")});
        QVERIFY(q.next());
        QCOMPARE(q.value(1).toString(), QStringLiteral("opac"));
        QCOMPARE(q.value(0).toString(), user);
        QVERIFY(connects);
    }

    // Values are quoted by doubling quotes alone: on a server that reads a
    // backslash as an escape, a value ending in one would swallow its closing
    // quote. The station's session reads them as standard SQL, whatever the
    // server's setting.
    void backslashesOnAServerWithoutStandardStrings_data()
    {
        QTest::addColumn<bool>("exact");
        QTest::addColumn<QString>("title");
        QTest::newRow("exact, ending in a backslash") << true << QStringLiteral("红楼梦\\");
        QTest::newRow("fuzzy, ending in a backslash") << false << QStringLiteral("红楼梦\\");
        QTest::newRow("exact, backslash before a quote") << true << QStringLiteral("x\\') or (1=1) or ('");
        QTest::newRow("fuzzy, a lone backslash") << false << QStringLiteral("\\");
    }

    void backslashesOnAServerWithoutStandardStrings()
    {
        QFETCH(bool, exact);
        QFETCH(QString, title);
        OPAC_REQUIRE_POSTGRES();
        QCOMPARE(TestEnv::postgresRole(QStringLiteral("opac_old_strings"),
                                       QStringLiteral("grant select on all tables in schema public to opac_old_strings;"
                                                      "alter role opac_old_strings set standard_conforming_strings = off")),
                 0);
        LibConnection connection;
        connection.open(params(QStringLiteral("LibPG"), QStringLiteral("opac_old_strings")));
        SearchCriteria criteria;
        criteria.title = title;
        criteria.exact = exact;
        const QueryBuilder builder(criteria, connection.dialect());
        QSqlQuery found = connection.exec(builder.statementLines(), true);
        int rows = 0;
        while (found.next())
            ++rows;

        // The same search with the value bound, so no quoting is involved.
        QSqlQuery bound(connection.database());
        const QString op = exact ? QStringLiteral("=") : QStringLiteral("ilike");
        QVERIFY(bound.prepare(
            QStringLiteral(
                "select count(*) from lib_bianma where lower(bm_name) %1 lower(?) or lower(bm_namefu) %1 lower(?)")
                .arg(op)));
        QString pattern = title;
        if (!exact)
            pattern = QLatin1Char('%') + pattern.replace(QLatin1Char('\\'), QLatin1String("\\\\")) + QLatin1Char('%');
        bound.addBindValue(pattern);
        bound.addBindValue(pattern);
        QVERIFY2(bound.exec() && bound.next(), qPrintable(bound.lastError().text()));
        QCOMPARE(rows, bound.value(0).toInt());
    }

    // The result's session streams with keywords of its own, but for those the
    // data source sets itself.
    void streamingKeywordsYieldToTheSource_data()
    {
        QTest::addColumn<int>("dialect");
        QTest::addColumn<QStringList>("sourceSets");
        QTest::addColumn<QString>("options");
        const int sqlite = int(Dialect::Kind::Sqlite), pg = int(Dialect::Kind::PostgreSql);
        QTest::newRow("sqlite") << sqlite << QStringList{} << QStringLiteral("StepAPI=1");
        QTest::newRow("sqlite, step mode set") << sqlite << QStringList{QStringLiteral("StepAPI")} << QString();
        QTest::newRow("postgresql") << pg << QStringList{} << QStringLiteral("UseDeclareFetch=1;Fetch=40");
        QTest::newRow("postgresql, batch set")
            << pg << QStringList{QStringLiteral("Fetch")} << QStringLiteral("UseDeclareFetch=1");
        QTest::newRow("postgresql, both set")
            << pg << QStringList{QStringLiteral("Fetch"), QStringLiteral("UseDeclareFetch")} << QString();
        QTest::newRow("sql server") << int(Dialect::Kind::SqlServer) << QStringList{} << QString();
    }

    void streamingKeywordsYieldToTheSource()
    {
        QFETCH(int, dialect);
        QFETCH(QStringList, sourceSets);
        QFETCH(QString, options);
        const auto sets = [&](const QString &keyword) { return sourceSets.contains(keyword); };
        QCOMPARE(StreamConnection::streamingOptions(Dialect(Dialect::Kind(dialect)), sets), options);
    }

    // Read from the ODBC configuration the driver manager reads, or from the
    // connection string given in place of a name.
    void dataSourceKeywords_data()
    {
        QTest::addColumn<QString>("alias");
        QTest::addColumn<QString>("keyword");
        QTest::addColumn<bool>("sets");
        QTest::newRow("set") << QStringLiteral("LibKeys") << QStringLiteral("Fetch") << true;
        QTest::newRow("any case") << QStringLiteral("LibKeys") << QStringLiteral("USEDECLAREFETCH") << true;
        QTest::newRow("set empty") << QStringLiteral("LibKeys") << QStringLiteral("StepAPI") << false;
        QTest::newRow("not set") << QStringLiteral("LibKeys") << QStringLiteral("ReadOnly") << false;
        QTest::newRow("no such source") << QStringLiteral("NoSuchSource") << QStringLiteral("Fetch") << false;
        QTest::newRow("connection string")
            << QStringLiteral("Driver={PostgreSQL Unicode};Servername=h; fetch = 9") << QStringLiteral("Fetch") << true;
        QTest::newRow("connection string, empty")
            << QStringLiteral("Driver={PostgreSQL Unicode};Fetch=") << QStringLiteral("Fetch") << false;
        QTest::newRow("connection string, other")
            << QStringLiteral("Driver={PostgreSQL Unicode};Servername=Fetch") << QStringLiteral("Fetch") << false;
    }

    void dataSourceKeywords()
    {
        QFETCH(QString, alias);
        QFETCH(QString, keyword);
        QFETCH(bool, sets);
        static bool added = false;
        if (!added) {
            QVERIFY(TestEnv::addOdbcSource(QStringLiteral("LibKeys"), QStringLiteral("SQLite3"),
                                           {QStringLiteral("Fetch = 100"), QStringLiteral("usedeclarefetch=0"),
                                            QStringLiteral("StepAPI=")}));
            added = true;
        }
        QCOMPARE(OdbcDataSource::setsKeyword(alias, keyword), sets);
    }
};

QTEST_GUILESS_MAIN(TestLibConnection)
#include "tst_libconnection.moc"
