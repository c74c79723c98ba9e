#pragma once

class QObject;
class QWidget;

namespace StartUp {
// Opens the connection (showing the splash meanwhile) and makes the window the
// program runs: the kiosk window when the connection is open, the connection
// dialog otherwise. `owner` receives the data module.
QWidget *createMainWindow(QObject *owner);
} // namespace StartUp
