#include "platform/KeyboardLock.h"

namespace {

// Where there is no desktop-wide lock (Wayland, the offscreen platform): a
// Wayland station runs under a kiosk compositor that offers no way to switch
// programs. Nothing can refuse it, so nothing is asked for again.
class KeyboardLockNull : public KeyboardLock
{
public:
    void engage() override { m_engaged = true; }
    void release() override { m_engaged = false; }
    bool isEngaged() const override { return m_engaged; }

private:
    bool m_engaged = false;
};

} // namespace

std::unique_ptr<KeyboardLock> makePlatformKeyboardLock()
{
    return std::make_unique<KeyboardLockNull>();
}
