#pragma once

#include <QStringList>

#include <cstdint>
#include <optional>

struct xcb_connection_t;

// The running station's word on the combinations it could not lock, for
// opac-admin check on the same display: checking by grabbing would find every
// combination held, by the station itself. A selection that only a live
// client can own marks the station; the names lie on its window.
class KeyLockAnnouncement
{
public:
    // Names what is refused before the selection makes it visible.
    KeyLockAnnouncement(xcb_connection_t *connection, const QStringList &refused);
    // The selection ends with the window.
    ~KeyLockAnnouncement();
    KeyLockAnnouncement(const KeyLockAnnouncement &) = delete;
    KeyLockAnnouncement &operator=(const KeyLockAnnouncement &) = delete;

    void publish(const QStringList &refused);

    // What the station running on this display announced; nothing when none runs.
    static std::optional<QStringList> read(xcb_connection_t *connection);

private:
    xcb_connection_t *m_connection;
    uint32_t m_window = 0;
};
