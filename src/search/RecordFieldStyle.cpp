#include "RecordFieldStyle.h"

#include <QPainter>
#include <QStyleOption>

RecordFieldStyle::RecordFieldStyle(QObject *owner)
{
    setParent(owner);
}

void RecordFieldStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                                     const QWidget *widget) const
{
    if (element != PE_PanelLineEdit && element != PE_FrameLineEdit && element != PE_Frame) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    const auto *frame = qstyleoption_cast<const QStyleOptionFrame *>(option);
    const bool outlined = element == PE_FrameLineEdit || (frame && frame->lineWidth > 0);
    const QRect r = option->rect;
    if (!outlined) {
        if (element == PE_PanelLineEdit)
            painter->fillRect(r, option->palette.base());
        return;
    }
    // A focused field gets a highlight outline twice as thick: the caret of a
    // read-only field is all a reader would otherwise have to find it by.
    const bool focused = option->state & State_HasFocus;
    const QColor outline = focused ? option->palette.highlight().color().darker(125)
                                   : option->palette.window().color().darker(140);
    const int w = focused ? 2 : 1;
    // Solid fills, the cheapest thing a raster painter does.
    if (element == PE_PanelLineEdit) {
        painter->fillRect(r, outline);
        painter->fillRect(r.adjusted(w, w, -w, -w), option->palette.base());
        return;
    }
    painter->fillRect(QRect(r.left(), r.top(), r.width(), w), outline);
    painter->fillRect(QRect(r.left(), r.bottom() - w + 1, r.width(), w), outline);
    painter->fillRect(QRect(r.left(), r.top(), w, r.height()), outline);
    painter->fillRect(QRect(r.right() - w + 1, r.top(), w, r.height()), outline);
}
