#include "Fcitx5InputMethods.h"
#include "IBusInputMethods.h"
#include "data/StationLog.h"
#include "platform/null/NullInputMethods.h"

#include <QGuiApplication>

namespace {

// Qt hands key strokes to a framework only when QT_IM_MODULE names it; without
// that the list and the switching still work, but no Chinese reaches a field.
void warnUnlessQtUses(const QString &framework, QStringList modules)
{
    const QString module = qEnvironmentVariable("QT_IM_MODULE");
    if (!modules.contains(module))
        qCWarning(lcStation, "%s runs, but QT_IM_MODULE is \"%s\", not %s: typing Chinese will not work",
                  qPrintable(framework), qPrintable(module), qPrintable(modules.constFirst()));
}

} // namespace

std::unique_ptr<InputMethods> makePlatformInputMethods()
{
    // Without a window system no input method can reach the station's fields,
    // and a test must not switch the input method of the desktop it runs on.
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("offscreen") || platform == QLatin1String("minimal"))
        return std::make_unique<NullInputMethods>();
    // The framework that runs, fcitx5 first: fcitx5 can also serve IBus's
    // clients, so an IBus name on the bus may well be fcitx5's.
    if (Fcitx5InputMethods::isRunning()) {
        warnUnlessQtUses(QStringLiteral("fcitx5"), {QStringLiteral("fcitx"), QStringLiteral("fcitx5")});
        return std::make_unique<Fcitx5InputMethods>();
    }
    if (auto ibus = IBusInputMethods::connect()) {
        warnUnlessQtUses(QStringLiteral("IBus"), {QStringLiteral("ibus")});
        return ibus;
    }
    return std::make_unique<NullInputMethods>();
}
