#pragma once

#include <QObject>
#include <QPointer>

#include <functional>

class QKeyEvent;
class QWidget;

// Lets a window see every key press of its controls before they do, posted
// and synthesized presses included: a filter on the application, since a key
// can be sent to any control directly.
class KeyPreview : public QObject
{
    Q_OBJECT

public:
    // Returns true to discard the key. `control` is the control the key was
    // sent to.
    using Handler = std::function<bool(QWidget *control, QKeyEvent *event)>;

    KeyPreview(QWidget *window, Handler handler);
    ~KeyPreview() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool belongsToWindow(const QWidget *widget) const;

    QWidget *m_window;
    Handler m_handler;
    // A press a control ignores travels on to its parents and passes the
    // application filter again at each one; those are the same press.
    const QEvent *m_event = nullptr;
    QPointer<QWidget> m_reachedControl;
};
