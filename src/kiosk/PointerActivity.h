#pragma once

#include <QEvent>
#include <QObject>
#include <QPointF>

#include <functional>

// Reports every pointer, wheel and touch event in the program's windows. The
// pictures, pages and grids cover the kiosk window's own surface, so a reader
// who only touches the result grid or scrolls the detail never moves the
// pointer over the window itself; what they do on its controls counts as
// much. An application filter, since each control receives its own events.
// A move reported where the pointer already was (a widget appearing under a
// pointer at rest) is no reader's doing and does not count.
class PointerActivity : public QObject
{
public:
    PointerActivity(QObject *parent, std::function<void()> onActivity);
    ~PointerActivity() override;

    static bool isPointerActivity(QEvent::Type type);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::function<void()> m_onActivity;
    QPointF m_lastPointer;
};
