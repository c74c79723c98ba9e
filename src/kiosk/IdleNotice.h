#pragma once

#include <QPoint>
#include <QWidget>

class QLabel;

// The warning over the search screen in the last seconds before the return
// to the start screen. It covers the whole window, so a touch or a pointer
// move anywhere reaches it and the reader is not sent away mid-search.
class IdleNotice : public QWidget
{
    Q_OBJECT

public:
    explicit IdleNotice(QWidget *window);

    static QString text(int seconds);

    // Covers the window and shows the seconds left.
    void showSeconds(int seconds);
    QLabel *lbIdleNotice() const { return m_label; }

signals:
    // A touch, a click or a pointer move on the notice.
    void touched();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    QLabel *m_label;
    // Where the pointer was when the notice appeared: the window system may
    // report a move there as the notice slides under a pointer at rest.
    QPoint m_pointerAtShow;
};
