#include "StartUp.h"

#include "QtChinese.h"
#include "TDbPara.h"
#include "TdbToolsMain.h"
#include "data/StationLog.h"
#include "data/unTools.h"
#include "kiosk/TTovanelMain.h"
#include "ui/ExitStatus.h"
#include "ui/Fonts.h"

#include <QApplication>

#include <memory>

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

QWidget *StartUp::createMainWindow(QObject *owner)
{
    try {
        new TdbToolsMain(owner);
        if (ConnectStatus == unTools::kConnectedText)
            return new TTovanelMain;
        return new TDbPara;
    } catch (...) {
        // A failed connect is not shown: the dialog that lets the parameters be
        // corrected says what to check.
    }
    return new TDbPara;
}

int StartUp::run()
{
    QObject dataModules;
    // Closing the window ends the loop; the window itself goes here, before
    // the data module it may still use.
    const std::unique_ptr<QWidget> window(createMainWindow(&dataModules));
    window->show();
    const int loopStatus = QApplication::exec();
    // Cancelled, closed or saved alike: the station never reached its search
    // screen, and the kiosk session should try again.
    const int status = qobject_cast<TDbPara *>(window.get()) ? ExitStatus::NoConnection : loopStatus;
    if (status != ExitStatus::OperatorExit)
        qCWarning(lcStation) << "station ending with status" << status;
    return status;
}
