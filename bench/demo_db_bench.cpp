// Times the demo catalogue: composing the rows alone, then writing the SQLite
// file, then the SQLite file and the PostgreSQL script together.
//   bench_demo_db [N ...]      (default: 100000 1000000)
#include "data/OpacError.h"
#include "demo/DemoCatalogue.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextStream>

#include <ctime>

namespace {

// Counts the values it receives and keeps no rows, so the "rows only" step times composing the
// rows alone.
struct NullSink : DemoCatalogue::Sink
{
    qint64 values = 0;
    void row(DemoCatalogue::TableId, const QVariantList &row) override { values += row.size(); }
};

// Process CPU time from std::clock, in seconds; measure() subtracts two readings to get a step's
// CPU time.
double cpuSeconds()
{
    return double(std::clock()) / CLOCKS_PER_SEC;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QStringList sizes = app.arguments().mid(1);
    if (sizes.isEmpty())
        sizes = {QStringLiteral("100000"), QStringLiteral("1000000")};
    QTemporaryDir dir;
    out << "records\tstep\twall s\tcpu s\tsize MB" << Qt::endl;
    for (const QString &size : sizes) {
        // An argument that is not a number gives toInt() == 0 records.
        const DemoCatalogue catalogue(size.toInt());
        // Times work() by wall clock and by CPU, then sums the sizes of the given files. With no
        // files the size column reads 0. An example: 3,000,000 bytes is 2.86 MB, printed as "3".
        auto measure = [&](const char *step, auto &&work, const QStringList &files) {
            QElapsedTimer wall;
            const double cpu0 = cpuSeconds();
            wall.start();
            work();
            const double seconds = wall.elapsed() / 1000.0;
            const double cpu = cpuSeconds() - cpu0;
            qint64 bytes = 0;
            for (const QString &f : files)
                bytes += QFileInfo(f).size();
            out << size << '\t' << step << '\t' << QString::number(seconds, 'f', 1) << '\t' << QString::number(cpu, 'f', 1)
                << '\t' << QString::number(bytes / 1048576.0, 'f', 0) << Qt::endl;
        };
        const QString db = dir.filePath(QStringLiteral("demo.db"));
        const QString sql = dir.filePath(QStringLiteral("demo.sql"));
        try {
            measure("rows only",
                    [&] {
                        NullSink sink;
                        catalogue.generate(sink);
                    },
                    {});
            measure("sqlite", [&] { catalogue.write(db); }, {db});
            measure("sqlite+sql", [&] { catalogue.write(db, sql); }, {db, sql});
        } catch (const OpacError &e) {
            out << "failed: " << e.message() << Qt::endl;
            return 1;
        }
    }
    return 0;
}
