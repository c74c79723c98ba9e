#include "TestEnv.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>

namespace TestEnv {

QString sourceDir()
{
    return qEnvironmentVariable("OPAC_SOURCE_DIR");
}

QString binaryDir()
{
    return qEnvironmentVariable("OPAC_BINARY_DIR");
}

QString demoCatalogue()
{
    return binaryDir() + QStringLiteral("/test-data/demo.db");
}

bool postgresAvailable()
{
    // Only the variable is checked; no connection is tried.
    return !qEnvironmentVariable("OPAC_PG_PORT").isEmpty();
}

namespace {

bool controlPostgres(const QString &command)
{
    return run(sourceDir() + QStringLiteral("/scripts/pg-test-server.sh"), {command, qEnvironmentVariable("OPAC_PG_DIR")})
           == 0;
}

} // namespace

bool restartPostgres()
{
    return controlPostgres(QStringLiteral("restart"));
}

bool stopPostgres()
{
    return controlPostgres(QStringLiteral("stop"));
}

bool startPostgres()
{
    return controlPostgres(QStringLiteral("start"));
}

namespace {

QStringList psqlArgs(const QString &database, const QString &sql)
{
    // ON_ERROR_STOP makes a failing statement give a nonzero exit code, and -qAt prints bare
    // values, so a count reads as "1".
    return {QStringLiteral("-h"),
            QStringLiteral("127.0.0.1"),
            QStringLiteral("-p"),
            qEnvironmentVariable("OPAC_PG_PORT"),
            QStringLiteral("-U"),
            QStringLiteral("postgres"),
            QStringLiteral("-d"),
            database,
            QStringLiteral("-v"),
            QStringLiteral("ON_ERROR_STOP=1"),
            QStringLiteral("-qAt"),
            QStringLiteral("-c"),
            sql};
}

} // namespace

namespace {

QString lockHolders(const QString &table)
{
    // The FROM and WHERE clauses shared by the count in the constructor and the termination in the
    // destructor; the table name is put into the literal as given.
    return QStringLiteral("from pg_locks l join pg_class c on c.oid = l.relation "
                          "where c.relname = '%1' and l.mode = 'AccessExclusiveLock' and l.granted")
        .arg(table);
}

} // namespace

PostgresTableLock::PostgresTableLock(const QString &table, int seconds)
    : m_table(table)
{
    // The holding session runs in the background and commits by itself after `seconds`, so the
    // lock ends even if the destructor never runs.
    m_holder.start(QStringLiteral("psql"),
                   psqlArgs(QStringLiteral("opac"), QStringLiteral("begin; lock table %1 in access exclusive mode; "
                                                                   "select pg_sleep(%2); commit;")
                                                        .arg(table)
                                                        .arg(seconds)));
    // Polls up to 50 times, 100 ms apart, until exactly one granted exclusive lock on the table
    // shows; otherwise m_held stays false.
    for (int attempt = 0; attempt < 50 && !m_held; ++attempt) {
        QString count;
        m_held = psql(QStringLiteral("opac"), QStringLiteral("select count(*) ") + lockHolders(table), &count) == 0
                 && count.trimmed() == QLatin1String("1");
        if (!m_held)
            QThread::msleep(100);
    }
}

PostgresTableLock::~PostgresTableLock()
{
    // A sleeping session notices its client gone only when the sleep ends.
    psql(QStringLiteral("opac"), QStringLiteral("select pg_terminate_backend(l.pid) ") + lockHolders(m_table));
    m_holder.waitForFinished(5000);
}

SqliteFileLock::SqliteFileLock(const QString &file)
{
    m_holder.setProcessChannelMode(QProcess::MergedChannels);
    m_holder.start(QStringLiteral("sqlite3"), {file});
    // The marker is built by concatenation, so "lockheld" appears in the output only as the
    // query's result, after BEGIN EXCLUSIVE succeeded.
    m_holder.write("begin exclusive;\nselect 'lock' || 'held';\n");
    QByteArray output;
    // Each wait lasts at most 10 s; the loop also ends when the shell goes quiet, leaving m_held
    // false.
    while (!m_held && m_holder.waitForReadyRead(10000)) {
        output += m_holder.readAll();
        m_held = output.contains("lockheld");
    }
}

SqliteFileLock::~SqliteFileLock()
{
    // The shell ends at the end of its input and rolls the transaction back.
    m_holder.closeWriteChannel();
    // A shell still running after 5 s is killed.
    if (!m_holder.waitForFinished(5000)) {
        m_holder.kill();
        m_holder.waitForFinished();
    }
}

bool damageSqliteTable(const QString &file, const QString &table)
{
    QString pages;
    QString pageSize;
    // sqlite_master gives the table's indexes the same tbl_name, so their root pages come back
    // too, one per line.
    if (run(QStringLiteral("sqlite3"),
            {file, QStringLiteral("select rootpage from sqlite_master where tbl_name='%1'").arg(table)}, &pages)
            != 0
        || run(QStringLiteral("sqlite3"), {file, QStringLiteral("pragma page_size")}, &pageSize) != 0)
        return false;
    QFile f(file);
    if (!f.open(QIODevice::ReadWrite))
        return false;
    const qint64 size = pageSize.trimmed().toLongLong();
    const QStringList roots = pages.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString &root : roots) {
        const qint64 page = root.trimmed().toLongLong();
        // Page 1 is the schema, which must stay readable.
        if (page < 2 || size <= 0 || !f.seek((page - 1) * size) || f.write(QByteArray(size, '\xff')) != size)
            return false;
    }
    // A table name with no rows in sqlite_master counts as a failure.
    return !roots.isEmpty();
}

