// Many stations searching one PostgreSQL server at once, each through the
// station's own result session, as a library with a room full of kiosks
// loads its server. See bench/README.md for the commands.
//
//   bench_stations run PORT/DATABASE PGDATA N ROUNDS TERM...
//       starts N stations, lets them search at the same moment, and prints,
//       per term, the median and 95th percentile time to the first screen,
//       and the server's CPU time over the run
//   bench_stations station PORT/DATABASE ROUNDS TERM...
//       one station: connects, says "ready", waits for a line on its input,
//       then searches every term ROUNDS times ("TERM MS" per search)
#include "BenchMeasures.h"
#include "data/LibConnection.h"
#include "data/OpacError.h"
#include "data/StreamConnection.h"
#include "search/QueryBuilder.h"
#include "search/SearchResultModel.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

using namespace BenchMeasures;

// CPU seconds of a PostgreSQL server: its postmaster and every process it
// started, those still running and those it has reaped.
double serverCpuSeconds(const QString &pgdata)
{
    QFile pidFile(pgdata + QStringLiteral("/postmaster.pid"));
    if (!pidFile.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray postmaster = pidFile.readLine().trimmed();
    const double tick = double(sysconf(_SC_CLK_TCK));
    double total = 0;
    for (const QString &entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(entry));
        if (!entry.at(0).isDigit() || !stat.open(QIODevice::ReadOnly))
            continue;
        const QByteArray text = stat.readAll();
        // The fields after the command name, which may hold blanks itself.
        const QList<QByteArray> f = text.mid(text.lastIndexOf(')') + 2).split(' ');
        if (f.size() < 15)
            continue;
        const bool isPostmaster = entry.toLatin1() == postmaster;
        if (!isPostmaster && f.at(1) != postmaster)
            continue;
        total += (f.at(11).toDouble() + f.at(12).toDouble()) / tick; // utime, stime
        if (isPostmaster)
            total += (f.at(13).toDouble() + f.at(14).toDouble()) / tick; // cutime, cstime
    }
    return total;
}

double percentile(std::vector<double> v, double p)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const size_t i = std::min(v.size() - 1, size_t(p * double(v.size() - 1) + 0.5));
    return v[i];
}

int station(int rounds, const QStringList &terms, int index)
{
    ConnectionParams params;
    params.alias = QStringLiteral("LibBench");
    params.lines = {ConnectionParams::kUserLine + QStringLiteral("postgres")};
    // The wait itself is measured, however long.
    params.queryTimeoutSeconds = 0;
    try {
        LibConnection connection;
        connection.open(params);
        StreamConnection session(connection);
        SearchResultModel result;
        std::vector<QStringList> statements;
        for (const QString &term : terms) {
            SearchCriteria criteria;
            criteria.title = term;
            statements.push_back(QueryBuilder(criteria, connection.dialect()).statementLines());
        }
        // The result session opens on the first search; open it before the start.
        result.open(session, {QStringLiteral("select 1 as bm_code")});
        std::cout << "ready" << std::endl;
        std::string line;
        std::getline(std::cin, line);
        for (int r = 0; r < rounds; ++r) {
            // Each station starts at another term, as readers do.
            for (int k = 0; k < terms.size(); ++k) {
                const int t = (k + index + r) % int(terms.size());
                QElapsedTimer timer;
                timer.start();
                result.open(session, statements[size_t(t)]);
                std::cout << terms.at(t).toStdString() << ' ' << double(timer.nsecsElapsed()) / 1e6 << std::endl;
            }
        }

    } catch (const OpacError &e) {
        std::cerr << "station: " << e.message().toStdString() << std::endl;
        return 1;
    }
    return 0;
}

int run(const QString &db, const QString &pgdata, int n, int rounds, const QStringList &terms)
{
    const QStringList pg = db.split(QLatin1Char('/'));
    QTemporaryDir dir;
    const QString odbc = dir.filePath(QStringLiteral("odbc"));
    QProcess::execute(QStringLiteral(OPAC_SOURCE_DIR "/scripts/odbc-env.sh"),
                      {odbc, QStringLiteral("--postgres"), QStringLiteral("LibBench"), QStringLiteral("127.0.0.1"), pg.at(0),
                       pg.at(1)});
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("ODBCSYSINI"), odbc);
    env.insert(QStringLiteral("ODBCINI"), odbc + QStringLiteral("/odbc.ini"));

    std::vector<std::unique_ptr<QProcess>> stations;
    for (int i = 0; i < n; ++i) {
        auto p = std::make_unique<QProcess>();
        p->setProcessEnvironment(env);
        p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p->start(QCoreApplication::applicationFilePath(),
                 QStringList{QStringLiteral("station"), db, QString::number(rounds), QString::number(i)} + terms);
        stations.push_back(std::move(p));
    }
    for (auto &p : stations) {
        while (!p->canReadLine() && p->state() != QProcess::NotRunning)
            p->waitForReadyRead(1000);
        if (p->readLine().trimmed() != "ready") {
            std::fprintf(stderr, "a station did not start\n");
            return 1;
        }
    }
    const double cpuBefore = serverCpuSeconds(pgdata);
    QElapsedTimer wall;
    wall.start();
    // Written at once: QProcess writes only while one waits on it.
    for (auto &p : stations) {
        p->write("go\n");
        p->waitForBytesWritten(-1);
    }
    QHash<QString, std::vector<double>> times;
    for (auto &p : stations) {
        p->waitForFinished(-1);
        for (const QByteArray &line : p->readAll().split('\n')) {
            const qsizetype blank = line.lastIndexOf(' ');
            if (blank > 0)
                times[QString::fromUtf8(line.left(blank))].push_back(line.mid(blank + 1).toDouble());
        }
    }
    const double seconds = double(wall.elapsed()) / 1000;
    const double cpu = serverCpuSeconds(pgdata) - cpuBefore;
    int searches = 0;
    for (const QString &term : terms) {
        const auto &v = times.value(term);
        searches += int(v.size());
        std::printf("%s\t%d stations\t%zu searches\tmedian %.0f ms\tp95 %.0f ms\tmax %.0f ms\n", qPrintable(term), n,
                    v.size(), percentile(v, 0.5), percentile(v, 0.95), percentile(v, 1.0));
    }
    std::printf("%d stations, %d searches in %.1f s: server CPU %.1f s (%.0f ms a search), load average %s\n", n, searches,
                seconds, cpu, searches ? cpu * 1000 / searches : 0.0, qPrintable(loadAverage()));
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    if (a.value(1) == QLatin1String("station") && a.size() >= 6)
        return station(a.at(3).toInt(), a.mid(5), a.at(4).toInt());
    if (a.value(1) == QLatin1String("run") && a.size() >= 7)
        return run(a.at(2), a.at(3), a.at(4).toInt(), a.at(5).toInt(), a.mid(6));
    std::fprintf(stderr, "usage: bench_stations run PORT/DATABASE PGDATA N ROUNDS TERM...\n");
    return 2;
}
