/*
 * Sets the log format before the application exists, then runs the station and returns its exit
 * status.
 */
#include "StartUp.h"
#include "data/StationLog.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    StationLog::installMessagePattern();
    QApplication app(argc, argv);
    QApplication::setApplicationVersion(QStringLiteral(OPAC_VERSION));
    StartUp::setUpApplication();
    return StartUp::run();
}
