#include "KeyGrabs.h"

#include "platform/KeyLockRule.h"

// The X headers stay in this file: their macros (None, Bool, Status, ...)
// clash with Qt's names.
#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <xcb/xcb.h>

#include <cstdlib>

namespace {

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

// Every state of the eight modifier bits.
constexpr int kModifierStates = 256;

// The modifier bit a key sets, 0 when it sets none (Num Lock, Alt, AltGr and
// Super are not fixed to one bit).
uint16_t modifierOf(Display *dpy, KeySym keysym)
{
    const KeyCode code = XKeysymToKeycode(dpy, keysym);
    XModifierKeymap *map = XGetModifierMapping(dpy);
    if (!map)
        return 0;
    uint16_t mask = 0;
    for (int modifier = 0; code && modifier < 8 && !mask; ++modifier) {
        for (int i = 0; i < map->max_keypermod; ++i) {
            if (map->modifiermap[modifier * map->max_keypermod + i] == code)
                mask = uint16_t(1u << modifier);
        }
    }
    XFreeModifiermap(map);
    return mask;
}

} // namespace

KeyGrabs::KeyGrabs(Display *display, xcb_connection_t *connection)
    : m_display(display)
    , m_connection(connection)
{
}

KeyGrabs::~KeyGrabs()
{
    release();
}

void KeyGrabs::grab()
{
    release();
    m_grabs.clear();
    m_alt = modifierOf(m_display, XK_Alt_L);
    if (!m_alt)
        m_alt = XCB_MOD_MASK_1;
    m_numLock = modifierOf(m_display, XK_Num_Lock);
    m_altGr = modifierOf(m_display, XK_ISO_Level3_Shift);
    if (!m_altGr)
        m_altGr = modifierOf(m_display, XK_Mode_switch);
    m_super = modifierOf(m_display, XK_Super_L);

    for (auto roots = xcb_setup_roots_iterator(xcb_get_setup(m_connection)); roots.rem; xcb_screen_next(&roots)) {
        const xcb_window_t root = roots.data->root;
        for (const LockedKey &key : kLockedKeys) {
            const auto keycode = static_cast<uint8_t>(XKeysymToKeycode(m_display, key.keysym));
            if (!keycode)
                continue;
            std::vector<uint16_t> swallowing;
            for (int state = 0; state < kModifierStates; ++state) {
                const bool alt = state & m_alt, ctrl = state & XCB_MOD_MASK_CONTROL;
                if (KeyLockRule::decide(0, KeyLockRule::Message::KeyDown, key.virtualKey, alt, ctrl)
                    == KeyLockRule::Verdict::Swallow)
                    swallowing.push_back(uint16_t(state));
            }
            if (swallowing.size() == kModifierStates) {
                // The Windows keys alone and in every combination: one grab,
                // unless another client holds any state of the key (below).
                m_grabs.push_back({root, keycode, XCB_MOD_MASK_ANY, QLatin1String(key.name), key.name});
                continue;
            }
            for (uint16_t state : swallowing)
                m_grabs.push_back({root, keycode, state, describe(state, key.name), key.name});
        }
    }
    std::vector<size_t> all(m_grabs.size());
    for (size_t i = 0; i < all.size(); ++i)
        all[i] = i;
    request(all);

    // A grab on any modifier state is refused as a whole when another client
    // holds one of the states; taken one by one, only that state is lost.
    std::vector<size_t> oneByOne;
    const size_t count = m_grabs.size();
    for (size_t i = 0; i < count; ++i) {
        if (m_grabs[i].modifiers != XCB_MOD_MASK_ANY || m_grabs[i].held)
            continue;
        const Grab whole = m_grabs[i];
        m_grabs[i].modifiers = 0;
        m_grabs[i].name = describe(0, whole.key);
        oneByOne.push_back(i);
        for (int state = 1; state < kModifierStates; ++state) {
            oneByOne.push_back(m_grabs.size());
            m_grabs.push_back({whole.root, whole.keycode, uint16_t(state), describe(uint16_t(state), whole.key), whole.key});
        }
    }
    request(oneByOne);
}

QStringList KeyGrabs::retry()
{
    const QStringList before = refused();
    std::vector<size_t> again;
    for (size_t i = 0; i < m_grabs.size(); ++i) {
        if (!m_grabs[i].held)
            again.push_back(i);
    }
    request(again);
    const QStringList after = refused();
    QStringList won;
    for (const QString &name : before) {
        if (!after.contains(name))
            won.append(name);
    }
    return won;
}

void KeyGrabs::release()
{
    bool any = false;
    for (Grab &grab : m_grabs) {
        if (!grab.held)
            continue;
        xcb_ungrab_key(m_connection, grab.keycode, grab.root, grab.modifiers);
        grab.held = false;
        any = true;
    }
    if (any)
        xcb_flush(m_connection);
}

QStringList KeyGrabs::refused() const
{
    // A program holding a key in every state (a desktop's Super key) would
    // otherwise fill the report with each of them.
    const auto noneHeld = [&](const Grab &of) {
        for (const Grab &g : m_grabs) {
            if (g.root == of.root && g.keycode == of.keycode && g.held)
                return false;
        }
        return true;
    };
    QStringList names;
    for (const Grab &grab : m_grabs) {
        if (grab.held)
            continue;
        const QString name = noneHeld(grab) ? QStringLiteral("%1 (every combination)").arg(QLatin1String(grab.key))
                                            : grab.name;
        if (!names.contains(name))
            names.append(name);
    }
    return names;
}

void KeyGrabs::request(const std::vector<size_t> &which)
{
    std::vector<xcb_void_cookie_t> cookies;
    cookies.reserve(which.size());
    for (size_t i : which) {
        const Grab &g = m_grabs[i];
        cookies.push_back(
            xcb_grab_key_checked(m_connection, 1, g.root, g.modifiers, g.keycode, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
    }
    for (size_t n = 0; n < which.size(); ++n) {
        xcb_generic_error_t *error = xcb_request_check(m_connection, cookies[n]);
        m_grabs[which[n]].held = !error;
        free(error);
    }
}

QString KeyGrabs::describe(uint16_t modifiers, const char *key) const
{
    if (modifiers == XCB_MOD_MASK_ANY)
        return QLatin1String(key);
    QString text;
    if (modifiers & XCB_MOD_MASK_CONTROL)
        text += QLatin1String("Ctrl+");
    if (modifiers & XCB_MOD_MASK_SHIFT)
        text += QLatin1String("Shift+");
    // Mod1 to Mod5, named after the key that sets each; the lock keys are
    // states, not part of a combination.
    for (int bit = 3; bit < 8; ++bit) {
        const uint16_t mask = uint16_t(1u << bit);
        if (!(modifiers & mask) || mask == m_numLock)
            continue;
        if (mask == m_alt)
            text += QLatin1String("Alt+");
        else if (mask == m_altGr)
            text += QLatin1String("AltGr+");
        else if (mask == m_super)
            text += QLatin1String("Super+");
        else
            text += QStringLiteral("Mod%1+").arg(bit - 2);
    }
    return text + QLatin1String(key);
}
