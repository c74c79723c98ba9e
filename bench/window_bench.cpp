// The search and the row change on the kiosk window as the station builds
// it, on a real X server, with the station's fonts: F5 sent through the X
// server's test extension, as a key arrives from a keyboard, and a figure
// taken when the grid (the record page) has painted and a round trip to the
// X server has come back, so the pixels are on the server. Beside each, the
// same statement through the database's own C API on a connection kept open,
// in the same round. See bench/README.md; bench/window.sh runs it under Xvfb.
//
//   bench_window DB WORD [ROUNDS [ROW_CHANGES [first]]]   DB: a SQLite file, or PORT/DATABASE
//   ("first": the first screen alone, for a profiler; WORD "介质:图书" searches
//   that media type with no term, the largest result a catalogue gives)
#include "BenchMeasures.h"
#include "XRoundTrip.h"

#include "app/StartUp.h"
#include "data/LibConnection.h"
#include "data/OpacError.h"
#include "input/ImeLineEdit.h"
#include "kiosk/PageControl.h"
#include "kiosk/TTovanelMain.h"
#include "platform/PlatformServices.h"
#include "search/QueryBuilder.h"
#include "search/SearchResultModel.h"
#include "ui/Messages.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTextStream>
#include <QWindow>

#include <sqlite3.h>

#ifdef OPAC_BENCH_LIBPQ
#include <libpq-fe.h>
#endif

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>

namespace {

using namespace BenchMeasures;

// CPU time of the calling (the user-interface) thread.
double threadCpuMs()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}

// The rows a first screen of the grid shows at 1024x768.
constexpr int kFirstScreenRows = 30;

// The database's own C API on one connection, kept open from round to round
// as the station keeps its sessions: time to the first screen of rows (all
// of them when fewer) and to the last, every column of every row read.
class Anchor
{
public:
    virtual ~Anchor() = default;
    virtual QString name() const = 0;
    virtual std::pair<double, double> run(const QByteArray &statement, int *rows) = 0;
};

class SqliteAnchor : public Anchor
{
public:
    explicit SqliteAnchor(const QString &db)
    {
        sqlite3_open_v2(db.toUtf8().constData(), &m_handle, SQLITE_OPEN_READONLY, nullptr);
    }
    ~SqliteAnchor() override { sqlite3_close(m_handle); }
    QString name() const override { return QStringLiteral("sqlite3"); }
    std::pair<double, double> run(const QByteArray &statement, int *rows) override
    {
        QElapsedTimer t;
        t.start();
        sqlite3_stmt *stmt = nullptr;
        sqlite3_prepare_v2(m_handle, statement.constData(), -1, &stmt, nullptr);
        double first = -1;
        *rows = 0;
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            for (int i = 0; i < sqlite3_column_count(stmt); ++i)
                sqlite3_column_text(stmt, i);
            if (++*rows == kFirstScreenRows)
                first = ms(t);
        }
        const double all = ms(t);
        sqlite3_finalize(stmt);
        return {first < 0 ? all : first, all};
    }

private:
    sqlite3 *m_handle = nullptr;
};

#ifdef OPAC_BENCH_LIBPQ
// A row at a time as the server sends it (single-row mode).
class LibpqAnchor : public Anchor
{
public:
    explicit LibpqAnchor(const QString &db)
    {
        const QStringList pg = db.split(QLatin1Char('/'));
        m_connection = PQconnectdb(
            QStringLiteral("host=127.0.0.1 port=%1 dbname=%2 user=postgres").arg(pg.at(0), pg.at(1)).toUtf8().constData());
    }
    ~LibpqAnchor() override { PQfinish(m_connection); }
    QString name() const override { return QStringLiteral("libpq"); }
    std::pair<double, double> run(const QByteArray &statement, int *rows) override
    {
        QElapsedTimer t;
        t.start();
        PQsendQuery(m_connection, statement.constData());
        PQsetSingleRowMode(m_connection);
        double first = -1;
        *rows = 0;
        while (PGresult *result = PQgetResult(m_connection)) {
            if (PQresultStatus(result) == PGRES_SINGLE_TUPLE) {
                for (int i = 0; i < PQnfields(result); ++i)
                    PQgetvalue(result, 0, i);
                if (++*rows == kFirstScreenRows)
                    first = ms(t);
            }
            PQclear(result);
        }
        const double all = ms(t);
        return {first < 0 ? all : first, all};
    }

private:
    PGconn *m_connection = nullptr;
};
#endif

// Notes the paint events of a widget and of everything inside it.
class PaintWatch : public QObject
{
public:
    explicit PaintWatch(QWidget *root)
        : m_root(root)
    {
        qApp->installEventFilter(this);
    }
    void reset() { m_painted = false; }
    bool painted() const { return m_painted; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType()) {
            auto *widget = static_cast<QWidget *>(watched);
            if (widget == m_root || m_root->isAncestorOf(widget))
                m_painted = true;
        }
        return false;
    }

