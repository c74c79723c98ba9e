#pragma once

#include <memory>

class QWindow;

// Hints to the window manager about the kiosk window.
class WindowHints
{
public:
    virtual ~WindowHints() = default;

    // Keeps the window out of task bars, pagers and task switchers. Works
    // before the window is mapped (the hint goes with it) and after (the
    // window manager is asked to change it). Does nothing where the platform
    // has no such hint.
    virtual void keepOutOfTaskbar(QWindow *window) = 0;
};

// The hints the build chose for this platform.
std::unique_ptr<WindowHints> makePlatformWindowHints();
