#include "StartUp.h"

#include "data/TDbPara.h"
#include "data/TdbToolsMain.h"
#include "data/unTools.h"
#include "kiosk/TTovanelMain.h"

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
