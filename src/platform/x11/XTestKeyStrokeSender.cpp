#include "platform/x11/XTestKeyStrokeSender.h"

// The X headers stay in this file: their macros (None, Bool, Status, KeyPress,
// ...) clash with Qt's names.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace {

Display *display(void *handle)
{
    return static_cast<Display *>(handle);
}

} // namespace

std::unique_ptr<XTestKeyStrokeSender> XTestKeyStrokeSender::open()
{
    // DISPLAY, as the platform plugin reads it; the kiosk takes no -display argument.
    Display *dpy = XOpenDisplay(nullptr);
    if (!dpy)
        return nullptr;
    int eventBase = 0, errorBase = 0, major = 0, minor = 0;
    if (!XTestQueryExtension(dpy, &eventBase, &errorBase, &major, &minor)) {
        XCloseDisplay(dpy);
        return nullptr;
    }
    return std::unique_ptr<XTestKeyStrokeSender>(new XTestKeyStrokeSender(dpy));
}

XTestKeyStrokeSender::XTestKeyStrokeSender(void *display)
    : m_display(display)
{
}

XTestKeyStrokeSender::~XTestKeyStrokeSender()
{
    XCloseDisplay(display(m_display));
}

unsigned long XTestKeyStrokeSender::keysymFor(quint8 virtualKey)
{
    using namespace VirtualKey;
    if (virtualKey >= LetterA && virtualKey <= LetterA + 25)
        return XK_a + (virtualKey - LetterA);
    if (virtualKey >= Digit0 && virtualKey <= Digit0 + 9)
        return XK_0 + (virtualKey - Digit0);
    switch (virtualKey) {
    case Back:
        return XK_BackSpace;
    case Return:
        return XK_Return;
    case Space:
        return XK_space;
    case Add:
        return XK_KP_Add;
    case OemPlus:
        return XK_equal;
    case OemMinus:
        return XK_minus;
    default:
        return 0;
    }
}

void XTestKeyStrokeSender::send(quint8 virtualKey)
{
    Display *dpy = display(m_display);
    // Nobody reads this connection's events otherwise; a keyboard mapping
    // change (a layout switch) arrives here and must refresh Xlib's copy
    // before the keysym is looked up.
    while (XPending(dpy) > 0) {
        XEvent event;
        XNextEvent(dpy, &event);
        if (event.type == MappingNotify)
            XRefreshKeyboardMapping(&event.xmapping);
    }

    const unsigned long keysym = keysymFor(virtualKey);
    const KeyCode keycode = keysym ? XKeysymToKeycode(dpy, keysym) : 0;
    if (keycode == 0)
        return;
    XTestFakeKeyEvent(dpy, keycode, True, CurrentTime);
    XTestFakeKeyEvent(dpy, keycode, False, CurrentTime);
    XFlush(dpy);
}
