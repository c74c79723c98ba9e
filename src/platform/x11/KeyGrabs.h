#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

struct _XDisplay;
struct xcb_connection_t;

// The passive key grabs that lock KeyLockRule's combinations on every root
// window of an X display. A grab matches its modifier state exactly, so each
// combination is grabbed under every state the other modifiers can add (Num
// Lock, Caps Lock, AltGr, Super, ...): otherwise holding one of them lets the
// combination through. Used by the station and by opac-admin check, which
// grabs and gives back at once to learn what another program holds.
class KeyGrabs
{
public:
    // Xlib for the key and modifier maps, xcb (the same display's) for the grabs.
    KeyGrabs(_XDisplay *display, xcb_connection_t *connection);
    ~KeyGrabs();
    KeyGrabs(const KeyGrabs &) = delete;
    KeyGrabs &operator=(const KeyGrabs &) = delete;

    // Asks for every grab. Another client's grab on the same combination
    // (a window manager's own Alt+Tab) refuses it; the rest hold all the same.
    void grab();
    // Asks again for the refused ones; returns the names now locked.
    QStringList retry();
    // Gives back every grab held.
    void release();

    // The combinations not locked, as "Alt+Tab", "Alt+AltGr+Tab", "Super_L";
    // "Tab (every combination)" when none of a key's is. Num Lock and Caps
    // Lock are left out of the names.
    QStringList refused() const;

private:
    struct Grab
    {
        uint32_t root;
        uint8_t keycode;
        uint16_t modifiers;
        QString name;
        const char *key;
        bool held = false;
    };

    // Sends the requests, then collects their answers: one round trip each
    // would cost hundreds of them.
    void request(const std::vector<size_t> &which);
    QString describe(uint16_t modifiers, const char *key) const;

    _XDisplay *m_display;
    xcb_connection_t *m_connection;
    std::vector<Grab> m_grabs;
    uint16_t m_alt = 0;
    uint16_t m_numLock = 0;
    uint16_t m_altGr = 0;
    uint16_t m_super = 0;
};
