#include "ServiceWatchdog.h"

ServiceWatchdog::ServiceWatchdog(QObject *parent)
    : QObject(parent)
{
    connect(&m_timer, &QTimer::timeout, this, &ServiceWatchdog::notifyAlive);
}

bool ServiceWatchdog::start()
{
    const auto limit = timeout();
    if (limit.count() <= 0)
        return false;
    // Half the limit, as systemd advises: one late tick is no hang.
    m_timer.start(std::chrono::duration_cast<std::chrono::milliseconds>(limit / 2));
    notifyAlive();
    return true;
}
