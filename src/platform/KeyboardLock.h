#pragma once

#include <QStringList>

// The desktop-wide lock on the key combinations that switch or close programs
// or open the start menu (KeyLockRule says which). While it is engaged no
// program on the desktop sees them; the station's own window still runs its
// window-level key rules on those that reach it.
namespace KeyboardLock {

// Engages the lock unless it is engaged already.
void engage();
// Lifts it; nothing stays blocked afterwards.
void release();
bool isEngaged();

// Combinations another program already holds, so the lock could not take
// them ("Alt+Tab", "Ctrl+Escape", ...). The rest is locked all the same;
// empty where the platform cannot refuse.
QStringList heldElsewhere();

} // namespace KeyboardLock
