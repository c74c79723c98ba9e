#include "ExitStatus.h"
#include "Fonts.h"
#include "StartUp.h"
#include "data/StationLog.h"
#include "data/unTools.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char *argv[])
{
    ConnectStatus.clear();
    StationLog::installMessagePattern();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("opac-kiosk"));
    QApplication::setApplicationVersion(QStringLiteral(OPAC_VERSION));
    QApplication::setApplicationDisplayName(unTools::kAppTitle);
    qCInfo(lcStation).noquote() << "station" << QApplication::applicationVersion() << "starting on"
                                << QApplication::platformName() << qgetenv("DISPLAY");
    Fonts::install();

    QObject dataModules;
    QWidget *window = StartUp::createMainWindow(&dataModules);
    window->show();
    const int rc = app.exec();
    delete window;
    if (rc != ExitStatus::OperatorExit)
        qCWarning(lcStation) << "station ending with status" << rc;
    return rc;
}