private:
    QWidget *m_root;
    bool m_painted = false;
};

// Runs the event loop until `done`, then what is already queued behind it
// (the rest of the same repaint), then a round trip to the X server.
bool waitUntil(const std::function<bool()> &done, int timeoutMs = 60000)
{
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > timeoutMs)
            return false;
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
    QApplication::processEvents();
    XRoundTrip::roundTrip();
    return true;
}

int run(const QString &db, const QString &word, int rounds, int rowChanges, bool firstOnly)
{
    QTextStream out(stdout);
    const QString loadBefore = loadAverage();
    if (!XRoundTrip::open())
        throw OpacError(QStringLiteral("no X display with the XTest extension (run bench/window.sh)"));
    QTemporaryDir dir;
    const QString odbc = dir.filePath(QStringLiteral("odbc"));
    const bool postgres = isPostgres(db);
    const QStringList pg = db.split(QLatin1Char('/'));
    QProcess::execute(QStringLiteral(OPAC_SOURCE_DIR "/scripts/odbc-env.sh"),
                      postgres ? QStringList{odbc, QStringLiteral("--postgres"), QStringLiteral("LibODBC"),
                                             QStringLiteral("127.0.0.1"), pg.at(0), pg.at(1)}
                               : QStringList{odbc, QStringLiteral("--sqlite"), QStringLiteral("LibODBC"), db});
    qputenv("ODBCSYSINI", odbc.toLocal8Bit());
    qputenv("ODBCINI", (odbc + QStringLiteral("/odbc.ini")).toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("config")).toLocal8Bit());

    // As the station starts: its fonts and texts, the connection (the data
    // module's, without the splash), then the kiosk window full-screen on the
    // platform's own services.
    StartUp::setUpApplication();
    // A box would wait for a click; the bench notes it instead.
    Messages::Recorder messages;
    const NativePlatform platform;
    LibConnection connection;
    ConnectionParams params;
    if (postgres)
        params.lines = {ConnectionParams::kUserLine + QStringLiteral("postgres")};
    connection.open(params);
    TTovanelMain window(&connection, platform.services(), {}, &messages);
    window.show();
    if (!waitUntil([&] { return window.windowHandle() && window.windowHandle()->isExposed(); }))
        throw OpacError(QStringLiteral("the kiosk window was not shown"));
    window.lbBeginClick();
    window.activateWindow();
    waitUntil([&] { return window.isActiveWindow(); }, 5000);
    const QString mediaPrefix = QStringLiteral("介质:");
    const QString media = word.startsWith(mediaPrefix) ? word.mid(mediaPrefix.size()) : QString();
    if (!media.isEmpty()) {
        const int at = window.cbJieZhi->findText(media, Qt::MatchEndsWith);
        if (at < 0)
            throw OpacError(QStringLiteral("no media type %1").arg(media));
        window.cbJieZhi->setCurrentIndex(at);
    }
    window.edName->setText(media.isEmpty() ? word : QString());
    window.edName->setFocus();

    SearchResultModel *result = window.qrMain;
    QTableView *grid = window.dbgList;
    // The walk in the first screen's blocks, for the figures before.
    if (qEnvironmentVariableIsSet("OPAC_BENCH_WALK_BLOCK"))
        result->setWalkBlockRows(qEnvironmentVariableIntValue("OPAC_BENCH_WALK_BLOCK"));
    PaintWatch gridPaint(grid->viewport());
    PaintWatch detailPaint(window.tabDetail);
    SearchCriteria criteria;
    if (media.isEmpty())
        criteria.title = word;
    else
        criteria.mediaLine = window.cbJieZhi->currentText();
    const QByteArray statement =
        QueryBuilder(criteria, connection.dialect()).statementLines().join(QLatin1Char('\n')).toUtf8();
    std::unique_ptr<Anchor> anchor;
#ifdef OPAC_BENCH_LIBPQ
    if (postgres)
        anchor = std::make_unique<LibpqAnchor>(db);
