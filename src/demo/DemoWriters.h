#pragma once

#include "DemoCatalogue.h"

#include <QByteArray>
#include <QSaveFile>
#include <QSqlQuery>
#include <QString>

#include <array>
#include <memory>

// The two writers of the demo catalogue. Both write beside the target and move
// their file into place only in finish(); a writer destroyed before that leaves
// the target as it was.

// A SQLite file through Qt's QSQLITE driver: one transaction, a prepared insert
// per table, indexes made after the rows (cheaper than keeping them up to date).
// Text columns compare without regard to ASCII case (COLLATE NOCASE), as the
// library servers' default collation does.
class DemoSqliteWriter : public DemoCatalogue::Sink
{
public:
    explicit DemoSqliteWriter(const QString &path);
    ~DemoSqliteWriter() override;

    void row(DemoCatalogue::TableId table, const QVariantList &values) override;
    void finish();

    static QStringList createStatements();
    static QStringList indexStatements();

private:
    void exec(const QString &statement);
    void close();

    QString m_path;
    QString m_tempPath;
    QString m_connection;
    std::array<std::unique_ptr<QSqlQuery>, DemoCatalogue::TableCount> m_inserts;
    std::array<QStringList, DemoCatalogue::TableCount> m_placeholders;
    bool m_finished = false;
};

// A PostgreSQL script (UTF-8) that makes the same tables and rows in the database
// psql runs it in, dropping earlier catalogue tables first.
class DemoPostgresWriter : public DemoCatalogue::Sink
{
public:
    DemoPostgresWriter(const QString &path, int records);

    void row(DemoCatalogue::TableId table, const QVariantList &values) override;
    void finish();

    // The first line of every script this writer makes.
    static QByteArray header();

private:
    void flush(DemoCatalogue::TableId table);
    void write(const QByteArray &bytes);

    QSaveFile m_file;
    std::array<QByteArray, DemoCatalogue::TableCount> m_pending;
    std::array<int, DemoCatalogue::TableCount> m_pendingRows{};
};
