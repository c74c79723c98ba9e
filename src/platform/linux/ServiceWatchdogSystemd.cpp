#include "platform/ServiceWatchdog.h"

#include <systemd/sd-daemon.h>

std::chrono::microseconds ServiceWatchdog::timeout()
{
    // Only for the process WATCHDOG_PID names (the session passes it on to
    // the station); the variables stay for the station's own children to see
    // they are not meant.
    uint64_t usec = 0;
    if (sd_watchdog_enabled(0, &usec) <= 0)
        return {};
    return std::chrono::microseconds(usec);
}

void ServiceWatchdog::notifyAlive()
{
    sd_notify(0, "WATCHDOG=1");
}
