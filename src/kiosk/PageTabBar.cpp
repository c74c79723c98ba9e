/*
 * Draws the tabs as usual, then adds a 2-pixel highlight frame 3 pixels inside the current tab,
 * but only while the bar has focus.
 */
#include "PageTabBar.h"

#include <QPainter>

void PageTabBar::paintEvent(QPaintEvent *event)
{
    QTabBar::paintEvent(event);
    if (!hasFocus() || currentIndex() < 0)
        return;
    QPainter painter(this);
    QPen pen(palette().color(QPalette::Highlight), 2);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(tabRect(currentIndex()).adjusted(3, 3, -3, -3));
}
