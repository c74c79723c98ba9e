// The search as the station runs it, beside the same statement straight
// through SQLite's own API and beside grep -F over a dump of the searched
// columns; the cost of one current-row change; the station's peak memory
// with a large result. See bench/README.md for the commands.
//
//   bench_search time DB WORD [ROW_CHANGES [ROUNDS]]   DB: a SQLite file, or PORT/DATABASE
//   bench_search memory DB MEDIA_LINE
#include "BenchMeasures.h"
#include "data/LibConnection.h"
#include "data/OpacError.h"
#include "data/StreamConnection.h"
#include "search/CopiesModel.h"
#include "search/DetailPage.h"
#include "search/FullRecordModel.h"
#include "search/QueryBuilder.h"
#include "search/RecordDetailLoader.h"
#include "search/ResultPage.h"
#include "search/SearchResultModel.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTableView>
#include <QTemporaryDir>
#include <QTextStream>

#include <sqlite3.h>

#ifdef OPAC_BENCH_LIBPQ
#include <libpq-fe.h>
#endif

#include <algorithm>
#include <cstdio>

namespace {

using namespace BenchMeasures;

struct Station
{
    LibConnection connection;
    StreamConnection session{connection};
    SearchResultModel result;
    FullRecordModel record;
    CopiesModel copies;
    RecordDetailLoader loader{connection, &record, &copies};
    ResultPage resultPage{&result};
    DetailPage detailPage{&record, &copies};

    // DB is a SQLite file, or PORT/DATABASE of a PostgreSQL server on this
    // machine (user postgres).
    explicit Station(const QString &db, const QTemporaryDir &dir)
    {
        const QString odbc = dir.filePath(QStringLiteral("odbc"));
        const QStringList pg = db.split(QLatin1Char('/'));
        const bool postgres = isPostgres(db);
        QProcess::execute(QStringLiteral(OPAC_SOURCE_DIR "/scripts/odbc-env.sh"),
                          postgres ? QStringList{odbc, QStringLiteral("--postgres"), QStringLiteral("LibODBC"),
                                                 QStringLiteral("127.0.0.1"), pg.at(0), pg.at(1)}
                                   : QStringList{odbc, QStringLiteral("--sqlite"), QStringLiteral("LibODBC"), db});
        qputenv("ODBCSYSINI", odbc.toLocal8Bit());
        qputenv("ODBCINI", (odbc + QStringLiteral("/odbc.ini")).toLocal8Bit());
        ConnectionParams params;
        if (postgres)
            params.lines = {ConnectionParams::kUserLine + QStringLiteral("postgres")};
        connection.open(params);
        // As on the station, the record is read while its page is shown (and
        // when it is shown); a search ends on the result page.
        QObject::connect(&resultPage, &ResultPage::currentRowChanged, &resultPage, [this](int row) {
            if (detailPage.isVisible())
                loader.reloadForRow(result, row);
        });
        resultPage.resize(1000, 600);
        detailPage.resize(1000, 600);
        resultPage.show();
        QApplication::processEvents();
    }

    // btFindBeginClick from the closing of the old result to the first screen
    // of rows painted on the result page, where a search ends; the record of
    // the first row waits until its page is shown.
    void search(const SearchCriteria &criteria)
    {
        result.close();
        loader.clear();
        const QueryBuilder builder(criteria, connection.dialect());
        result.open(session, builder.statementLines());
        resultPage.setDescription(builder.description());
        resultPage.dbgList()->viewport()->repaint();
    }

    void fetchAll()
    {
        while (result.canFetchMore())
            result.fetchMore();
    }
};

// The rows a first screen of the grid shows at 1024x768.
constexpr int kFirstScreenRows = 30;

// The same statement through SQLite's C API, every column of every row read:
// the time to the first screen of rows (all of them when fewer) and to the last.
std::pair<double, double> sqliteDirect(const QString &db, const QStringList &lines, int *rows)
{
    sqlite3 *handle = nullptr;
    sqlite3_open_v2(db.toUtf8().constData(), &handle, SQLITE_OPEN_READONLY, nullptr);
    QElapsedTimer t;
    t.start();
    sqlite3_stmt *stmt = nullptr;
    sqlite3_prepare_v2(handle, lines.join(QLatin1Char('\n')).toUtf8().constData(), -1, &stmt, nullptr);
    double first = -1;
    *rows = 0;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        for (int i = 0; i < sqlite3_column_count(stmt); ++i)
            sqlite3_column_text(stmt, i);
        if (++*rows == kFirstScreenRows)
            first = ms(t);
    }
    const double all = ms(t);
    if (first < 0)
        first = all;
    sqlite3_finalize(stmt);
    sqlite3_close(handle);
    return {first, all};
}

#ifdef OPAC_BENCH_LIBPQ
// DB is PORT/DATABASE of a server on this machine, user postgres.
PGconn *connectLibpq(const QString &db)
{
    const QStringList pg = db.split(QLatin1Char('/'));
    return PQconnectdb(
        QStringLiteral("host=127.0.0.1 port=%1 dbname=%2 user=postgres").arg(pg.at(0), pg.at(1)).toUtf8().constData());
}

