#include "Fcitx5InputMethods.h"
#include "IBusInputMethods.h"
#include "platform/null/NullInputMethods.h"

#include <QGuiApplication>

std::unique_ptr<InputMethods> makePlatformInputMethods()
{
    // Without a window system no input method can reach the station's fields,
    // and a test must not switch the input method of the desktop it runs on.
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("offscreen") || platform == QLatin1String("minimal"))
        return std::make_unique<NullInputMethods>();
    // The framework that runs: fcitx5 first, as where both run fcitx5 is the
    // one the desktop set up.
    if (Fcitx5InputMethods::isRunning())
        return std::make_unique<Fcitx5InputMethods>();
    if (auto ibus = IBusInputMethods::connect())
        return ibus;
    return std::make_unique<NullInputMethods>();
}
