/*
 * Writes the demo catalogue from DemoCatalogue::schema() in one of two forms. The first is a
 * SQLite database, built in a hidden temporary file beside the target and renamed over it. The
 * second is a PostgreSQL script of CREATE TABLE, batched INSERT and CREATE INDEX statements. Both
 * writers take rows through row(table, values), with values in the table's column order, and both
 * need finish() after the last row. prepareTarget guards both targets: it refuses to replace a
 * non-empty file that does not begin as an earlier catalogue of the same kind does.
 */
#include "DemoWriters.h"

#include "data/OpacError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QTemporaryFile>

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace {

using Table = DemoCatalogue::Table;
using Type = DemoCatalogue::Type;

// Makes the folder of `path` and refuses to replace anything but an earlier
// catalogue: a typo in the path must not cost someone a file.
void prepareTarget(const QString &path, const QByteArray &expectedStart, const QString &what)
{
    // A missing or empty file is accepted. A non-empty one must begin with the expected bytes; for
    // SQLite these are the 16-byte header string with its trailing NUL.
    const QFileInfo info(path);
    if (info.isDir())
        throw OpacError(QStringLiteral("%1 is a folder").arg(path));
    if (info.exists() && info.size() > 0) {
        QFile existing(path);
        if (!existing.open(QIODevice::ReadOnly) || !existing.read(expectedStart.size()).startsWith(expectedStart))
            throw OpacError(QStringLiteral("%1 exists and is not %2; remove it first").arg(path, what));
    }
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(info.absolutePath()))
        throw OpacError(QStringLiteral("cannot create the folder %1").arg(info.absolutePath()));
}

// Names in schema order, comma-joined; INSERT statements list them, so values must follow the same
// order.
QString columnList(const Table &table)
{
    QStringList names;
    for (const auto &c : table.columns)
        names << c.name;
    return names.join(u',');
}

} // namespace

// ---------------------------------------------------------------------------

QStringList DemoSqliteWriter::createStatements()
{
    // Maps each schema column to a SQLite declaration. For text, width wins over declared: width
    // 40 gives VARCHAR(40), and neither set gives TEXT. NOCASE makes comparisons ignore ASCII
    // case.
    QStringList statements;
    for (const Table &table : DemoCatalogue::schema()) {
        QStringList columns;
        for (const auto &c : table.columns) {
            QString def = c.name + u' ';
            switch (c.type) {
            case Type::Integer:
                def += QLatin1String("INTEGER");
                break;
            case Type::Real:
                def += QLatin1String("REAL");
                break;
            // The driver reports a declared width as the column's size; a bare
            // TEXT it reports as 65,536 characters, and readers then set aside
            // that much for every cell.
            case Type::Text: {
                const int size = c.width > 0 ? c.width : c.declared;
                def += (size > 0 ? QStringLiteral("VARCHAR(%1)").arg(size) : QStringLiteral("TEXT"))
                       + QLatin1String(" COLLATE NOCASE");
                break;
            }
            // ISO text; the declared type lets ODBC drivers report a timestamp.
            case Type::DateTime:
                def += QLatin1String("DATETIME");
                break;
            }
            // The primary key is matched by column name.
            if (c.name == table.primaryKey)
                def += QLatin1String(" PRIMARY KEY");
            columns << def;
        }
        statements << QStringLiteral("CREATE TABLE %1 (%2)").arg(table.name, columns.join(QLatin1String(", ")));
    }
    return statements;
}

// Index names are table_column, one per entry of table.indexed.
QStringList DemoSqliteWriter::indexStatements()
{
    QStringList statements;
    for (const Table &table : DemoCatalogue::schema()) {
        for (const QString &column : table.indexed)
            statements << QStringLiteral("CREATE INDEX %1_%2 ON %1 (%2)").arg(table.name, column);
    }
    return statements;
}

