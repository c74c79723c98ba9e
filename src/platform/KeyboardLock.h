#pragma once

#include <QStringList>

#include <chrono>
#include <memory>

// The desktop-wide lock on the key combinations that switch or close programs
// or open the start menu (KeyLockRule says which). While it is engaged no
// program on the desktop sees them; the station's own window still runs its
// window-level key rules on those that reach it. One lock is made by
// start-up and handed to the kiosk window; it keeps its own state.
class KeyboardLock
{
public:
    virtual ~KeyboardLock() = default;

    // Engages the lock unless it is engaged already.
    virtual void engage() = 0;
    // Lifts it; nothing stays blocked afterwards.
    virtual void release() = 0;
    virtual bool isEngaged() const = 0;

    // Combinations another program already holds, so the lock could not take
    // them ("Alt+Tab", "Ctrl+Escape", ...). The rest is locked all the same;
    // empty where the platform cannot refuse. The station's log says which at
    // engage(), and again when one is won or given up.
    virtual QStringList heldElsewhere() const { return {}; }

    // A desktop often still holds its shortcuts when the station starts, and
    // lets go of them a moment later (its session settles, it loads its own
    // key settings anew). So the lock asks again for the combinations held
    // elsewhere, every `interval` for `period` after engage().
    struct Retry
    {
        std::chrono::milliseconds interval{std::chrono::seconds(3)};
        std::chrono::milliseconds period{std::chrono::minutes(3)};
    };
    // For the next engage(). Where nothing can refuse the lock, nothing is
    // asked for again.
    virtual void setRetry(Retry retry) { Q_UNUSED(retry); }
};

// The lock the build chose for this platform: key grabs on X11 (nothing on the
// offscreen and Wayland platforms), the low-level keyboard hook on Windows.
std::unique_ptr<KeyboardLock> makePlatformKeyboardLock();
