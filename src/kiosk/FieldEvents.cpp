#include "FieldEvents.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>

FieldEvents::FieldEvents(QObject *parent)
    : QObject(parent)
{
}

void FieldEvents::watchKeys(QWidget *box, std::function<bool(QKeyEvent *)> handler)
{
    m_keyBox = box;
    m_keyHandler = std::move(handler);
    box->installEventFilter(this);
}

void FieldEvents::watchField(QLineEdit *field, std::function<void()> onExit)
{
    m_fields.append({field, std::move(onExit)});
    field->installEventFilter(this);
}

bool FieldEvents::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_keyBox && event->type() == QEvent::KeyPress)
        return m_keyHandler(static_cast<QKeyEvent *>(event));
    if (event->type() == QEvent::FocusIn && qobject_cast<QLineEdit *>(watched)) {
        // A line edit reached by Tab or Enter selects its whole text, and the
        // next key or chosen character would replace what was typed. The
        // fields take the focus as if touched, and the caret stays where
        // the reader or operator left it.
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason) {
            QFocusEvent plain(QEvent::FocusIn, Qt::OtherFocusReason);
            QCoreApplication::sendEvent(watched, &plain);
            return true;
        }
    }
    if (event->type() == QEvent::FocusOut) {
        for (const auto &[field, onExit] : std::as_const(m_fields)) {
            if (watched == field) {
                onExit();
                break;
            }
        }
    }
    return QObject::eventFilter(watched, event);
}
