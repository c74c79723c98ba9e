/*
 * Publishes the station's list of combinations it could not lock, and lets another client read
 * that list back. The constructor makes a small input-only window under the first screen's root
 * and writes the names on it as a UTF-8 property. Only then does it take the selection with that
 * window, so whoever finds the owner also finds the names. `read` asks who owns the selection and
 * reads the property from that window. Destroying the window ends the ownership.
 */
#include "KeyLockAnnouncement.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

namespace {

// Interns with only_if_exists 0, so the atom is created when missing. Each call costs one round
// trip, and the result is XCB_ATOM_NONE when no reply comes.
xcb_atom_t atom(xcb_connection_t *connection, const char *name)
{
    xcb_intern_atom_reply_t *reply =
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, uint16_t(strlen(name)), name), nullptr);
    const xcb_atom_t result = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    free(reply);
    return result;
}

const char kSelection[] = "_OPAC_KEYLOCK";
const char kRefused[] = "_OPAC_KEYLOCK_REFUSED";

} // namespace

KeyLockAnnouncement::KeyLockAnnouncement(xcb_connection_t *connection, const QStringList &refused)
    : m_connection(connection)
{
    const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    m_window = xcb_generate_id(connection);
    // A 1x1 input-only window at -1,-1 that is not mapped here. It serves only as selection owner
    // and property holder.
    xcb_create_window(connection, 0, m_window, screen->root, -1, -1, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                      XCB_COPY_FROM_PARENT, 0, nullptr);
    publish(refused);
    xcb_set_selection_owner(connection, m_window, atom(connection, kSelection), XCB_CURRENT_TIME);
    xcb_flush(connection);
}

KeyLockAnnouncement::~KeyLockAnnouncement()
{
    xcb_destroy_window(m_connection, m_window);
    xcb_flush(m_connection);
}

void KeyLockAnnouncement::publish(const QStringList &refused)
{
    // For example, {"Alt+Tab", "Super_L"} becomes "Alt+Tab\nSuper_L". An empty list writes a
    // zero-length value.
    const QByteArray names = refused.join(QLatin1Char('\n')).toUtf8();
    xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, m_window, atom(m_connection, kRefused),
                        atom(m_connection, "UTF8_STRING"), 8, uint32_t(names.size()), names.constData());
    xcb_flush(m_connection);
}

std::optional<QStringList> KeyLockAnnouncement::read(xcb_connection_t *connection)
{
    xcb_get_selection_owner_reply_t *owner =
        xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, atom(connection, kSelection)),
                                      nullptr);
    const xcb_window_t window = owner ? owner->owner : xcb_window_t(XCB_WINDOW_NONE);
    free(owner);
    // No owner means no station runs on this display.
    if (window == XCB_WINDOW_NONE)
        return std::nullopt;
    xcb_get_property_reply_t *property =
        xcb_get_property_reply(connection,
                               xcb_get_property(connection, 0, window, atom(connection, kRefused), XCB_ATOM_ANY, 0, 4096),
                               nullptr);
    if (!property)
        return std::nullopt;
    const QString names = QString::fromUtf8(static_cast<const char *>(xcb_get_property_value(property)),
                                            xcb_get_property_value_length(property));
    free(property);
    // SkipEmptyParts turns an empty property into an empty list, not nullopt. That means a station
    // runs with every combination locked.
    return names.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}
