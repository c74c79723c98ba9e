#include "StartUp.h"
#include "data/unTools.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    ConnectStatus.clear();
    QApplication app(argc, argv);
    StartUp::setUpApplication();
    return StartUp::run();
}
