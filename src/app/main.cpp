#include "Fonts.h"
#include "StartUp.h"
#include "data/unTools.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char *argv[])
{
    ConnectStatus.clear();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("opac-kiosk"));
    QApplication::setApplicationDisplayName(unTools::kAppTitle);
    Fonts::install();

    QObject dataModules;
    QWidget *window = StartUp::createMainWindow(&dataModules);
    window->show();
    const int rc = app.exec();
    delete window;
    return rc;
}
