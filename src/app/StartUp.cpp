#include "StartUp.h"

#include "ConnectionRetry.h"
#include "QtChinese.h"
#include "TDbPara.h"
#include "TdbToolsMain.h"
#include "data/OpacError.h"
#include "data/RegistryStore.h"
#include "data/StationLog.h"
#include "kiosk/TTovanelMain.h"
#include "platform/NamedMutex.h"
#include "platform/PlatformServices.h"
#include "platform/ServiceWatchdog.h"
#include "ui/ExitStatus.h"
#include "ui/Fonts.h"

#include <QApplication>

#include <memory>

namespace {

StationSettings loadSettings()
{
    return StationSettings::load(RegistryStore(RegistryStore::Hive::LocalMachine),
                                 RegistryStore(RegistryStore::Hive::CurrentUser));
}

} // namespace

void StartUp::setUpApplication()
{
    // No display name: the platform would append it to every window's caption,
    // and each window and message box has a caption of its own.
    QApplication::setApplicationName(QStringLiteral("opac-kiosk"));
    qCInfo(lcStation).noquote() << "station" << QApplication::applicationVersion() << "starting on"
                                << QApplication::platformName() << qgetenv("DISPLAY");
    Fonts::install();
    QtChinese::install();
}

QWidget *StartUp::createMainWindow(QObject *owner, const PlatformServices &platform, Messages::Recorder *messages)
{
    try {
        // A module is made only with its connection open; a failed connect throws.
        auto *module = new TdbToolsMain(owner);
        return new TTovanelMain(&module->libDB(), platform, loadSettings(), messages);
    } catch (...) {
        // A failed connect is not shown: the dialog that lets the parameters be
        // corrected says what to check.
    }
    return new TDbPara(messages);
}

TdbToolsMain *StartUp::connectAgain(QObject *owner, QString *reason)
{
    try {
        return new TdbToolsMain(owner, TdbToolsMain::FailureLog::Quiet);
    } catch (const OpacError &e) {
        *reason = e.logText();
    } catch (...) {
        *reason = QStringLiteral("unknown error");
    }
    return nullptr;
}

int StartUp::run(Messages::Recorder *messages)
{
    // First of all, before anything that may fail on a stored value: the name
    // that tells the session and opac-admin a station runs here.
    const HeldName station(NamedMutex::kStationMutexName);
    if (!station.isHeld())
        qCWarning(lcStation) << "another station holds the single-instance name";
    ServiceWatchdog watchdog;
    watchdog.start();

    // The system's input methods, key lock and window hints, handed to the
    // kiosk window; they go after it.
    const NativePlatform platform;
    QObject dataModules;
    // Closing the window ends the loop; the window itself goes here, before
    // the data module it may still use.
    std::unique_ptr<QWidget> window(createMainWindow(&dataModules, platform.services(), messages));
    std::unique_ptr<HeldName> waiting;
    std::unique_ptr<ConnectionRetry> retry;
    TdbToolsMain *reopened = nullptr; // owned by dataModules
    if (qobject_cast<TDbPara *>(window.get())) {
        waiting = std::make_unique<HeldName>(NamedMutex::kWaitingAtDialogName);
        retry = std::make_unique<ConnectionRetry>([&dataModules, &reopened](QString *reason) {
            reopened = connectAgain(&dataModules, reason);
            return reopened != nullptr;
        });
        QObject::connect(retry.get(), &ConnectionRetry::connected, [&window, &waiting, &reopened, &platform, messages] {
            // The kiosk window shows before the dialog goes, so that the
            // program never has no window.
            std::unique_ptr<QWidget> kiosk(
                new TTovanelMain(&reopened->libDB(), platform.services(), loadSettings(), messages));
            kiosk->show();
            window.release()->deleteLater();
            window = std::move(kiosk);
            waiting.reset();
        });
    }
    window->show();
    const int loopStatus = QApplication::exec();
    // Cancelled, closed or saved alike: the station never reached its search
    // screen, and the kiosk session should try again.
    const int status = qobject_cast<TDbPara *>(window.get()) ? ExitStatus::NoConnection : loopStatus;
    if (status != ExitStatus::OperatorExit)
        qCWarning(lcStation) << "station ending with status" << status;
    return status;
}
