#pragma once

#include <QObject>

class QWidget;

// Keeps one of the station's windows the active window. Without a window
// manager nothing activates a window that is shown, nor hands the keyboard
// focus back when a message box or dialog closes: keys still arrive, but there
// is no caret, no focus frame, and a screen reader is told of no focused
// control. The window is activated when it is shown and whenever another of
// the program's dialogs closes; a dialog still open beneath the closed one
// gets it instead. Under a window manager the request is only a hint.
class ActiveWindowKeeper : public QObject
{
public:
    explicit ActiveWindowKeeper(QWidget *window);
    ~ActiveWindowKeeper() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_window;
};
