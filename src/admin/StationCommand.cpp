#include "StationCommand.h"

#include "platform/NamedMutex.h"

QString StationCommand::state()
{
    return NamedMutex::exists(NamedMutex::kStationMutexName) ? QStringLiteral("running") : QStringLiteral("not running");
}

int StationCommand::run(const QStringList &args, Io io)
{
    if (!args.isEmpty())
        return usage(io);
    const QString now = state();
    io.out << now << Qt::endl;
    // "Not running" is an answer, not a failure: scripts test the status.
    return now == QLatin1String("running") ? Success : Failure;
}
