#include "KeyLockRule.h"

namespace KeyLockRule {

Verdict decide(int code, quint32 message, quint32 virtualKey, bool altDown, bool ctrlDown)
{
    if (code != 0)
        return Verdict::PassOn;
    if (message != Message::KeyDown && message != Message::KeyUp && message != Message::SysKeyDown
        && message != Message::SysKeyUp)
        return Verdict::Deliver;

    // Switching programs, closing one, the start menu: the ways a reader
    // could leave the station without an operator.
    const bool swallow = (virtualKey == Key::Tab && altDown) || (virtualKey == Key::F4 && altDown)
                         || (virtualKey == Key::Escape && (altDown || ctrlDown)) || virtualKey == Key::LeftWindows
                         || virtualKey == Key::RightWindows;
    return swallow ? Verdict::Swallow : Verdict::Deliver;
}

} // namespace KeyLockRule
