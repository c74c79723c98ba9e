#include "TdbToolsMain.h"

#include "RegistryStore.h"
#include "app/TFlashTools.h"
#include "unTools.h"

TFlashTools *FlashTools = nullptr;

TdbToolsMain::TdbToolsMain(QObject *parent)
    : QObject(parent)
{
    setObjectName(QStringLiteral("dbToolsMain"));
    try {
        LibDBBeforeConnect();
        LibDB.open(m_params);
    } catch (...) {
        // The destructor does not run for a module that failed to be made.
        FlashTools = nullptr;
        throw;
    }
    LibDBAfterConnect();
}

TdbToolsMain::~TdbToolsMain()
{
    FlashTools = nullptr;
}

void TdbToolsMain::LibDBBeforeConnect()
{
    // Read errors (a non-string value, stored digits with a non-digit) throw
    // here, before the splash exists, and count as a failed connect.
    m_params = ConnectionParams::load(RegistryStore(RegistryStore::Hive::LocalMachine));
    ConnectStatus = unTools::kConnectingText;
    m_splash = std::make_unique<TFlashTools>();
    FlashTools = m_splash.get();
    m_splash->showAndPaint();
}

void TdbToolsMain::LibDBAfterConnect()
{
    m_splash.reset();
    FlashTools = nullptr;
    ConnectStatus = unTools::kConnectedText;
}