DemoSqliteWriter::DemoSqliteWriter(const QString &path)
    : m_path(path)
{
    // The driver is checked before any file is touched, so a missing driver leaves the target
    // untouched.
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QSQLITE")))
        throw OpacError(QStringLiteral("Qt's SQLite driver is not installed (Debian package libqt6sql6-sqlite)"));
    static const QByteArray sqliteMagic("SQLite format 3", 16);
    prepareTarget(path, sqliteMagic, QStringLiteral("a SQLite database"));

    const QFileInfo info(path);
    // The temporary file sits in the target's folder under a dot-prefixed name, so the final
    // rename stays on one file system.
    QTemporaryFile temp(info.absolutePath() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".XXXXXX"));
    // The file must outlive this object: close() deletes it on failure, and finish() renames it.
    temp.setAutoRemove(false);
    if (!temp.open())
        throw OpacError(QStringLiteral("cannot create a file in %1: %2").arg(info.absolutePath(), temp.errorString()));
    m_tempPath = temp.fileName();
    // A temporary file is private to its owner; the station may run as another user.
    temp.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    // Closed here so SQLite can open it by name.
    temp.close();

    // The connection is named after this object's address in hex, so several writers can exist at
    // once.
    m_connection = QStringLiteral("opac-demo-db-%1").arg(quintptr(this), 0, 16);
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
        db.setDatabaseName(m_tempPath);
        if (!db.open()) {
            const QString error = db.lastError().text();
            close();
            throw OpacError(QStringLiteral("cannot open %1: %2").arg(m_tempPath, error));
        }
    }
    // Any failure from here on calls close(), which deletes the temporary file, before rethrowing.
    try {
        // Nothing reads the file before it is renamed into place, and a failure
        // removes it, so the journal and syncs would only cost time.
        for (const char *pragma : {"PRAGMA journal_mode=OFF", "PRAGMA synchronous=OFF", "PRAGMA locking_mode=EXCLUSIVE",
                                   "PRAGMA cache_size=-65536", "PRAGMA temp_store=MEMORY"}) {
            exec(QString::fromLatin1(pragma));
        }
        // One transaction covers every CREATE and INSERT; finish() commits it.
        exec(QStringLiteral("BEGIN"));
        for (const QString &statement : createStatements())
            exec(statement);
        const auto &schema = DemoCatalogue::schema();
        // m_placeholders and m_inserts are indexed by TableId, so schema()[t] must be the table
        // whose TableId is t.
        for (int t = 0; t < DemoCatalogue::TableCount; ++t) {
            const Table &table = schema[t];
            // Named placeholders: Qt binds a positional value by first making a
            // name from its number, which cost more than SQLite's work on the row.
            for (const auto &column : table.columns)
                m_placeholders[t] << u':' + column.name;
            // Each table's INSERT is prepared once and reused for every row.
            auto query = std::make_unique<QSqlQuery>(QSqlDatabase::database(m_connection, false));
            if (!query->prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                    .arg(table.name, columnList(table), m_placeholders[t].join(u','))))
                throw OpacError(
                    QStringLiteral("cannot prepare the rows of %1: %2").arg(table.name, query->lastError().text()));
            m_inserts[t] = std::move(query);
        }
    } catch (...) {
        close();
        throw;
    }
}

DemoSqliteWriter::~DemoSqliteWriter()
{
    close();
}

void DemoSqliteWriter::exec(const QString &statement)
{
    QSqlQuery query(QSqlDatabase::database(m_connection, false));
    if (!query.exec(statement))
        throw OpacError(QStringLiteral("%1: %2").arg(statement.left(60), query.lastError().text()));
}

// values[i] is bound to the placeholder of column i, so values must follow the column order. A
// failed insert closes the writer and deletes the temporary file.
void DemoSqliteWriter::row(DemoCatalogue::TableId table, const QVariantList &values)
{
    QSqlQuery &insert = *m_inserts[table];
    const QStringList &names = m_placeholders[table];
    for (int i = 0; i < values.size(); ++i)
        insert.bindValue(names.at(i), values.at(i));
    if (!insert.exec()) {
        const QString error = insert.lastError().text();
        close();
        throw OpacError(QStringLiteral("cannot write a row of %1: %2").arg(DemoCatalogue::schema()[table].name, error));
    }
}

