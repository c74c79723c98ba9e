/*
 * Sees every event in the application but never consumes one. Each pointer, wheel, touch or tablet
 * event calls the callback, except a mouse move to the last known global position. The filter is
 * installed when the object is built and removed when it is destroyed.
 */
#include "PointerActivity.h"

#include <QCoreApplication>
#include <QCursor>
#include <QMouseEvent>

PointerActivity::PointerActivity(QObject *parent, std::function<void()> onActivity)
    : QObject(parent)
    , m_onActivity(std::move(onActivity))
    , m_lastPointer(QCursor::pos())
{
    QCoreApplication::instance()->installEventFilter(this);
}

PointerActivity::~PointerActivity()
{
    QCoreApplication::instance()->removeEventFilter(this);
}

bool PointerActivity::isPointerActivity(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseMove:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
        return true;
    default:
        return false;
    }
}

bool PointerActivity::eventFilter(QObject *, QEvent *event)
{
    if (!isPointerActivity(event->type()))
        return false;
    // A press also updates the last position, so a move that is reported afterwards at the press
    // point is not counted a second time.
    if (event->type() == QEvent::MouseMove || event->type() == QEvent::MouseButtonPress) {
        const QPointF at = static_cast<QMouseEvent *>(event)->globalPosition();
        const bool moved = at != m_lastPointer;
        m_lastPointer = at;
        // Suppose the pointer rests at (100, 200) and a widget appears under it: the move reported
        // at (100, 200) matches, so no call is made. Releases, wheel, touch and tablet events
        // always count.
        if (event->type() == QEvent::MouseMove && !moved)
            return false;
    }
    m_onActivity();
    return false;
}