// The same statement through libpq, a row at a time as the server sends it.
std::pair<double, double> libpqDirect(const QString &db, const QStringList &lines, int *rows)
{
    PGconn *connection = connectLibpq(db);
    QElapsedTimer t;
    t.start();
    PQsendQuery(connection, lines.join(QLatin1Char('\n')).toUtf8().constData());
    PQsetSingleRowMode(connection);
    double first = -1;
    *rows = 0;
    while (PGresult *result = PQgetResult(connection)) {
        if (PQresultStatus(result) == PGRES_SINGLE_TUPLE) {
            for (int i = 0; i < PQnfields(result); ++i)
                PQgetvalue(result, 0, i);
            if (++*rows == kFirstScreenRows)
                first = ms(t);
        }
        PQclear(result);
    }
    const double all = ms(t);
    PQfinish(connection);
    return {first < 0 ? all : first, all};
}

// The same through a cursor read 40 rows a round trip, as the station's
// result session reads it. A cursor can be suspended between fetches, so the
// server never scans it with parallel workers; a plain query may.
std::pair<double, double> libpqCursor(const QString &db, const QStringList &lines, int *rows)
{
    PGconn *connection = connectLibpq(db);
    QElapsedTimer t;
    t.start();
    PQclear(PQexec(connection, "begin"));
    const QByteArray declare = "declare c no scroll cursor for " + lines.join(QLatin1Char('\n')).toUtf8();
    PQclear(PQexec(connection, declare.constData()));
    double first = -1;
    *rows = 0;
    for (;;) {
        PGresult *result = PQexec(connection, "fetch 40 from c");
        const int n = PQresultStatus(result) == PGRES_TUPLES_OK ? PQntuples(result) : 0;
        for (int r = 0; r < n; ++r) {
            for (int i = 0; i < PQnfields(result); ++i)
                PQgetvalue(result, r, i);
            if (++*rows == kFirstScreenRows)
                first = ms(t);
        }
        PQclear(result);
        if (n == 0)
            break;
    }
    PQclear(PQexec(connection, "commit"));
    const double all = ms(t);
    PQfinish(connection);
    return {first < 0 ? all : first, all};
}
#endif

// grep -F over a dump of the title columns, the process start included.
double grepDump(const QString &db, const QString &word, const QTemporaryDir &dir, int *lines)
{
    const QString dump = dir.filePath(QStringLiteral("titles.txt"));
    if (!QFile::exists(dump)) {
        QProcess sqlite;
        sqlite.setStandardOutputFile(dump);
        sqlite.start(QStringLiteral("sqlite3"),
                     {db, QStringLiteral("select bm_name||char(9)||ifnull(bm_namefu,'') from lib_bianma")});
        sqlite.waitForFinished(-1);
    }
    QElapsedTimer t;
    t.start();
    QProcess grep;
    grep.start(QStringLiteral("grep"), {QStringLiteral("-c"), QStringLiteral("-F"), QStringLiteral("--"), word, dump});
    grep.waitForFinished(-1);
    const double elapsed = ms(t);
    *lines = grep.readAllStandardOutput().trimmed().toInt();
    return elapsed;
}

