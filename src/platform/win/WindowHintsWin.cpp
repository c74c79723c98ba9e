#include "platform/ToolWindowStyle.h"
#include "platform/WindowHints.h"

#include <QGuiApplication>
#include <QWindow>

#include <windows.h>

namespace {

// The extended style WS_EX_TOOLWINDOW (ToolWindowStyle).
class WindowHintsWin : public WindowHints
{
public:
    void keepOutOfTaskbar(QWindow *window) override;
};

void WindowHintsWin::keepOutOfTaskbar(QWindow *window)
{
    // Offscreen there is no native window.
    if (!window || QGuiApplication::platformName() != u"windows")
        return;
    const auto hwnd = reinterpret_cast<HWND>(window->winId());
    const auto current = quint32(GetWindowLongPtrW(hwnd, GWL_EXSTYLE));
    const quint32 wanted = ToolWindowStyle::keptOutOfTaskbar(current);
    if (wanted == current)
        return;
    // The framework writes the extended style again only when the window's
    // flags change, which the kiosk window never does once made.
    SetWindowLongPtrW(hwnd, GWL_EXSTYLE, LONG_PTR(wanted));
    SetWindowPos(hwnd, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    // The task bar reads the style when a window is shown: a window shown
    // already loses its button only by being shown again.
    if (IsWindowVisible(hwnd)) {
        ShowWindow(hwnd, SW_HIDE);
        ShowWindow(hwnd, SW_SHOW);
    }
}

} // namespace

std::unique_ptr<WindowHints> makePlatformWindowHints()
{
    return std::make_unique<WindowHintsWin>();
}