#endif
    if (!postgres)
        anchor = std::make_unique<SqliteAnchor>(db);
    if (!anchor)
        throw OpacError(QStringLiteral("built without libpq (libpq-dev)"));

    // F5 from the criteria page, as a reader searches; true when the grid
    // has painted the result.
    auto search = [&] {
        window.pagFind->setCurrentWidget(window.tabFind);
        window.edName->setFocus();
        QApplication::processEvents();
        XRoundTrip::roundTrip();
        gridPaint.reset();
        XRoundTrip::strike(XRoundTrip::Key::F5);
        return waitUntil([&] { return gridPaint.painted() && window.pagFind->currentWidget() == window.tabList; });
    };
    // Ctrl+End in the grid: the rest read, the last row painted.
    auto walk = [&] {
        grid->setFocus();
        QApplication::processEvents();
        gridPaint.reset();
        XRoundTrip::strike(XRoundTrip::Key::End, true);
        return waitUntil([&] {
            return result->allRead() && !result->isWalking() && gridPaint.painted()
                   && grid->currentIndex().row() == result->rowCount() - 1;
        });
    };

    // A warm-up, so every figure below runs on a warm cache.
    search();
    if (!firstOnly)
        walk();
    int directRows = 0;
    anchor->run(statement, &directRows);

    QList<double> first, firstCpu, all, directFirst, directAll, firstRatio, margin, allRatio, change, changeCpu;
    int rows = 0;
    QElapsedTimer t;
    for (int round = 0; round < rounds; ++round) {
        // Station and anchor one after the other within a round, so a load
        // that comes and goes on the machine falls on both alike.
        t.restart();
        double cpu = threadCpuMs();
        if (!search())
            throw OpacError(QStringLiteral("the result was not painted"));
        const double f = ms(t);
        rows = result->rowCount();
        firstCpu << threadCpuMs() - cpu;
        const double df = anchor->run(statement, &directRows).first;
        first << f;
        directFirst << df;
        firstRatio << f / df;
        margin << f / (1.3 * df + 15);
        if (firstOnly)
            continue;
        t.restart();
        if (!walk())
            throw OpacError(QStringLiteral("the last row was not painted"));
        const double a = f + ms(t);
        rows = result->rowCount();
        const double da = anchor->run(statement, &directRows).second;
        all << a;
        directAll << da;
        allRatio << a / da;

        // The row change with the record page showing: the record and its
        // copies read again, and what changed painted.
        const int changes = qMin(rowChanges, rows - 1);
        if (changes > 0) {
            detailPaint.reset();
            XRoundTrip::strike(XRoundTrip::Key::F4);
            waitUntil([&] { return detailPaint.painted(); });
            QList<double> times, cpus;
            for (int row = 1; row <= changes; ++row) {
                detailPaint.reset();
                t.restart();
                cpu = threadCpuMs();
                grid->setCurrentIndex(result->index(row, grid->currentIndex().column()));
                waitUntil([&] { return detailPaint.painted(); }, 5000);
                times << ms(t);
                cpus << threadCpuMs() - cpu;
            }
            change << median(times);
            changeCpu << median(cpus);
        }
    }

    const QString a = anchor->name();
    out << "window " << window.width() << "x" << window.height() << ", rows " << rows << " (" << a << " " << directRows
        << "), " << rounds << " rounds, medians; load average before " << loadBefore << "\n";
    out << QStringLiteral("first screen (F5 to pixels on the X server): station %1 ms (UI thread CPU %2 ms), %3 first "
                          "%4 rows %5 ms; ratio %6, per-round margin against 1.3 x %3 + 15 ms: %7 (goal <= 1)\n")
               .arg(median(first), 0, 'f', 1)
               .arg(median(firstCpu), 0, 'f', 1)
               .arg(a)
               .arg(kFirstScreenRows)
               .arg(median(directFirst), 0, 'f', 2)
               .arg(median(firstRatio), 0, 'f', 2)
               .arg(median(margin), 0, 'f', 2);
    if (!all.isEmpty())
        out << QStringLiteral("all rows (F5, then Ctrl+End to the last row painted): station %1 ms, %2 %3 ms; per-round "
                              "ratio %4 (goal <= 2)\n")
                   .arg(median(all), 0, 'f', 1)
                   .arg(a)
                   .arg(median(directAll), 0, 'f', 1)
                   .arg(median(allRatio), 0, 'f', 2);
    if (!change.isEmpty()) {
        out << QStringLiteral("row change, record page showing (to pixels on the X server): %1 ms (UI thread CPU %2 ms), "
                              "median of %3 changes a round (goal < 5 ms)\n")
                   .arg(median(change), 0, 'f', 2)
                   .arg(median(changeCpu), 0, 'f', 2)
                   .arg(qMin(rowChanges, rows - 1));
    }
    if (!all.isEmpty()) {
        // The last result is still held, walked to its end, as the station
        // holds it; the bench's own part beside the station's is the anchor.
        out << "resident memory with the last result walked to its end: "
            << QString::number(procStatus("VmRSS:").section(QLatin1Char(' '), 0, 0).toDouble() / 1024, 'f', 1) << " MB\n";
    }
    out << "load average after " << loadAverage() << "\n";
    out.flush();
    XRoundTrip::close();
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3) {
        std::fprintf(stderr, "usage: bench_window DB WORD [ROUNDS [ROW_CHANGES [first]]]\n");
        return 2;
    }
    try {
        return run(args.at(1), args.at(2), args.size() > 3 ? args.at(3).toInt() : 5,
                   args.size() > 4 ? args.at(4).toInt() : 100, args.size() > 5 && args.at(5) == QLatin1String("first"));
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}
