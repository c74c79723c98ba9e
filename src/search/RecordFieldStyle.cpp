#include "RecordFieldStyle.h"

#include <QApplication>
#include <QPainter>
#include <QPointer>
#include <QStyleOption>

RecordFieldStyle::RecordFieldStyle()
{
    // The fields outlive any page that holds them only until the
    // application ends, so the application owns the one instance.
    setParent(qApp);
}

RecordFieldStyle *RecordFieldStyle::instance()
{
    static QPointer<RecordFieldStyle> style;
    if (!style)
        style = new RecordFieldStyle;
    return style;
}

void RecordFieldStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                                     const QWidget *widget) const
{
    if (element != PE_PanelLineEdit && element != PE_FrameLineEdit) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    const auto *frame = qstyleoption_cast<const QStyleOptionFrame *>(option);
    const bool outlined = element == PE_FrameLineEdit || (frame && frame->lineWidth > 0);
    const QRect r = option->rect;
    if (!outlined) {
        painter->fillRect(r, option->palette.base());
        return;
    }
    // A focused field keeps the highlight outline a reader looks for.
    const QColor outline = option->state & State_HasFocus ? option->palette.highlight().color().darker(125)
                                                           : option->palette.window().color().darker(140);
    // Solid fills, the cheapest thing a raster painter does.
    if (element == PE_PanelLineEdit) {
        painter->fillRect(r, outline);
        painter->fillRect(r.adjusted(1, 1, -1, -1), option->palette.base());
        return;
    }
    painter->fillRect(QRect(r.left(), r.top(), r.width(), 1), outline);
    painter->fillRect(QRect(r.left(), r.bottom(), r.width(), 1), outline);
    painter->fillRect(QRect(r.left(), r.top(), 1, r.height()), outline);
    painter->fillRect(QRect(r.right(), r.top(), 1, r.height()), outline);
}
