#include "PlatformServices.h"

#include "InputMethods.h"
#include "KeyboardLock.h"
#include "WindowHints.h"

NativePlatform::NativePlatform()
    : m_inputMethods(makePlatformInputMethods())
    , m_keyLock(makePlatformKeyboardLock())
    , m_windowHints(makePlatformWindowHints())
{
}

// The lock goes before the application object does: it gives back what it holds.
NativePlatform::~NativePlatform() = default;

PlatformServices NativePlatform::services() const
{
    return {*m_inputMethods, *m_keyLock, *m_windowHints};
}
