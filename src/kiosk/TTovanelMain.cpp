#include "TTovanelMain.h"

#include "app/Messages.h"
#include "data/unTools.h"
#include "platform/NamedMutex.h"

TTovanelMain::TTovanelMain(QWidget *parent)
    : QWidget(parent, Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("TovanelMain"));
    setWindowTitle(unTools::kAppTitle);
    resize(705, 529);
    // An error in the creation steps is reported and the window is still made,
    // with the remaining steps not done.
    runGuarded(this, [this] { FormCreate(); });
}

void TTovanelMain::FormCreate()
{
    unTools::ShortDateFormat = QStringLiteral("yyyy-MM-dd");
    NamedMutex::create(NamedMutex::kStationMutexName);
    ExitAllowed = false;
    IdleTicks = 0;
}