int timeSearch(const QString &db, const QString &word, int rowChanges, int rounds)
{
    QTemporaryDir dir;
    Station station(db, dir);
    SearchCriteria criteria;
    criteria.title = word;
    QTextStream out(stdout);
    const bool postgres = isPostgres(db);
    const QStringList lines = QueryBuilder(criteria, station.connection.dialect()).statementLines();
#ifdef OPAC_BENCH_LIBPQ
    const auto direct = postgres ? libpqDirect : sqliteDirect;
    const QString anchor = postgres ? QStringLiteral("libpq") : QStringLiteral("sqlite3");
#else
    if (postgres)
        throw OpacError(QStringLiteral("built without libpq (libpq-dev)"));
    const auto direct = sqliteDirect;
    const QString anchor = QStringLiteral("sqlite3");
#endif

    // One warm-up, so every figure below runs on a warm cache.
    station.search(criteria);
    station.fetchAll();

    // Station and anchor alternate within each round, so a load that comes
    // and goes on the machine falls on both alike.
    QList<double> first, all, directFirst, directAll, cursorFirst, cursorAll, change, changeLoad, changeWhole;
    int rows = 0;
    int directRows = 0;
    QElapsedTimer t;
    for (int round = 0; round < rounds; ++round) {
        t.restart();
        station.search(criteria);
        first << ms(t);
        station.fetchAll();
        all << ms(t);
        rows = station.result.rowCount();
        const auto [f, a] = direct(db, lines, &directRows);
        directFirst << f;
        directAll << a;
#ifdef OPAC_BENCH_LIBPQ
        if (postgres) {
            int cursorRows = 0;
            const auto [cf, ca] = libpqCursor(db, lines, &cursorRows);
            cursorFirst << cf;
            cursorAll << ca;
        }
#endif

        QTableView *grid = station.resultPage.dbgList();
        const int changes = qMin(rowChanges, rows - 1);
        if (changes > 0) {
            // As on the station, only the detail page is on the screen; the
            // change itself (the two statements, the fields and the code
            // filled in) is timed apart from the paint that follows it, which
            // is what the station paints: the parts that changed.
            station.resultPage.hide();
            station.detailPage.show();
            station.loader.reloadForRow(station.result, grid->currentIndex().row());
            QApplication::processEvents();
            QElapsedTimer load;
            qint64 loadNs = 0;
            t.restart();
            for (int row = 1; row <= changes; ++row) {
                load.start();
                grid->setCurrentIndex(station.result.index(row, 0));
                loadNs += load.nsecsElapsed();
                QApplication::processEvents();
            }
            change << ms(t) / changes;
            changeLoad << loadNs / 1e6 / changes;
            // The same with the whole page painted again after each change,
            // every label and frame included.
            t.restart();
            for (int row = changes - 1; row >= 0; --row) {
                grid->setCurrentIndex(station.result.index(row, 0));
                station.detailPage.repaint();
            }
            changeWhole << ms(t) / changes;
            station.detailPage.hide();
            station.resultPage.show();
        }
    }
    int grepLines = 0;
    double grep = 0;
    if (!postgres) {
        grepDump(db, word, dir, &grepLines);
        grep = grepDump(db, word, dir, &grepLines);
    }

    const double mf = median(first), ma = median(all), mdf = median(directFirst), mda = median(directAll);
    out << "rows " << rows << " (" << anchor << " " << directRows << ", grep lines " << grepLines << "), " << rounds
        << " rounds, medians; load average " << loadAverage() << "\n";
    out << QStringLiteral("first screen: station %1 ms, %6 first %2 rows %3 ms; ratio %4, goal 1.3 x %6 + 15 ms = %5 ms\n")
               .arg(mf, 0, 'f', 1)
               .arg(kFirstScreenRows)
               .arg(mdf, 0, 'f', 2)
               .arg(mf / mdf, 0, 'f', 1)
               .arg(1.3 * mdf + 15, 0, 'f', 1)
               .arg(anchor);
    out << QStringLiteral("all rows:     station %1 ms, %5 %2 ms, grep -F %3 ms; ratio %4 (goal 2)\n")
               .arg(ma, 0, 'f', 1)
               .arg(mda, 0, 'f', 1)
               .arg(grep, 0, 'f', 1)
               .arg(ma / mda, 0, 'f', 2)
               .arg(anchor);
    if (!cursorAll.isEmpty()) {
        out << QStringLiteral("libpq through a cursor, 40 rows a fetch (as the station's session reads): first %1 rows "
                              "%2 ms, all rows %3 ms\n")
                   .arg(kFirstScreenRows)
                   .arg(median(cursorFirst), 0, 'f', 1)
                   .arg(median(cursorAll), 0, 'f', 1);
    }
    out << QStringLiteral("row change (two detail statements and the repaint): %1 ms (goal 5); the statements and "
                          "the fields filled in %2 ms of it; with the whole page painted again %3 ms\n")
               .arg(median(change), 0, 'f', 2)
               .arg(median(changeLoad), 0, 'f', 2)
               .arg(median(changeWhole), 0, 'f', 2);
    return 0;
}

int memory(const QString &db, const QString &mediaLine)
{
    QTemporaryDir dir;
    Station station(db, dir);
    QTextStream out(stdout);
    // The record's page painted once, as the station's has been by then.
    station.detailPage.show();
    QApplication::processEvents();
    station.detailPage.hide();
    out << "before the search: VmHWM " << procStatus("VmHWM:") << Qt::endl;
    SearchCriteria criteria;
    criteria.mediaLine = mediaLine;
    station.search(criteria);
    out << "first screen shown: VmHWM " << procStatus("VmHWM:") << ", VmRSS " << procStatus("VmRSS:") << Qt::endl;
    station.fetchAll();
    station.resultPage.dbgList()->scrollToBottom();
    station.resultPage.dbgList()->viewport()->repaint();
    out << "scrolled through " << station.result.rowCount() << " rows: VmHWM " << procStatus("VmHWM:") << ", VmRSS "
        << procStatus("VmRSS:") << Qt::endl;
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    try {
        if (args.size() >= 4 && args.at(1) == QLatin1String("time"))
            return timeSearch(args.at(2), args.at(3), args.size() > 4 ? args.at(4).toInt() : 100,
                              args.size() > 5 ? args.at(5).toInt() : 5);
        if (args.size() == 4 && args.at(1) == QLatin1String("memory"))
            return memory(args.at(2), args.at(3));
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    std::fprintf(stderr, "usage: bench_search time DB WORD [ROW_CHANGES [ROUNDS]] | memory DB MEDIA_LINE\n");
    return 2;
}
