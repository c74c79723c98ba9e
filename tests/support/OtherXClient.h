#pragma once

// Another program on the same X display as the test: its own connection, its
// own window, a keyboard it strikes through the server. Include it after the
// Qt headers: Xlib's macros take names Qt uses, and are undone here.

#include <QList>
#include <QtGlobal>

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <xcb/xcb.h>

#undef Bool
#undef Button2
#undef FocusIn
#undef FocusOut
#undef KeyPress
#undef KeyRelease
#undef None
#undef Status

#include <cstdlib>
#include <cstring>

// In the server's default modifier map, as Xvfb starts with it.
constexpr uint16_t kAlt = XCB_MOD_MASK_1;
constexpr uint16_t kNumLock = XCB_MOD_MASK_2;
constexpr uint16_t kCtrl = XCB_MOD_MASK_CONTROL;
constexpr uint16_t kShift = XCB_MOD_MASK_SHIFT;
constexpr uint16_t kCapsLock = XCB_MOD_MASK_LOCK;
constexpr uint16_t kSuper = XCB_MOD_MASK_4;
constexpr uint16_t kAltGr = XCB_MOD_MASK_5;

// Another program on the same desktop: its own connection, its own window.
class OtherClient
{
public:
    OtherClient()
        : m_connection(xcb_connect(nullptr, nullptr))
        , m_display(XOpenDisplay(nullptr))
    {
        m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
    }
    ~OtherClient()
    {
        XCloseDisplay(m_display);
        xcb_disconnect(m_connection);
    }

    bool usable() const { return !xcb_connection_has_error(m_connection) && m_display; }

    xcb_keycode_t keycode(KeySym keysym) const { return xcb_keycode_t(XKeysymToKeycode(m_display, keysym)); }

    // True when the server lets this client grab the combination, that is,
    // nobody else holds it. A grab it gets is given back at once.
    bool canGrab(KeySym keysym, uint16_t modifiers)
    {
        const xcb_keycode_t code = keycode(keysym);
        const auto cookie = xcb_grab_key_checked(m_connection, 1, m_root, modifiers, code, XCB_GRAB_MODE_ASYNC,
                                                 XCB_GRAB_MODE_ASYNC);
        if (xcb_generic_error_t *error = xcb_request_check(m_connection, cookie)) {
            const int code = error->error_code;
            free(error);
            if (code != 10) // BadAccess: somebody holds it
                qWarning("grab failed with X error %d", code);
            return false;
        }
        xcb_ungrab_key(m_connection, code, m_root, modifiers);
        xcb_flush(m_connection);
        return true;
    }

    // Keeps a grab, as a window manager keeps its own switching keys.
    void hold(xcb_keycode_t code, uint16_t modifiers)
    {
        xcb_grab_key(m_connection, 1, m_root, modifiers, code, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
        roundTrip();
    }

    void letGo(xcb_keycode_t code, uint16_t modifiers)
    {
        xcb_ungrab_key(m_connection, code, m_root, modifiers);
        roundTrip();
    }

    // Sets (or with an empty value removes) a 32-bit property of the root window.
    void setRootProperty(const char *name, QList<uint32_t> value)
    {
        xcb_intern_atom_reply_t *atom =
            xcb_intern_atom_reply(m_connection, xcb_intern_atom(m_connection, 0, uint16_t(strlen(name)), name), nullptr);
        if (value.isEmpty())
            xcb_delete_property(m_connection, m_root, atom->atom);
        else
            xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, m_root, atom->atom, XCB_ATOM_INTEGER, 32,
                                uint32_t(value.size()), value.constData());
        free(atom);
        roundTrip();
    }

    // Puts a keysym on a key code nobody uses (the server's map is shared by
    // every client); 0 to take it off again. Returns the key code.
    xcb_keycode_t mapSpareKey(KeySym keysym)
    {
        int first = 0, last = 0;
        XDisplayKeycodes(m_display, &first, &last);
        int perCode = 0;
        KeySym *map = XGetKeyboardMapping(m_display, KeyCode(first), last - first + 1, &perCode);
        int spare = 0;
        for (int code = last; code >= first && !spare; --code) {
            bool empty = true;
            for (int i = 0; i < perCode; ++i)
                empty = empty && map[(code - first) * perCode + i] == NoSymbol;
            if (empty)
                spare = code;
        }
        XFree(map);
        if (spare) {
            KeySym symbol = keysym;
            XChangeKeyboardMapping(m_display, spare, 1, &symbol, 1);
            XSync(m_display, 0);
        }
        return xcb_keycode_t(spare);
    }

    void unmapKey(xcb_keycode_t code)
    {
        KeySym symbol = NoSymbol;
        XChangeKeyboardMapping(m_display, code, 1, &symbol, 1);
        XSync(m_display, 0);
    }

    // A small mapped window with the input focus, listening for keys.
    void takeFocus()
    {
        m_window = xcb_generate_id(m_connection);
        const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data;
        const uint32_t events = XCB_EVENT_MASK_KEY_PRESS | XCB_EVENT_MASK_KEY_RELEASE;
        xcb_create_window(m_connection, XCB_COPY_FROM_PARENT, m_window, screen->root, 0, 0, 100, 100, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, XCB_CW_EVENT_MASK, &events);
        xcb_map_window(m_connection, m_window);
        roundTrip();
        xcb_set_input_focus(m_connection, XCB_INPUT_FOCUS_POINTER_ROOT, m_window, XCB_CURRENT_TIME);
        roundTrip();
        pressed();
    }

    // Strikes the keys through the server as a physical keyboard would:
    // each pressed in order, then released in reverse.
    void strike(const QList<KeySym> &keysyms)
    {
        for (KeySym k : keysyms)
            XTestFakeKeyEvent(m_display, XKeysymToKeycode(m_display, k), 1, 0);
        for (auto k = keysyms.crbegin(); k != keysyms.crend(); ++k)
            XTestFakeKeyEvent(m_display, XKeysymToKeycode(m_display, *k), 0, 0);
        XSync(m_display, 0);
    }

    // Locks the modifiers in `mask` on and the others off, as Caps Lock is
    // locked: the state every later key carries until the next call.
    void lockModifiers(unsigned mask)
    {
        XkbLockModifiers(m_display, XkbUseCoreKbd, 0xff, mask);
        XSync(m_display, 0);
    }

    // The key codes pressed in this client's window since the last call. The
    // round trip makes every event the server sent before it arrive first.
    QList<xcb_keycode_t> pressed()
    {
        roundTrip();
        QList<xcb_keycode_t> codes;
        while (xcb_generic_event_t *event = xcb_poll_for_event(m_connection)) {
            if ((event->response_type & 0x7f) == XCB_KEY_PRESS)
                codes.append(reinterpret_cast<xcb_key_press_event_t *>(event)->detail);
            free(event);
        }
        return codes;
    }

private:
    void roundTrip() { free(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr)); }

    xcb_connection_t *m_connection;
    Display *m_display;
    xcb_window_t m_root = 0;
    xcb_window_t m_window = 0;
};
