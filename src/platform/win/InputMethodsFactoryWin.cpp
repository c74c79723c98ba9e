#include "ImmInputMethods.h"
#include "platform/null/NullInputMethods.h"

#include <QGuiApplication>

std::unique_ptr<InputMethods> makePlatformInputMethods()
{
    // Offscreen no input method reaches the station's fields, and a test must
    // not switch the keyboard layout of the desktop it runs on.
    if (QGuiApplication::platformName() != QLatin1String("windows"))
        return std::make_unique<NullInputMethods>();
    return std::make_unique<ImmInputMethods>();
}
