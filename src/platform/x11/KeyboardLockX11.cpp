#include "platform/KeyLockRule.h"
#include "platform/KeyboardLock.h"

#include <QAbstractNativeEventFilter>
#include <QGuiApplication>
#include <QWindow>

// The X headers stay in this file: their macros (None, Bool, Status, ...)
// clash with Qt's names.
#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <vector>

// Passive grabs on every root window. The X server then hands the locked
// combinations to the station alone, whoever has the focus.
namespace KeyboardLock {

namespace {

// The press that sets a grab off is reported on the root window, which is no
// window of the toolkit, so it would go nowhere. While the station's own
// window has the focus it is handed to that window instead, so the window's
// key rules still see it (Alt+F4 warns; the others are discarded before any
// field gets them) exactly as without the lock. While another program has the
// focus, nobody sees it.
class GrabbedKeyRouter : public QAbstractNativeEventFilter
{
public:
    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) override
    {
        if (eventType != "xcb_generic_event_t")
            return false;
        auto *event = static_cast<xcb_generic_event_t *>(message);
        const uint8_t kind = event->response_type & 0x7f;
        if (kind != XCB_KEY_PRESS && kind != XCB_KEY_RELEASE)
            return false;
        auto *key = reinterpret_cast<xcb_key_press_event_t *>(event);
        if (key->event != key->root)
            return false;
        QWindow *focus = QGuiApplication::focusWindow();
        if (!focus)
            return true;
        const QPoint local = focus->mapFromGlobal(QPoint(key->root_x, key->root_y));
        key->event = static_cast<xcb_window_t>(focus->winId());
        key->child = 0;
        key->event_x = static_cast<int16_t>(local.x());
        key->event_y = static_cast<int16_t>(local.y());
        return false;
    }
};

GrabbedKeyRouter router;

struct LockedKey
{
    KeySym keysym;
    quint32 virtualKey;
    const char *name;
};

const LockedKey kLockedKeys[] = {
    {XK_Tab, KeyLockRule::Key::Tab, "Tab"},
    {XK_F4, KeyLockRule::Key::F4, "F4"},
    {XK_Escape, KeyLockRule::Key::Escape, "Escape"},
    {XK_Super_L, KeyLockRule::Key::LeftWindows, "Super_L"},
    {XK_Super_R, KeyLockRule::Key::RightWindows, "Super_R"},
};

struct Grab
{
    xcb_window_t root;
    xcb_keycode_t keycode;
    uint16_t modifiers;
};

bool engaged = false;
std::vector<Grab> held;
QStringList refused;

xcb_connection_t *connection()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    auto *x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

Display *display()
{
    auto *x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->display() : nullptr;
}

// The modifier bit a key sets (Num Lock and Alt are not fixed to one).
uint16_t modifierOf(Display *dpy, KeySym keysym, uint16_t fallback)
{
    const KeyCode code = XKeysymToKeycode(dpy, keysym);
    XModifierKeymap *map = XGetModifierMapping(dpy);
    if (!code || !map)
        return fallback;
    uint16_t mask = 0;
    for (int modifier = 0; modifier < 8 && !mask; ++modifier) {
        for (int i = 0; i < map->max_keypermod; ++i) {
            if (map->modifiermap[modifier * map->max_keypermod + i] == code)
                mask = uint16_t(1u << modifier);
        }
    }
    XFreeModifiermap(map);
    return mask ? mask : fallback;
}

QString describe(const LockedKey &key, uint16_t modifiers, uint16_t altMask)
{
    if (modifiers == XCB_MOD_MASK_ANY)
        return QLatin1String(key.name);
    QString text;
    if (modifiers & XCB_MOD_MASK_CONTROL)
        text += QLatin1String("Ctrl+");
    if (modifiers & XCB_MOD_MASK_SHIFT)
        text += QLatin1String("Shift+");
    if (modifiers & altMask)
        text += QLatin1String("Alt+");
    return text + QLatin1String(key.name);
}

} // namespace

