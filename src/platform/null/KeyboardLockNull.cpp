#include "platform/KeyboardLock.h"

// Where there is no desktop-wide lock (Wayland, the offscreen platform): a
// Wayland station runs under a kiosk compositor that offers no way to switch
// programs. The state is kept so the window's use of the lock can be checked.
namespace KeyboardLock {

namespace {
bool engaged = false;
} // namespace

void engage()
{
    engaged = true;
}

void release()
{
    engaged = false;
}

bool isEngaged()
{
    return engaged;
}

QStringList heldElsewhere()
{
    return {};
}

void setRetry(Retry)
{
    // Nothing here can be refused, so nothing is asked for again.
}

} // namespace KeyboardLock
