#include "ServerAdviceCommand.h"

#include "data/ConnectionParams.h"
#include "data/LibConnection.h"
#include "data/OpacError.h"
#include "search/ServerAdvice.h"

#include <QCommandLineParser>
#include <QSqlError>
#include <QSqlQuery>

namespace {

// Runs the statements in one transaction: PostgreSQL takes back a created
// extension, a changed column and a built index alike, so a statement the
// login may not run leaves nothing half done.
QString applyAll(const QSqlDatabase &constDb, const QStringList &statements)
{
    QSqlDatabase db = constDb;
    if (!db.transaction())
        return LibConnection::errorText(db.lastError());
    for (const QString &statement : statements) {
        QSqlQuery query(db);
        if (!query.exec(statement)) {
            const QString error = LibConnection::errorText(query.lastError());
            query.clear();
            db.rollback();
            return QStringLiteral("%1: %2").arg(statement, error);
        }
    }
    if (!db.commit()) {
        const QString error = LibConnection::errorText(db.lastError());
        db.rollback();
        return error;
    }
    return {};
}

} // namespace

int ServerAdviceCommand::run(const QStringList &args, Io io)
{
    QCommandLineParser parser;
    const QCommandLineOption dsn(QStringLiteral("dsn"), {}, QStringLiteral("NAME"));
    const QCommandLineOption user(QStringLiteral("user"), {}, QStringLiteral("USER"));
    const QCommandLineOption password(QStringLiteral("password"), {}, QStringLiteral("PASS"));
    const QCommandLineOption apply(QStringLiteral("apply"));
    parser.addOptions({dsn, user, password, apply});
    if (!parser.parse(QStringList{QStringLiteral("opac-admin")} + args) || !parser.positionalArguments().isEmpty()
        || parser.isSet(user) != parser.isSet(password)) {
        return usage(io);
    }
    try {
        // The station's own data source and login unless told otherwise: its
        // login reads the catalogue as the station does, and an owner's may
        // also change it.
        ConnectionParams params = ConnectionParams::load(RegistryStore(RegistryStore::Hive::LocalMachine));
        if (parser.isSet(dsn))
            params.alias = parser.value(dsn);
        if (parser.isSet(user)) {
            params.lines = {ConnectionParams::kUserLine + parser.value(user),
                            ConnectionParams::kPasswordLine + parser.value(password)};
        }
        // Building an index on a large catalogue takes minutes.
        params.queryTimeoutSeconds = 0;

        ServerAdvice advice;
        {
            LibConnection reader(QStringLiteral("LibDB-advice"));
            reader.open(params);
            advice = ServerAdvice::read(reader);
        }
        io.out << advice.script();
        if (!parser.isSet(apply))
            return Success;
        if (advice.statements().isEmpty()) {
            io.out << "-- nothing to apply" << Qt::endl;
            return Success;
        }
        LibConnection maintenance(QStringLiteral("LibDB-maintenance"));
        maintenance.open(params, LibConnection::Access::ReadWrite);
        const QString error = applyAll(maintenance.database(), advice.statements());
        if (!error.isEmpty()) {
            return fail(io, QStringLiteral("the server refused %1; nothing was changed. Apply the advice as the "
                                           "owner of the catalogue tables (--user).")
                                .arg(error));
        }
        io.out << "-- applied " << advice.statements().size() << " statements" << Qt::endl;
    } catch (const OpacError &e) {
        return fail(io, e.message());
    }
    return Success;
}
