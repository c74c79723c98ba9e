// Who may leave the kiosk, without a window: the exit box's code and password
// against real catalogues (SQLite through its ODBC driver, PostgreSQL through
// psqlODBC), a catalogue without the operators table, and tables that cannot
// be asked.

#include "TestEnv.h"

#include "data/LibConnection.h"
#include "data/OpacError.h"
#include "kiosk/OperatorCheck.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <optional>

namespace {

enum class Catalogue {
    None, // no connection at all
    Sqlite, // the demo catalogue with its operators
    SqliteNoTable, // lib_user dropped
    SqliteLocked, // another program holds the file beyond the driver's wait
    Postgres,
    PgNoTable, // a login whose search path holds no lib_user
    PgTimeOut, // lib_user locked by another session beyond the query time-out
};

} // namespace

Q_DECLARE_METATYPE(Catalogue)
Q_DECLARE_METATYPE(std::optional<OpacError::Cause>)

class TestOperatorCheck : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    int m_file = 0;
    std::unique_ptr<LibConnection> m_connection;
    std::unique_ptr<TestEnv::SqliteFileLock> m_fileLock;
    std::unique_ptr<TestEnv::PostgresTableLock> m_tableLock;

    static bool onPostgres(Catalogue c) { return c >= Catalogue::Postgres; }

    // A copy of the demo catalogue under a data source of its own, with
    // `statement` run on it.
    QString sqliteCopy(ConnectionParams &params, const QString &statement)
    {
        const QString file = m_dir.filePath(QStringLiteral("operators%1.db").arg(++m_file));
        params.alias = QStringLiteral("LibOperators%1").arg(m_file);
        return TestEnv::addSqliteCatalogueCopy(file, params.alias, statement) ? file : QString();
    }

    static ConnectionParams postgresLogin(const QString &role)
    {
        ConnectionParams params;
        params.alias = QStringLiteral("LibPG");
        params.lines = {ConnectionParams::kUserLine + role};
        params.queryTimeoutSeconds = 1;
        return params;
    }

    // The station's connection to `catalogue`, null for none.
    LibConnection *open(Catalogue catalogue)
    {
        ConnectionParams params;
        QString file;
        switch (catalogue) {
        case Catalogue::None:
            return nullptr;
        case Catalogue::Sqlite:
        case Catalogue::SqliteLocked:
            file = sqliteCopy(params, QString());
            break;
        case Catalogue::SqliteNoTable:
            file = sqliteCopy(params, QStringLiteral("drop table lib_user;"));
            break;
        case Catalogue::Postgres:
        case Catalogue::PgTimeOut:
            params = postgresLogin(QStringLiteral("postgres"));
            break;
        case Catalogue::PgNoTable:
            if (TestEnv::postgresRole(QStringLiteral("opac_nousers"),
                                      QStringLiteral("create schema if not exists opac_empty;"
                                                     "grant usage on schema opac_empty to opac_nousers;"
                                                     "alter role opac_nousers set search_path = opac_empty"))
                != 0)
                return nullptr;
            params = postgresLogin(QStringLiteral("opac_nousers"));
            break;
        }
        if (!onPostgres(catalogue) && file.isEmpty())
            return nullptr;
        m_connection = std::make_unique<LibConnection>();
        m_connection->open(params);
        if (catalogue == Catalogue::SqliteLocked)
            m_fileLock = std::make_unique<TestEnv::SqliteFileLock>(file);
        if (catalogue == Catalogue::PgTimeOut)
            m_tableLock = std::make_unique<TestEnv::PostgresTableLock>(QStringLiteral("lib_user"), 10);
        return m_connection.get();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        TestEnv::useOdbcConfig(m_dir);
    }

    void cleanup()
    {
        m_fileLock.reset();
        m_tableLock.reset();
        m_connection.reset();
    }

    // `error` empty: the answer is `leaves`; otherwise the check throws that
    // cause, and nobody leaves.
    void operatorLeaves_data()
    {
        using Cause = OpacError::Cause;
        QTest::addColumn<Catalogue>("catalogue");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("pass");
        QTest::addColumn<bool>("leaves");
        QTest::addColumn<std::optional<Cause>>("error");
        const QString warden = QStringLiteral("warden"), secret = QStringLiteral("604918");
        const std::optional<Cause> answered;
        for (Catalogue c : {Catalogue::Sqlite, Catalogue::Postgres}) {
            const char *db = c == Catalogue::Sqlite ? "sqlite" : "postgresql";
            QTest::addRow("%s: known operator", db) << c << u"lib01"_qs << u"123456"_qs << true << answered;
            // Trailing blanks are typed by accident; the comparison ignores them.
            QTest::addRow("%s: known operator, blanks around", db)
                << c << u" lib01 "_qs << u"123456 "_qs << true << answered;
            QTest::addRow("%s: Chinese code", db) << c << u"张敏"_qs << u"zm1234"_qs << true << answered;
            QTest::addRow("%s: quote in the password", db) << c << u"night"_qs << u"o'clock"_qs << true << answered;
            QTest::addRow("%s: wrong password", db) << c << u"lib01"_qs << u"654321"_qs << false << answered;
            QTest::addRow("%s: another operator's password", db) << c << u"lib01"_qs << u"library"_qs << false << answered;
            QTest::addRow("%s: unknown operator", db) << c << u"nobody"_qs << u"123456"_qs << false << answered;
            QTest::addRow("%s: empty code and password", db) << c << QString() << QString() << false << answered;
            QTest::addRow("%s: quote forging a condition", db) << c << u"lib01"_qs << u"' or '1'='1"_qs << false << answered;
            // The table is there: the built-in account is no operator of it.
            QTest::addRow("%s: built-in account beside the table", db) << c << warden << secret << false << answered;
        }
        QTest::newRow("sqlite: no table, built-in account")
            << Catalogue::SqliteNoTable << warden << secret << true << answered;
        QTest::newRow("sqlite: no table, operator")
            << Catalogue::SqliteNoTable << u"lib01"_qs << u"123456"_qs << false << answered;
        QTest::newRow("sqlite: no table, wrong password")
            << Catalogue::SqliteNoTable << warden << u"604919"_qs << false << answered;
        QTest::newRow("postgresql: no table, built-in account")
            << Catalogue::PgNoTable << warden << secret << true << answered;
        QTest::newRow("no connection: built-in account")
            << Catalogue::None << warden << secret << false << std::optional(Cause::NoConnection);
        QTest::newRow("no connection: operator")
            << Catalogue::None << u"lib01"_qs << u"123456"_qs << false << std::optional(Cause::NoConnection);
        // SQLite's busy wait ends as a failure of its own, not as a time-out.
        QTest::newRow("sqlite: locked file, built-in account")
            << Catalogue::SqliteLocked << warden << secret << false << std::optional(Cause::Other);
        QTest::newRow("postgresql: time-out on the locked table, built-in account")
            << Catalogue::PgTimeOut << warden << secret << false << std::optional(Cause::TimedOut);
        QTest::newRow("postgresql: time-out on the locked table, operator")
            << Catalogue::PgTimeOut << u"lib01"_qs << u"123456"_qs << false << std::optional(Cause::TimedOut);
    }

    void operatorLeaves()
    {
        QFETCH(Catalogue, catalogue);
        QFETCH(QString, code);
        QFETCH(QString, pass);
        QFETCH(bool, leaves);
        QFETCH(std::optional<OpacError::Cause>, error);
        if (onPostgres(catalogue))
            OPAC_REQUIRE_POSTGRES();
        LibConnection *connection = open(catalogue);
        if (catalogue != Catalogue::None)
            QVERIFY(connection);
        if (m_fileLock)
            QVERIFY(m_fileLock->held());
        if (m_tableLock)
            QVERIFY(m_tableLock->held());

        std::optional<OpacError::Cause> thrown;
        bool answer = false;
        try {
            answer = OperatorCheck::isOperator(connection, code, pass);
        } catch (const OpacError &e) {
            thrown = e.cause();
        }
        QCOMPARE(thrown.has_value(), error.has_value());
        if (error)
            QCOMPARE(int(*thrown), int(*error));
        else
            QCOMPARE(answer, leaves);
    }

    // A refused code as the log shows it: whatever was typed stays inside
    // its quotes on its one line.
    void codeForLog_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("logged");
        QTest::newRow("plain") << u"lib01"_qs << u"\"lib01\""_qs;
        QTest::newRow("blanks and controls trimmed") << u" \tlib01 \n"_qs << u"\"lib01\""_qs;
        QTest::newRow("full-width blank kept") << u"\u3000lib01"_qs << u"\"\u3000lib01\""_qs;
        QTest::newRow("quote escaped") << u"a\"b"_qs << u"\"a\\\"b\""_qs;
        QTest::newRow("backslash escaped") << u"a\\b"_qs << u"\"a\\\\b\""_qs;
        QTest::newRow("a forged line") << u"x\" refused\nexit box: operator \"warden"_qs
                                       << u"\"x\\\" refused\ufffdexit box: operator \\\"warden\""_qs;
        QTest::newRow("empty") << QString() << u"\"\""_qs;
    }

    void codeForLog()
    {
        QFETCH(QString, typed);
        QFETCH(QString, logged);
        QCOMPARE(OperatorCheck::codeForLog(typed), logged);
    }
};

QTEST_GUILESS_MAIN(TestOperatorCheck)
#include "tst_operatorcheck.moc"
