#pragma once

#include <QObject>
#include <QTimer>

#include <chrono>

// Tells the service manager, from the event loop, that the station still
// answers. Under the kiosk session's unit (WatchdogSec=) a station whose event
// loop stops (a stopped process, a handler that never returns) falls silent
// and is killed and started again. Does nothing where no watchdog is asked for.
class ServiceWatchdog : public QObject
{
public:
    explicit ServiceWatchdog(QObject *parent = nullptr);

    // The time the service manager waits for a sign of life from this process;
    // zero when none waits for one.
    static std::chrono::microseconds timeout();
    // One sign of life.
    static void notifyAlive();

    // Starts the signs of life, twice per timeout, when a timeout is set.
    // Returns whether it did.
    bool start();

private:
    QTimer m_timer;
};