void engage()
{
    if (engaged)
        return;
    engaged = true;
    refused.clear();
    xcb_connection_t *conn = connection();
    Display *dpy = display();
    if (!conn || !dpy)
        return;

    qApp->installNativeEventFilter(&router);
    const uint16_t alt = modifierOf(dpy, XK_Alt_L, XCB_MOD_MASK_1);
    const uint16_t numLock = modifierOf(dpy, XK_Num_Lock, XCB_MOD_MASK_2);
    // A grab matches its modifiers exactly, so each combination is grabbed
    // with and without Num Lock and Caps Lock.
    const uint16_t lockVariants[] = {0, XCB_MOD_MASK_LOCK, numLock, uint16_t(XCB_MOD_MASK_LOCK | numLock)};

    struct Request
    {
        Grab grab;
        xcb_void_cookie_t cookie;
        QString name;
    };
    std::vector<Request> requests;
    auto request = [&](xcb_window_t root, xcb_keycode_t keycode, uint16_t modifiers, const QString &name) {
        const auto cookie = xcb_grab_key_checked(conn, 1, root, modifiers, keycode, XCB_GRAB_MODE_ASYNC,
                                                 XCB_GRAB_MODE_ASYNC);
        requests.push_back({{root, keycode, modifiers}, cookie, name});
    };

    for (auto roots = xcb_setup_roots_iterator(xcb_get_setup(conn)); roots.rem; xcb_screen_next(&roots)) {
        const xcb_window_t root = roots.data->root;
        for (const LockedKey &key : kLockedKeys) {
            const auto keycode = static_cast<xcb_keycode_t>(XKeysymToKeycode(dpy, key.keysym));
            if (!keycode)
                continue;
            // The rule decides; Shift plays no part in it, but Alt+Shift+Tab
            // switches programs too.
            std::vector<uint16_t> swallowing;
            for (int combo = 0; combo < 8; ++combo) {
                const bool withAlt = combo & 1, withCtrl = combo & 2, withShift = combo & 4;
                if (KeyLockRule::decide(0, KeyLockRule::Message::KeyDown, key.virtualKey, withAlt, withCtrl)
                    == KeyLockRule::Verdict::Swallow)
                    swallowing.push_back(uint16_t((withAlt ? alt : 0) | (withCtrl ? XCB_MOD_MASK_CONTROL : 0)
                                                      | (withShift ? XCB_MOD_MASK_SHIFT : 0)));
            }
            if (swallowing.size() == 8) {
                // Locked whatever else is held: the Windows keys alone and in
                // every combination.
                request(root, keycode, XCB_MOD_MASK_ANY, describe(key, XCB_MOD_MASK_ANY, alt));
                continue;
            }
            for (uint16_t modifiers : swallowing) {
                for (uint16_t lock : lockVariants)
                    request(root, keycode, modifiers | lock, describe(key, modifiers, alt));
            }
        }
    }

    // A combination another client holds already (a window manager's own
    // Alt+Tab) is refused with BadAccess. The rest still holds; the refused
    // ones are noted for whoever sets up the station.
    for (Request &r : requests) {
        if (xcb_generic_error_t *error = xcb_request_check(conn, r.cookie)) {
            free(error);
            if (!refused.contains(r.name))
                refused.append(r.name);
        } else {
            held.push_back(r.grab);
        }
    }
}

void release()
{
    if (!engaged)
        return;
    engaged = false;
    if (xcb_connection_t *conn = connection()) {
        qApp->removeNativeEventFilter(&router);
        for (const Grab &grab : held)
            xcb_ungrab_key(conn, grab.keycode, grab.root, grab.modifiers);
        xcb_flush(conn);
    }
    held.clear();
}

bool isEngaged()
{
    return engaged;
}

QStringList heldElsewhere()
{
    return refused;
}

} // namespace KeyboardLock
