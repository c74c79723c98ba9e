// Time of building the pinyin table and of one selection (the picker runs one
// per key press). Prints the median and the fastest of many runs.
//   build/bin/bench_pinyin [RUNS]
#include "input/PinYinTable.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>

#include <algorithm>
#include <functional>
#include <vector>

namespace {

// Times each run alone, then sorts the nanosecond counts. The fastest is the first element and the
// median the one at size/2. For 1000 runs that is index 500, the upper of the two middle values.
void measure(QTextStream &out, const QString &what, int runs, const std::function<void()> &step)
{
    std::vector<qint64> ns;
    ns.reserve(size_t(runs));
    QElapsedTimer timer;
    for (int i = 0; i < runs; ++i) {
        timer.start();
        step();
        ns.push_back(timer.nsecsElapsed());
    }
    std::sort(ns.begin(), ns.end());
    out << what
        << QStringLiteral(": median %1 us, fastest %2 us (%3 runs)")
               .arg(double(ns[ns.size() / 2]) / 1000.0, 0, 'f', 1)
               .arg(double(ns.front()) / 1000.0, 0, 'f', 1)
               .arg(runs)
        << Qt::endl;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    // A missing argument gives 1000 runs, and a non-number or a value below 1 gives 1, so ns is
    // never empty.
    const int runs = argc > 1 ? std::max(1, QByteArray(argv[1]).toInt()) : 1000;
    QTextStream out(stdout);

    const QByteArray source = PinYin::sourceList();
    // The source bytes are read once, outside the timing; each run builds a table from them and
    // drops it.
    measure(out, QStringLiteral("PinYinTable (%1 records)").arg(7231), runs, [&source] { PinYinTable table(source); });
    const PinYinTable &table = PinYinTable::station();
    for (const char *typed : {"y", "a", "zhuang", "zhuangg"}) {
        // The hit count is taken once, untimed; the timed runs repeat the same select on the
        // shared table and discard its result.
        const qint32 hits = PinYin::selectedCount(table.select(typed));
        measure(out, QStringLiteral("PinYinTable::select(\"%1\") -> %2 records").arg(QLatin1String(typed)).arg(hits), runs,
                [&table, typed] { table.select(typed); });
    }
    return 0;
}
