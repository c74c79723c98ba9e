#pragma once

#include <QtGlobal>

// The extended window style that keeps the kiosk window out of the task bar
// and the task switcher, in the numbering of the window system it is for.
namespace ToolWindowStyle {

inline constexpr quint32 ToolWindow = 0x80; // WS_EX_TOOLWINDOW: no button, no Alt+Tab entry
inline constexpr quint32 AppWindow = 0x40000; // WS_EX_APPWINDOW: a button whatever else is set

// The style to give a window that has `current`. The framework's own bits
// (layering, top-most, ...) stay: the kiosk window is the framework's window
// itself, not a hidden owner of it, and loses its drawing without them.
constexpr quint32 keptOutOfTaskbar(quint32 current)
{
    return (current | ToolWindow) & ~AppWindow;
}

} // namespace ToolWindowStyle
