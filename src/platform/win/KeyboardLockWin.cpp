#include "platform/KeyLockRule.h"
#include "platform/KeyboardLock.h"

#include <windows.h>

namespace {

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

// The low-level keyboard hook; a low-level hook cannot be refused by another
// program, so nothing is held elsewhere and nothing is asked for again.
class KeyboardLockWin : public KeyboardLock
{
public:
    ~KeyboardLockWin() override { release(); }

    void engage() override
    {
        if (m_hook)
            return;
        // Thread 0: the keyboard input of the whole desktop.
        m_hook = SetWindowsHookExW(WH_KEYBOARD_LL, KeyboardHookProc, GetModuleHandleW(nullptr), 0);
    }

    void release() override
    {
        if (!m_hook)
            return;
        UnhookWindowsHookEx(m_hook);
        m_hook = nullptr;
    }

    bool isEngaged() const override { return m_hook != nullptr; }

private:
    HHOOK m_hook = nullptr;
};

} // namespace

std::unique_ptr<KeyboardLock> makePlatformKeyboardLock()
{
    return std::make_unique<KeyboardLockWin>();
}