int postgresRole(const QString &role, const QString &setup)
{
    // The DO block creates the role only when it is missing, so repeated calls succeed; `setup`
    // runs afterwards in the same psql call.
    return psql(QStringLiteral("opac"),
                QStringLiteral("do $$begin if not exists (select from pg_roles where rolname = '%1') then "
                               "create role %1 login; end if; end$$; %2")
                    .arg(role, setup));
}

bool addSqliteCatalogueCopy(const QString &file, const QString &name, const QString &statement)
{
    // QFile::copy does not overwrite an existing file, so any earlier copy is removed first.
    QFile::remove(file);
    if (!QFile::copy(demoCatalogue(), file))
        return false;
    QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
    if (!statement.isEmpty() && run(QStringLiteral("sqlite3"), {file, statement}) != 0)
        return false;
    return addOdbcSource(name, QStringLiteral("SQLite3"),
                         {QStringLiteral("Database=") + file, QStringLiteral("Timeout=1000"), QStringLiteral("StepAPI=1")});
}

bool addOdbcSource(const QString &name, const QString &driver, const QStringList &keys)
{
    QFile ini(qEnvironmentVariable("ODBCINI"));
    // Appends one section to the file named by ODBCINI, which useOdbcConfig sets; true only when
    // bytes were written.
    return ini.open(QIODevice::Append)
           && ini.write(QStringLiteral("[%1]\nDriver=%2\n%3\n\n").arg(name, driver, keys.join(QLatin1Char('\n'))).toUtf8())
                  > 0;
}

int psql(const QString &database, const QString &sql, QString *output)
{
    return run(QStringLiteral("psql"), psqlArgs(database, sql), output);
}

int run(const QString &program, const QStringList &args, QString *output, int timeoutMs)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, args);
    // Also false when the program never started, so that case returns -1 as well.
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished();
        return -1;
    }
    if (output)
        *output = QString::fromUtf8(process.readAll());
    // A crash gives -1; otherwise the program's own exit code.
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

void useOdbcConfig(const QTemporaryDir &dir, const QString &sqliteFile, const QString &sqliteSource)
{
    const QString odbcDir = dir.path() + QStringLiteral("/odbc");
    QStringList args{odbcDir, QStringLiteral("--sqlite"), sqliteSource, sqliteFile};
    // The PostgreSQL source is written only when a test server runs; the script's exit code is not
    // checked.
    if (postgresAvailable()) {
        args << QStringLiteral("--postgres") << QStringLiteral("LibPG") << QStringLiteral("127.0.0.1")
             << qEnvironmentVariable("OPAC_PG_PORT") << QStringLiteral("opac");
    }
    run(sourceDir() + QStringLiteral("/scripts/odbc-env.sh"), args);
    qputenv("ODBCSYSINI", odbcDir.toLocal8Bit());
    qputenv("ODBCINI", (odbcDir + QStringLiteral("/odbc.ini")).toLocal8Bit());
}

void useRegistryIn(const QTemporaryDir &dir)
{
    QDir().mkpath(dir.path() + QStringLiteral("/machine"));
    QDir().mkpath(dir.path() + QStringLiteral("/user"));
    // QSettings on Unix reads system scope from XDG_CONFIG_DIRS and user scope from
    // XDG_CONFIG_HOME, which become the machine and user hives.
    qputenv("XDG_CONFIG_DIRS", (dir.path() + QStringLiteral("/machine")).toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (dir.path() + QStringLiteral("/user")).toLocal8Bit());
}

QString registryKeyFile(const QTemporaryDir &dir, Hive hive)
{
    return dir.path() + (hive == Hive::Machine ? QStringLiteral("/machine") : QStringLiteral("/user"))
           + QStringLiteral("/CorvaneSoft/Lib.conf");
}

bool writeRegistryKey(const QTemporaryDir &dir, Hive hive, const QByteArray &contents)
{
    const QString file = registryKeyFile(dir, hive);
    QDir().mkpath(QFileInfo(file).path());
    QFile f(file);
    // A short write or a failed flush counts as a failure.
    if (!f.open(QIODevice::WriteOnly) || f.write(contents) != contents.size() || !f.flush())
        return false;
    // QSettings keeps each file it has parsed for the whole process and reads
    // it again only when its size or modification time changed: two keys of
    // the same size written within the clock's resolution would read as the
    // first. Every key written here gets a modification time of its own.
    static qint64 writes = 0;
    // The counter is shared by every call in the process, so writes get times one second apart
    // from 1,000,000,001 seconds after the epoch onward.
    return f.setFileTime(QDateTime::fromSecsSinceEpoch(1000000000 + ++writes), QFileDevice::FileModificationTime);
}

} // namespace TestEnv
