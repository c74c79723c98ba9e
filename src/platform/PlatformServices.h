#pragma once

#include <memory>

class InputMethods;
class KeyboardLock;
class WindowHints;

// The platform's services the station's windows use, handed to them by whoever
// makes them: start-up hands in the build's own (NativePlatform), a test its
// recording stand-ins. The windows keep no platform state of their own, and
// none of it is process-wide.
struct PlatformServices
{
    InputMethods &inputMethods;
    KeyboardLock &keyLock;
    WindowHints &windowHints;
};

// The build's own services, each made once, living as long as the windows
// that use them. Made after the application object: which input methods and
// which key lock apply depends on the window system it runs on.
class NativePlatform
{
public:
    NativePlatform();
    ~NativePlatform();
    NativePlatform(const NativePlatform &) = delete;
    NativePlatform &operator=(const NativePlatform &) = delete;

    PlatformServices services() const;

private:
    std::unique_ptr<InputMethods> m_inputMethods;
    std::unique_ptr<KeyboardLock> m_keyLock;
    std::unique_ptr<WindowHints> m_windowHints;
};
