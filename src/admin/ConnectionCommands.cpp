/*
 * Implements the connection and check admin commands against the machine-wide registry store.
 * connection show loads the stored ConnectionParams and prints them, marking the password only as
 * set or not set; connection set parses its options, takes the password from the command line or
 * from the first line of standard input, and saves the result. check loads the same parameters and
 * opens a LibConnection, then reports the dialect and write access. It then runs the key-lock
 * check and prints the station state even when the connection failed.
 */
#include "ConnectionCommands.h"

#include "KeyLockCheck.h"
#include "StationCommand.h"
#include "WriteAccessCheck.h"

#include "data/ConnectionParams.h"
#include "data/LibConnection.h"
#include "data/OpacError.h"

#include <QCommandLineParser>

int ConnectionCommand::run(const QStringList &args, Io io)
{
    RegistryStore machine(RegistryStore::Hive::LocalMachine);
    // Only the exact single word show matches; show with extra arguments falls through to the set
    // test and ends in usage.
    if (args == QStringList{QStringLiteral("show")}) {
        try {
            const ConnectionParams params = ConnectionParams::load(machine);
            io.out << "data source: " << params.alias << Qt::endl;
            io.out << "login: " << params.userName() << Qt::endl;
            // The password is never printed.
            io.out << "password: " << (params.password().isEmpty() ? "(not set)" : "(set)") << Qt::endl;
            io.out << "query time-out: "
                   << (params.queryTimeoutSeconds > 0 ? QStringLiteral("%1 s").arg(params.queryTimeoutSeconds)
                                                      : QStringLiteral("none"))
                   << Qt::endl;
        } catch (const OpacError &e) {
            return fail(io, e.message());
        }
        return Success;
    }
    // value(0) is an empty string when there are no arguments, so an empty argument list also ends
    // in usage.
    if (args.value(0) != QLatin1String("set"))
        return usage(io);

    QCommandLineParser parser;
    const QCommandLineOption dsn(QStringLiteral("dsn"), {}, QStringLiteral("NAME"));
    const QCommandLineOption user(QStringLiteral("user"), {}, QStringLiteral("USER"));
    const QCommandLineOption password(QStringLiteral("password"), {}, QStringLiteral("PASS"));
    // The password on the command line is seen by every account (ps, the
    // shell's history); from standard input it is not.
    const QCommandLineOption passwordStdin(QStringLiteral("password-stdin"));
    parser.addOptions({dsn, user, password, passwordStdin});
    // The parser expects a program name first, hence the prepended opac-admin, and mid(1) drops
    // the word set. Exactly one of --password and --password-stdin must be given: with both or
    // neither the two isSet values are equal, which gives usage.
    if (!parser.parse(QStringList{QStringLiteral("opac-admin")} + args.mid(1)) || !parser.positionalArguments().isEmpty()
        || !parser.isSet(dsn) || !parser.isSet(user) || parser.isSet(password) == parser.isSet(passwordStdin)) {
        return usage(io);
    }
    // Empty when --password is not set, and replaced below when the password is read from standard
    // input.
    QString secret = parser.value(password);
    if (parser.isSet(passwordStdin)) {
        if (!io.in)
            return fail(io, QStringLiteral("no standard input to read the password from"));
        // The first line, without its line end; an empty input is an empty password.
        secret = io.in->readLine();
    }
    const auto result = ConnectionParams::save(machine, parser.value(dsn), parser.value(user), secret);
    // Any outcome other than Saved is a failure, reported with the store's location and
    // result.error.
    if (result.outcome != ConnectionParams::SaveOutcome::Saved)
        return fail(io, QStringLiteral("cannot write the connection parameters in %1: %2")
                            .arg(machine.location(), result.error));
    io.out << "saved in " << machine.location() << Qt::endl;
    return Success;
}

int CheckCommand::run(const QStringList &args, Io io)
{
    if (!args.isEmpty())
        return usage(io);
    int result = Success;
    try {
        // A load or open error is an OpacError caught below; it is kept as the result, but not
        // returned until the remaining checks have run.
        const ConnectionParams params = ConnectionParams::load(RegistryStore(RegistryStore::Hive::LocalMachine));
        LibConnection connection;
        connection.open(params);
        io.out << "OK" << Qt::endl;
        io.out << "dialect: " << connection.dialect().name() << " (" << connection.dbmsName() << ")" << Qt::endl;
        reportWriteAccess(connection, io);
    } catch (const OpacError &e) {
        result = fail(io, e.message());
    }
    // Reported whatever the connection did: whoever sets up a kiosk wants
    // every fault at once.
    const int keys = checkKeyLock(io);
    // A running station is what the administrator checks against.
    io.out << "station: " << StationCommand::state() << Qt::endl;
    // A connection failure takes precedence; otherwise the key-lock result is the exit code.
    // Example: connection OK and console switching open gives Failure from checkKeyLock.
    return result != Success ? result : keys;
}
