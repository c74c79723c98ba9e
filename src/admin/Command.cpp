/*
 * Dispatches opac-admin's arguments and gives commands shared error output. The first argument
 * picks a command by its name, and that command runs on the remaining arguments. Anything else
 * prints every command's synopsis.
 */
#include "Command.h"

int Command::usage(Io io) const
{
    io.err << "usage: opac-admin " << synopsis() << Qt::endl;
    return Usage;
}

// The message is prefixed with the command's name, e.g. "opac-admin <name>: <message>".
int Command::fail(Io io, const QString &message) const
{
    io.err << "opac-admin " << name() << ": " << message << Qt::endl;
    return Failure;
}

int runAdmin(const QStringList &args, QTextStream &out, QTextStream &err, QTextStream *in)
{
    const auto commands = allCommands();
    if (!args.isEmpty()) {
        for (const auto &command : commands) {
            if (command->name() == args.first())
                return command->run(args.mid(1), Command::Io{out, err, in});
        }
    }
    // Asked for, the list goes to stdout and is no error.
    const bool help = args == QStringList{QStringLiteral("--help")} || args == QStringList{QStringLiteral("-h")};
    QTextStream &stream = help ? out : err;
    stream << "usage:" << Qt::endl;
    for (const auto &command : commands)
        stream << "  opac-admin " << command->synopsis() << Qt::endl;
    // Any other case, such as no arguments, an unknown name, or help with extra arguments, leaves
    // the list on stderr and returns Usage (2).
    if (!help)
        return Command::Usage;
    stream << "Exit status 0 on success, 1 on a failure, 2 on a usage error. See opac-admin(1)." << Qt::endl;
    return Command::Success;
}
