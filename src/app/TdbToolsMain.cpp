/*
 * The constructor opens the data module's connection: it reads the parameters from the machine
 * hive, shows the splash, and opens LibDB, then logs the connection and drops the splash. A
 * failure in any of these steps is logged unless Quiet is passed, and rethrown, so a caller never
 * gets a half-made module.
 */
#include "TdbToolsMain.h"

#include "TFlashTools.h"
#include "data/OpacError.h"
#include "data/RegistryStore.h"
#include "data/StationLog.h"
#include "data/unTools.h"

TdbToolsMain::TdbToolsMain(QObject *parent, FailureLog failureLog)
    : QObject(parent)
{
    setObjectName(QStringLiteral("dbToolsMain"));
    try {
        LibDBBeforeConnect();
        LibDB.open(m_params);
    } catch (...) {
        // logConnectFailure rethrows the error in flight to name it, so it must run here, inside
        // the catch.
        if (failureLog == FailureLog::Logged)
            logConnectFailure();
        throw;
    }
    LibDBAfterConnect();
}

TdbToolsMain::~TdbToolsMain() = default;

void TdbToolsMain::LibDBBeforeConnect()
{
    // Read errors (a non-string value, stored digits with a non-digit) throw
    // here, before the splash exists, and count as a failed connect.
    m_params = ConnectionParams::load(RegistryStore(RegistryStore::Hive::LocalMachine));
    m_splash = std::make_unique<TFlashTools>(unTools::kConnectingText);
    m_splash->showAndPaint();
}

void TdbToolsMain::logConnectFailure() const
{
    QString reason = QStringLiteral("unknown error");
    try {
        throw;
    } catch (const OpacError &e) {
        reason = e.logText();
    } catch (...) {
    }
    qCWarning(lcStation).noquote() << QStringLiteral("cannot connect to data source \"%1\" as \"%2\": %3")
                                          .arg(StationLog::safeDataSource(m_params.alias), m_params.userName(), reason);
}

void TdbToolsMain::LibDBAfterConnect()
{
    qCInfo(lcStation).noquote() << QStringLiteral("connected to data source \"%1\" as \"%2\", dialect %3 (%4)")
                                       .arg(StationLog::safeDataSource(m_params.alias), m_params.userName(),
                                            LibDB.dialect().name(), LibDB.dbmsName());
    // The splash goes as soon as the connection is open; on a failure it goes with the members as
    // the constructor unwinds.
    m_splash.reset();
}
