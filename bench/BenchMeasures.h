#pragma once

// What every bench reads beside its own figures: elapsed time, the machine's
// load, this process's memory, medians, and which kind of catalogue it is given.

#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>
#include <QList>
#include <QString>

#include <algorithm>

namespace BenchMeasures {

inline double ms(const QElapsedTimer &t)
{
    return double(t.nsecsElapsed()) / 1e6;
}

// The load average over 1, 5 and 15 minutes, as /proc gives it.
inline QString loadAverage()
{
    QFile f(QStringLiteral("/proc/loadavg"));
    f.open(QIODevice::ReadOnly);
    return QString::fromLatin1(f.readAll()).section(QLatin1Char(' '), 0, 2);
}

// A line of /proc/self/status after its key ("VmRSS:"), e.g. "123456 kB".
inline QString procStatus(const char *key)
{
    QFile f(QStringLiteral("/proc/self/status"));
    f.open(QIODevice::ReadOnly);
    for (const QByteArray &line : f.readAll().split('\n')) {
        if (line.startsWith(key))
            return QString::fromLatin1(line.mid(qstrlen(key))).simplified();
    }
    return {};
}

inline double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    const qsizetype n = values.size();
    return n == 0 ? 0 : n % 2 ? values.at(n / 2) : (values.at(n / 2 - 1) + values.at(n / 2)) / 2;
}

// "PORT/DBNAME" names a PostgreSQL catalogue, a path a SQLite file.
inline bool isPostgres(const QString &db)
{
    return !db.contains(QLatin1Char('.')) && db.count(QLatin1Char('/')) == 1;
}

} // namespace BenchMeasures
