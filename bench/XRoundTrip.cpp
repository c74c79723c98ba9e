/*
 * Holds one Xlib display in a file-level pointer that open() sets and close() clears; strike()
 * sends fake key events through XTest on that display, so open() must have returned true first.
 * roundTrip() uses a different connection, the application's own XCB one. Its reply comes back
 * only after the server has handled every earlier request on that connection.
 */
#include "XRoundTrip.h"

#include <QGuiApplication>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <xcb/xcb.h>

#include <cstdlib>

namespace {

Display *s_display = nullptr;

KeySym keysym(XRoundTrip::Key key)
{
    switch (key) {
    case XRoundTrip::Key::F4:
        return XK_F4;
    case XRoundTrip::Key::F5:
        return XK_F5;
    case XRoundTrip::Key::End:
        return XK_End;
    case XRoundTrip::Key::Escape:
        return XK_Escape;
    case XRoundTrip::Key::Down:
        return XK_Down;
    }
    // Reached only when key holds a value outside the five enumerators.
    return XK_VoidSymbol;
}

void fake(KeySym sym, bool press)
{
    XTestFakeKeyEvent(s_display, XKeysymToKeycode(s_display, sym), press ? True : False, CurrentTime);
}

} // namespace

bool XRoundTrip::open()
{
    s_display = XOpenDisplay(nullptr);
    int event = 0, error = 0, major = 0, minor = 0;
    if (s_display && XTestQueryExtension(s_display, &event, &error, &major, &minor))
        return true;
    // A display that opened but lacks XTest is closed again, so a failed open() leaves nothing
    // held.
    close();
    return false;
}

void XRoundTrip::close()
{
    if (s_display)
        XCloseDisplay(s_display);
    s_display = nullptr;
}

void XRoundTrip::strike(Key key, bool control)
{
    // Control goes down before the key and up after it, so the server sees Ctrl+key.
    if (control)
        fake(XK_Control_L, true);
    fake(keysym(key), true);
    fake(keysym(key), false);
    if (control)
        fake(XK_Control_L, false);
    XFlush(s_display);
}

void XRoundTrip::roundTrip()
{
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t *connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return;
    // The reply call blocks until the server answers, and the reply is malloc'd, hence std::free.
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
}