// Indexes are created after all rows are in, and then the single transaction is committed.
void DemoSqliteWriter::finish()
{
    try {
        for (const QString &statement : indexStatements())
            exec(statement);
        exec(QStringLiteral("COMMIT"));
    } catch (...) {
        close();
        throw;
    }
    // m_finished is set before close() so that close() keeps the file for the rename.
    m_finished = true;
    close();
    // The error_code overload reports failure without throwing; a failed rename deletes the
    // temporary file.
    std::error_code error;
    // Replaces an earlier catalogue in one step, also where the station has it open.
    std::filesystem::rename(std::filesystem::path(m_tempPath.toStdU16String()),
                            std::filesystem::path(m_path.toStdU16String()), error);
    if (error) {
        QFile::remove(m_tempPath);
        throw OpacError(QStringLiteral("cannot move the catalogue to %1: %2")
                            .arg(m_path, QString::fromLocal8Bit(error.message().c_str())));
    }
}

// Releases the prepared queries before removing the connection that they use. Cleared names make a
// second call do nothing, so failures, finish() and the destructor can all call it.
void DemoSqliteWriter::close()
{
    for (auto &insert : m_inserts)
        insert.reset();
    if (!m_connection.isEmpty()) {
        QSqlDatabase::database(m_connection, false).close();
        QSqlDatabase::removeDatabase(m_connection);
        m_connection.clear();
    }
    // Only an unfinished file is deleted; a finished one is left for finish() to rename.
    if (!m_finished && !m_tempPath.isEmpty()) {
        QFile::remove(m_tempPath);
        m_tempPath.clear();
    }
}

// ---------------------------------------------------------------------------

namespace {

// The Postgres script groups up to this many rows of one table into a single INSERT; the 500th row
// flushes the batch.
constexpr int kRowsPerInsert = 500;

// For example, width 20 gives varchar(20) for a searched column and char(20) otherwise. With no
// width, declared 100 gives varchar(100), and neither value gives text.
QString postgresType(const DemoCatalogue::Table &table, const DemoCatalogue::Column &c)
{
    switch (c.type) {
    case Type::Integer:
        return QStringLiteral("integer");
    case Type::Real:
        return QStringLiteral("double precision");
    // char(n) counts characters, so n always holds n GBK bytes; like the library
    // servers, PostgreSQL ignores the blanks it pads with when comparing. A
    // searched column is varchar(n) of the same width: its trigram index,
    // which makes a "contains" search fast, cannot be built on char(n).
    case Type::Text:
        if (c.width > 0)
            return (table.searched.contains(c.name) ? QStringLiteral("varchar(%1)") : QStringLiteral("char(%1)"))
                .arg(c.width);
        return c.declared > 0 ? QStringLiteral("varchar(%1)").arg(c.declared) : QStringLiteral("text");
    case Type::DateTime:
        return QStringLiteral("timestamp");
    }
    return {};
}

// A null value gives NULL whatever the type. Reals keep 15 significant digits. Quotes in text are
// doubled, so o'clock becomes 'o''clock'; the script turns on standard_conforming_strings, so
// backslashes stay literal.
void appendLiteral(QString &out, Type type, const QVariant &value)
{
    if (value.isNull()) {
        out += QLatin1String("NULL");
        return;
    }
    switch (type) {
    case Type::Integer:
        out += QString::number(value.toLongLong());
        break;
    case Type::Real:
        out += QString::number(value.toDouble(), 'g', 15);
        break;
    case Type::Text:
    case Type::DateTime: {
        QString text = value.toString();
        text.replace(u'\'', QLatin1String("''"));
        out += u'\'' + text + u'\'';
        break;
    }
    }
}

} // namespace

// The script's first bytes, which prepareTarget also expects at the start of a script it may
// replace.
QByteArray DemoPostgresWriter::header()
{
    return QByteArrayLiteral("-- Demo catalogue of the library catalogue station, for PostgreSQL");
}

