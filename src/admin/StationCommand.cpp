#include "StationCommand.h"

#include "platform/NamedMutex.h"

QString StationCommand::state()
{
    if (!NamedMutex::exists(NamedMutex::kStationMutexName))
        return QStringLiteral("not running");
    // It runs, but has no connection and no reader can search there yet.
    if (NamedMutex::exists(NamedMutex::kWaitingAtDialogName))
        return QStringLiteral("waiting at its connection dialog");
    return QStringLiteral("running");
}

int StationCommand::run(const QStringList &args, Io io)
{
    if (!args.isEmpty())
        return usage(io);
    const QString now = state();
    io.out << now << Qt::endl;
    // "Not running" is an answer, not a failure: scripts test the status.
    return now != QLatin1String("not running") ? Success : Failure;
}
