#include "platform/KeyLockRule.h"
#include "platform/KeyboardLock.h"

#include <windows.h>

namespace KeyboardLock {

namespace {

HHOOK KeyboardHook = nullptr;

// Called on the thread that installed it, from its message loop; it reads
// only the event and the Control key.
LRESULT CALLBACK KeyboardHookProc(int code, WPARAM message, LPARAM event)
{
    // The event record is only defined for an ordinary keyboard event.
    const auto *key = code == HC_ACTION ? reinterpret_cast<const KBDLLHOOKSTRUCT *>(event) : nullptr;
    const bool altDown = key && (key->flags & LLKHF_ALTDOWN) != 0;
    const bool ctrlDown = (GetKeyState(VK_CONTROL) & 0x8000) != 0;
    switch (KeyLockRule::decide(code, static_cast<quint32>(message), key ? key->vkCode : 0, altDown, ctrlDown)) {
    case KeyLockRule::Verdict::PassOn:
        return CallNextHookEx(nullptr, code, message, event);
    case KeyLockRule::Verdict::Swallow:
        return 1;
    case KeyLockRule::Verdict::Deliver:
        break;
    }
    return 0;
}

} // namespace

void engage()
{
    if (KeyboardHook)
        return;
    // Thread 0: the keyboard input of the whole desktop.
    KeyboardHook = SetWindowsHookExW(WH_KEYBOARD_LL, KeyboardHookProc, GetModuleHandleW(nullptr), 0);
}

void release()
{
    if (!KeyboardHook)
        return;
    UnhookWindowsHookEx(KeyboardHook);
    KeyboardHook = nullptr;
}

bool isEngaged()
{
    return KeyboardHook != nullptr;
}

QStringList heldElsewhere()
{
    // A low-level hook cannot be refused by another program.
    return {};
}

void setRetry(Retry)
{
    // Nothing here can be refused, so nothing is asked for again.
}

} // namespace KeyboardLock