// The preamble sets the encoding, opens one transaction, and drops and recreates every table, so
// rerunning the script replaces an earlier catalogue.
DemoPostgresWriter::DemoPostgresWriter(const QString &path, int records)
    : m_file(path)
{
    prepareTarget(path, header(), QStringLiteral("a demo catalogue script"));
    if (!m_file.open(QIODevice::WriteOnly))
        throw OpacError(QStringLiteral("cannot write %1: %2").arg(path, m_file.errorString()));

    QString text = QString::fromLatin1(header()) + QStringLiteral(": %1 records.\n").arg(records);
    text += QLatin1String("-- Load it with: psql -v ON_ERROR_STOP=1 -d DATABASE -f FILE\n"
                          "SET client_encoding = 'UTF8';\n"
                          "SET standard_conforming_strings = on;\n"
                          "BEGIN;\n");
    QStringList names;
    for (const Table &table : DemoCatalogue::schema())
        names << table.name;
    text += QStringLiteral("DROP TABLE IF EXISTS %1;\n").arg(names.join(QLatin1String(", ")));
    for (const Table &table : DemoCatalogue::schema()) {
        QStringList columns;
        for (const auto &c : table.columns)
            columns << c.name + u' ' + postgresType(table, c)
                           + (c.name == table.primaryKey ? QStringLiteral(" PRIMARY KEY") : QString());
        text += QStringLiteral("CREATE TABLE %1 (\n  %2\n);\n").arg(table.name, columns.join(QLatin1String(",\n  ")));
    }
    write(text.toUtf8());
}

// The first row of a batch opens "INSERT INTO … VALUES", and later rows append ",\n(…)". Each
// table batches separately in m_pending, so rows of different tables may arrive interleaved.
void DemoPostgresWriter::row(DemoCatalogue::TableId table, const QVariantList &values)
{
    const Table &def = DemoCatalogue::schema()[table];
    QString line;
    line.reserve(512);
    line += m_pendingRows[table] == 0 ? QStringLiteral("INSERT INTO %1 (%2) VALUES\n(").arg(def.name, columnList(def))
                                      : QStringLiteral(",\n(");
    for (int i = 0; i < values.size(); ++i) {
        if (i > 0)
            line += u',';
        // The literal's form comes from the type of column i, chosen by position.
        appendLiteral(line, def.columns[i].type, values.at(i));
    }
    line += u')';
    m_pending[table] += line.toUtf8();
    if (++m_pendingRows[table] == kRowsPerInsert)
        flush(table);
}

// An empty batch writes nothing. Otherwise ";" ends the statement, the bytes are written, and the
// count restarts at zero.
void DemoPostgresWriter::flush(DemoCatalogue::TableId table)
{
    if (m_pendingRows[table] == 0)
        return;
    m_pending[table] += ";\n";
    write(m_pending[table]);
    m_pending[table].clear();
    m_pendingRows[table] = 0;
}

void DemoPostgresWriter::write(const QByteArray &bytes)
{
    // A short write throws; the rest of the script is not written.
    if (m_file.write(bytes) != bytes.size())
        throw OpacError(QStringLiteral("cannot write %1: %2").arg(m_file.fileName(), m_file.errorString()));
}

// Every pending batch is flushed first, so all rows precede the indexes and the COMMIT.
void DemoPostgresWriter::finish()
{
    for (int t = 0; t < DemoCatalogue::TableCount; ++t)
        flush(DemoCatalogue::TableId(t));
    QString text;
    for (const Table &table : DemoCatalogue::schema()) {
        for (const QString &column : table.indexed) {
            text += QStringLiteral("CREATE INDEX %1_%2 ON %1 (%2);\n").arg(table.name, column);
            // Exact searches compare lower() of a text column on PostgreSQL.
            const bool isText = std::any_of(table.columns.begin(), table.columns.end(),
                                            [&](const auto &c) { return c.name == column && c.type == Type::Text; });
            // A text column gets a second index on lower(column) next to the plain one.
            if (isText)
                text += QStringLiteral("CREATE INDEX %1_%2_lower ON %1 (lower(%2));\n").arg(table.name, column);
        }
    }
    text += QLatin1String("COMMIT;\n");
    write(text.toUtf8());
    // commit() completes the file; its failure is reported as a write error.
    if (!m_file.commit())
        throw OpacError(QStringLiteral("cannot write %1: %2").arg(m_file.fileName(), m_file.errorString()));
}
