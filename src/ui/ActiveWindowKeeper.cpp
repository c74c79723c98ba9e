/*
 * Watches the events of every object through an application-wide filter, installed in the
 * constructor and removed in the destructor. It asks for the kept window to be activated when that
 * window is shown, and when another dialog hides while the window is visible. The filter never
 * consumes an event.
 */
#include "ActiveWindowKeeper.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <QWindow>

namespace {

// QWidget::activateWindow() does nothing while the window counts as active,
// and it still does for a moment after a message box above it closes.
void requestActivation(QWidget *window)
{
    // A window whose native window is not created yet has no handle, and then nothing is
    // requested.
    if (QWindow *handle = window->windowHandle())
        handle->requestActivate();
}

bool isDialog(const QWidget *widget)
{
    return widget->isWindow() && (widget->windowType() == Qt::Dialog || widget->windowType() == Qt::Sheet);
}

} // namespace

ActiveWindowKeeper::ActiveWindowKeeper(QWidget *window)
    : QObject(window)
    , m_window(window)
{
    QCoreApplication::instance()->installEventFilter(this);
}

ActiveWindowKeeper::~ActiveWindowKeeper()
{
    QCoreApplication::instance()->removeEventFilter(this);
}

bool ActiveWindowKeeper::eventFilter(QObject *watched, QEvent *event)
{
    if (!watched->isWidgetType())
        return false;
    auto *widget = static_cast<QWidget *>(watched);
    if (event->type() == QEvent::Show && widget == m_window) {
        requestActivation(m_window);
    } else if (event->type() == QEvent::Hide && widget != m_window && isDialog(widget) && m_window->isVisible()) {
        QWidget *modal = QApplication::activeModalWidget();
        // A modal dialog still open beneath the one that closed takes precedence. The hiding
        // dialog itself can still be reported as the active modal widget, so it is excluded.
        requestActivation(modal && modal != widget && modal->isVisible() ? modal : m_window);
    }
    return false;
}
