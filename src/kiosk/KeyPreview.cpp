#include "KeyPreview.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

KeyPreview::KeyPreview(QWidget *window, Handler handler)
    : QObject(window)
    , m_window(window)
    , m_handler(std::move(handler))
{
    QCoreApplication::instance()->installEventFilter(this);
}

KeyPreview::~KeyPreview()
{
    QCoreApplication::instance()->removeEventFilter(this);
}

bool KeyPreview::belongsToWindow(const QWidget *widget) const
{
    // Drop-down lists are windows of their own but part of their control;
    // a message box or dialog is not part of this window.
    for (; widget; widget = widget->parentWidget()) {
        if (widget == m_window)
            return true;
        if (widget->isWindow() && widget->windowType() != Qt::Popup)
            return false;
    }
    return false;
}

bool KeyPreview::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
        return false;
    auto *control = static_cast<QWidget *>(watched);
    if (event == m_event && m_reachedControl && m_reachedControl->parentWidget() == control) {
        m_reachedControl = control;
        return false;
    }
    if (!belongsToWindow(control))
        return false;

    m_event = event;
    m_reachedControl = control;
    const bool discard = m_handler(control, static_cast<QKeyEvent *>(event));
    // A handler may run a modal box whose own presses pass here meanwhile.
    m_event = event;
    m_reachedControl = control;
    return discard;
}
