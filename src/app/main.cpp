#include "StartUp.h"
#include "data/StationLog.h"
#include "data/unTools.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    ConnectStatus.clear();
    StationLog::installMessagePattern();
    QApplication app(argc, argv);
    QApplication::setApplicationVersion(QStringLiteral(OPAC_VERSION));
    StartUp::setUpApplication();
    return StartUp::run();
}
