#pragma once

#include <QtGlobal>

// Which keyboard events the station's desktop-wide lock swallows, in the
// numbering of the platform the lock was first written for: the message of a
// low-level keyboard hook and its virtual-key code. Both the Windows hook and
// the X11 grabs ask this one rule, so the two cannot drift apart.
namespace KeyLockRule {

namespace Message {
inline constexpr quint32 KeyDown = 0x100;
inline constexpr quint32 KeyUp = 0x101;
inline constexpr quint32 SysKeyDown = 0x104;
inline constexpr quint32 SysKeyUp = 0x105;
} // namespace Message

namespace Key {
inline constexpr quint32 Tab = 0x09;
inline constexpr quint32 Escape = 0x1B;
inline constexpr quint32 LeftWindows = 0x5B;
inline constexpr quint32 RightWindows = 0x5C;
inline constexpr quint32 F4 = 0x73;
} // namespace Key

enum class Verdict {
    PassOn, // not ours to judge: hand it to the next hook in the chain
    Deliver, // let it reach its target; the later hooks do not see it
    Swallow, // nobody on the desktop sees it
};

// `code` is the hook code (0 for an ordinary keyboard event); `altDown` the
// event's own Alt flag, `ctrlDown` whether Control is held. Presses and
// releases are judged alike, so a combination never leaves half a key behind.
Verdict decide(int code, quint32 message, quint32 virtualKey, bool altDown, bool ctrlDown);

} // namespace KeyLockRule
