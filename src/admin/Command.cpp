#include "Command.h"

int Command::usage(Io io) const
{
    io.err << "usage: opac-admin " << synopsis() << Qt::endl;
    return Usage;
}

int Command::fail(Io io, const QString &message) const
{
    io.err << "opac-admin " << name() << ": " << message << Qt::endl;
    return Failure;
}

int runAdmin(const QStringList &args, QTextStream &out, QTextStream &err)
{
    const auto commands = allCommands();
    if (!args.isEmpty()) {
        for (const auto &command : commands) {
            if (command->name() == args.first())
                return command->run(args.mid(1), Command::Io{out, err});
        }
    }
    err << "usage:" << Qt::endl;
    for (const auto &command : commands)
        err << "  opac-admin " << command->synopsis() << Qt::endl;
    return Command::Usage;
}
