#pragma once

namespace Messages {
class Recorder;
}
class QObject;
class QString;
class QWidget;
class TdbToolsMain;
struct PlatformServices;

namespace StartUp {
// The application object's process-wide set-up: its name, the fonts the
// windows ask for, and Qt's own texts in Chinese. Call once, right after the
// QApplication is made.
void setUpApplication();

// Opens the connection (showing the splash meanwhile) and makes the window the
// program runs: the kiosk window when the connection is open, the connection
// dialog otherwise. `owner` receives the data module; the kiosk window is
// handed `platform`, which must outlive it. With `messages` the window's boxes
// are noted there instead of shown.
QWidget *createMainWindow(QObject *owner, const PlatformServices &platform, Messages::Recorder *messages = nullptr);

// Opens the stored connection again into a data module owned by `owner`,
// without logging a failure, and returns the module; on failure returns null
// and sets the reason.
TdbToolsMain *connectAgain(QObject *owner, QString *reason);

// Starts the station, runs it until its window closes, and returns the
// program's exit status (ExitStatus.h). `messages` as for createMainWindow.
int run(Messages::Recorder *messages = nullptr);
} // namespace StartUp
