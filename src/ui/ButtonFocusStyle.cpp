/*
 * Lets the base style draw the control first. For a focused button or check box it then paints a
 * kFrameWidth-pixel frame over it as four filled strips in a darkened highlight colour, saving and
 * restoring the painter around the strips.
 */
#include "ButtonFocusStyle.h"

#include <QPainter>
#include <QStyleOption>

ButtonFocusStyle::ButtonFocusStyle(QObject *owner)
{
    setParent(owner);
}

void ButtonFocusStyle::drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                                   const QWidget *widget) const
{
    QProxyStyle::drawControl(element, option, painter, widget);
    if ((element != CE_PushButton && element != CE_CheckBox) || !(option->state & State_HasFocus))
        return;
    QRect frame = option->rect;
    if (element == CE_CheckBox) {
        // Round the box and its caption, as wide as the caption runs.
        frame = subElementRect(SE_CheckBoxClickRect, option, widget).adjusted(-1, 0, 1, 0);
        frame = frame.intersected(option->rect);
    } else {
        // Inset by one pixel so the frame sits inside the base style's edge.
        frame = frame.adjusted(1, 1, -1, -1);
    }
    painter->save();
    const QColor colour = option->palette.highlight().color().darker(125);
    const int w = kFrameWidth;
    // For a frame at 0,0 of 100 x 30 with w 2, the strips cover rows 0–1 and 28–29 and columns 0–1
    // and 98–99. The corners are painted twice.
    painter->fillRect(QRect(frame.left(), frame.top(), frame.width(), w), colour);
    painter->fillRect(QRect(frame.left(), frame.bottom() - w + 1, frame.width(), w), colour);
    painter->fillRect(QRect(frame.left(), frame.top(), w, frame.height()), colour);
    painter->fillRect(QRect(frame.right() - w + 1, frame.top(), w, frame.height()), colour);
    painter->restore();
}
