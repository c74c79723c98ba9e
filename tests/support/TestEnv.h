#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

// The real data sources the tests run against.
//
// The SQLite demo catalogue is made once per test run by the CTest fixture
// "demo_catalogue" (opac-admin demo-db) in the build folder. PostgreSQL runs
// only when the test script started it: OPAC_PG_PORT (and OPAC_PG_DIR for its
// control) are then set, and the same catalogue is loaded in database "opac".
namespace TestEnv {

QString sourceDir();
QString binaryDir();
// Path of the demo catalogue made by the fixture.
QString demoCatalogue();

bool postgresAvailable();
// Call at the start of a PostgreSQL test: skips it when no server runs, or
// fails it when the test script demanded one (OPAC_REQUIRE_PG=1).
#define OPAC_REQUIRE_POSTGRES()                                                                                             \
    do {                                                                                                                    \
        if (!TestEnv::postgresAvailable()) {                                                                                \
            if (qEnvironmentVariableIntValue("OPAC_REQUIRE_PG"))                                                            \
                QFAIL("PostgreSQL was required but OPAC_PG_PORT is not set");                                               \
            QSKIP("no PostgreSQL server (start the tests with scripts/run-tests.sh)");                                      \
        }                                                                                                                   \
    } while (false)

// The same for a test row run against "sqlite" or "postgresql".
#define OPAC_REQUIRE_SERVER(server)                                                                                         \
    do {                                                                                                                    \
        if ((server) == QLatin1String("postgresql"))                                                                        \
            OPAC_REQUIRE_POSTGRES();                                                                                        \
    } while (false)

// Restarts the test server (stop, then start on the same port).
bool restartPostgres();
// Stops it, and starts it again on its port: a server down for a while.
// Tests that do either run serially (RUN_SERIAL), as no other test may see it.
bool stopPostgres();
bool startPostgres();
// Holds a table of database "opac" locked from another session, as a night
// job would, from construction (once held() the lock is there) until
// destruction, or for `seconds` at most.
class PostgresTableLock
{
public:
    PostgresTableLock(const QString &table, int seconds);
    ~PostgresTableLock();
    PostgresTableLock(const PostgresTableLock &) = delete;
    PostgresTableLock &operator=(const PostgresTableLock &) = delete;
    bool held() const { return m_held; }

private:
    QString m_table;
    QProcess m_holder;
    bool m_held = false;
};
// Holds a SQLite file locked from another process (the sqlite3 shell inside
// an exclusive transaction), as a program writing the catalogue would, from
// construction (once held() the lock is there) until destruction.
class SqliteFileLock
{
public:
    explicit SqliteFileLock(const QString &file);
    ~SqliteFileLock();
    SqliteFileLock(const SqliteFileLock &) = delete;
    SqliteFileLock &operator=(const SqliteFileLock &) = delete;
    bool held() const { return m_held; }

private:
    QProcess m_holder;
    bool m_held = false;
};
// Overwrites the pages of a SQLite table and of its indexes with rubbish,
// the rest of the file intact: statements on it still prepare and fail only
// when they read rows.
bool damageSqliteTable(const QString &file, const QString &table);

// Makes a login role on the test server unless it is there already, then
// runs `setup` (its grants, say) in database "opac"; returns psql's exit code.
int postgresRole(const QString &role, const QString &setup = QString());

// Runs SQL on the test server as its superuser through psql (unaligned,
// tuples only); returns psql's exit code.
int psql(const QString &database, const QString &sql, QString *output = nullptr);

// Writes an ODBC configuration into `dir` and points this process at it:
// `sqliteSource` is the SQLite file `sqliteFile` (the demo catalogue by
// default), "LibPG" the test PostgreSQL server when it runs. Call before the
// first connection is opened. unixODBC keeps what it read of odbc.ini for
// some seconds, so a test that points a source at another file within one
// process gives that file a source name of its own.
void useOdbcConfig(const QTemporaryDir &dir, const QString &sqliteFile = demoCatalogue(),
                   const QString &sqliteSource = QStringLiteral("LibODBC"));

// Appends a data source to the configuration useOdbcConfig wrote: its name,
// driver and keyword lines ("Database=...").
bool addOdbcSource(const QString &name, const QString &driver, const QStringList &keys);

// A copy of the demo catalogue at `file`, private to its owner, with
// `statement` (sqlite3's) run on it when given, and a data source `name` for
// it that waits a second for a lock and steps its rows; false on any failure.
bool addSqliteCatalogueCopy(const QString &file, const QString &name, const QString &statement = QString());

// Points both registry hives at folders inside `dir` (empty at first).
void useRegistryIn(const QTemporaryDir &dir);

enum class Hive { Machine, User };
// The file that holds SOFTWARE\CorvaneSoft\Lib of a hive pointed into `dir`
// by useRegistryIn.
QString registryKeyFile(const QTemporaryDir &dir, Hive hive);
// Writes that file (INI text) as an administrator would, folders included.
bool writeRegistryKey(const QTemporaryDir &dir, Hive hive, const QByteArray &contents);

// Runs a program and returns its exit code (-1 when it did not start or hung).
int run(const QString &program, const QStringList &args, QString *output = nullptr, int timeoutMs = 60000);

} // namespace TestEnv
