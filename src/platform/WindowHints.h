#pragma once

class QWindow;

// Hints to the window manager about the kiosk window.
namespace WindowHints {

// Keeps the window out of task bars, pagers and task switchers. Works before
// the window is mapped (the hint goes with it) and after (the window manager
// is asked to change it). Does nothing where the platform has no such hint.
void keepOutOfTaskbar(QWindow *window);

} // namespace WindowHints
