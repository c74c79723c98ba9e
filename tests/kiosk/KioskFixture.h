#pragma once

#include "../platform/RecordingPlatform.h"
#include "TestMessages.h"
#include "input/ImeLineEdit.h"
#include "input/SoftKeyboardPanel.h"
#include "kiosk/TTovanelMain.h"

#include <QTest>

#include <memory>

// The platform of the windows whose test does not look at it: recording
// stand-ins, one set for the test program, never reset. A test that looks at
// what the window asked of the platform hands in its own RecordingPlatform.
inline PlatformServices unwatchedPlatform()
{
    static RecordingPlatform platform;
    return platform.services();
}

// A kiosk window on the offscreen platform with the given client size, shown
// as the station shows it (which opens the keyboard panel once), reading
// `catalogue` (none: every step that reads it reports so), on `platform`, with
// the settings of the registry as the test left it. Message boxes are
// recorded instead of shown.
inline std::unique_ptr<TTovanelMain> showKiosk(PlatformServices platform, LibConnection *catalogue,
                                               QSize client = QSize(800, 600))
{
    testMessages().setRecording(true);
    // The settings as start-up reads them, from the registry the test set up.
    auto window = std::make_unique<TTovanelMain>(catalogue, platform,
                                                 StationSettings::load(RegistryStore(RegistryStore::Hive::LocalMachine),
                                                                       RegistryStore(RegistryStore::Hive::CurrentUser)),
                                                 &testMessages());
    // The offscreen screen is 800 x 600; other sizes need a normal window.
    window->setWindowState(Qt::WindowNoState);
    window->resize(client);
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get()))
        return nullptr;
    return window;
}

inline std::unique_ptr<TTovanelMain> showKiosk(LibConnection *catalogue, QSize client = QSize(800, 600))
{
    return showKiosk(unwatchedPlatform(), catalogue, client);
}

inline std::unique_ptr<TTovanelMain> showKiosk(QSize client = QSize(800, 600))
{
    return showKiosk(nullptr, client);
}

// The search screen of an active kiosk window: focus changes and key strokes
// need an active window, as on the station.
inline std::unique_ptr<TTovanelMain> searchScreen(PlatformServices platform, LibConnection *catalogue = nullptr)
{
    auto w = showKiosk(platform, catalogue);
    if (!w)
        return nullptr;
    w->activateWindow();
    if (!QTest::qWaitForWindowActive(w.get()))
        return nullptr;
    w->lbBeginClick();
    return w;
}

inline std::unique_ptr<TTovanelMain> searchScreen(LibConnection *catalogue = nullptr)
{
    return searchScreen(unwatchedPlatform(), catalogue);
}
