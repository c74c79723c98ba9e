#include "platform/KeyboardLock.h"

#include "data/StationLog.h"
#include "platform/x11/KeyGrabs.h"
#include "platform/x11/KeyLockAnnouncement.h"

#include <QAbstractNativeEventFilter>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QTimer>
#include <QWindow>

#include <memory>

// The X headers stay in this file: their macros (None, Bool, Status, ...)
// clash with Qt's names.
#include <X11/Xlib.h>
#include <xcb/xcb.h>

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

QString names(const QStringList &combinations)
{
    return combinations.join(QLatin1String(", "));
}

// Passive grabs on every root window (KeyGrabs). The X server then hands the
// locked combinations to the station alone, whoever has the focus.
class KeyboardLockX11 : public KeyboardLock
{
public:
    KeyboardLockX11()
    {
        QObject::connect(&m_retryTimer, &QTimer::timeout, [this] { askAgain(); });
    }
    ~KeyboardLockX11() override
    {
        if (qApp) {
            release();
        } else {
            // The X connection went with the application, and the server
            // dropped every grab with it: nothing is left to give back, and
            // nothing may be sent on the connection.
            static_cast<void>(m_grabs.release());
            static_cast<void>(m_announcement.release());
        }
    }

    void engage() override;
    void release() override;
    bool isEngaged() const override { return m_engaged; }
    QStringList heldElsewhere() const override { return m_grabs ? m_grabs->refused() : QStringList(); }
    void setRetry(Retry retry) override { m_retrySettings = retry; }

private:
    void askAgain();

    GrabbedKeyRouter m_router;
    std::unique_ptr<KeyGrabs> m_grabs;
    std::unique_ptr<KeyLockAnnouncement> m_announcement;
    bool m_engaged = false;
    Retry m_retrySettings;
    QTimer m_retryTimer;
    QDeadlineTimer m_retryUntil;
};

void KeyboardLockX11::askAgain()
{
    const QStringList won = m_grabs->retry();
    const QStringList still = m_grabs->refused();
    if (!won.isEmpty()) {
        qCInfo(lcStation).noquote() << "key lock: now locked:" << names(won);
        m_announcement->publish(still);
    }
    if (still.isEmpty()) {
        m_retryTimer.stop();
        qCInfo(lcStation) << "key lock: every combination is locked";
    } else if (m_retryUntil.hasExpired()) {
        m_retryTimer.stop();
        qCWarning(lcStation).noquote() << "key lock: gave up asking; still held by another program, a reader can use:"
                                       << names(still);
    }
}

void KeyboardLockX11::engage()
{
    if (m_engaged)
        return;
    m_engaged = true;
    xcb_connection_t *conn = connection();
    Display *dpy = display();
    if (!conn || !dpy) {
        if (QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
            qCWarning(lcStation) << "key lock: none on Wayland; run the station under a kiosk compositor";
        return;
    }

    qApp->installNativeEventFilter(&m_router);
    m_grabs = std::make_unique<KeyGrabs>(dpy, conn);
    m_grabs->grab();
    const QStringList refused = m_grabs->refused();
    m_announcement = std::make_unique<KeyLockAnnouncement>(conn, refused);
    if (refused.isEmpty()) {
        qCInfo(lcStation) << "key lock: every combination is locked";
        return;
    }
    // Whoever set up the station must learn that a reader can switch
    // programs here; opac-admin check says the same on this display.
    qCWarning(lcStation).noquote() << "key lock: held by another program, not locked:" << names(refused)
                                   << QStringLiteral("(asking again for %1 s)").arg(m_retrySettings.period.count() / 1000.0);
    m_retryUntil = QDeadlineTimer(m_retrySettings.period);
    m_retryTimer.start(m_retrySettings.interval);
}

void KeyboardLockX11::release()
{
    if (!m_engaged)
        return;
    m_engaged = false;
    m_retryTimer.stop();
    if (m_grabs) {
        qApp->removeNativeEventFilter(&m_router);
        m_grabs.reset();
        m_announcement.reset();
    }
}

} // namespace

std::unique_ptr<KeyboardLock> makePlatformKeyboardLock()
{
    return std::make_unique<KeyboardLockX11>();
}
