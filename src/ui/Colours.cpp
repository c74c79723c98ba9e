/*
 * Sets colours by copying the widget's palette, changing it and setting it back. setBackground
 * also turns on auto-fill, without which the Window colour is not painted behind the widget.
 */
#include "Colours.h"

#include <QPalette>
#include <QWidget>

namespace Colours {

void setTextColour(QWidget *widget, const QColor &colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    palette.setColor(QPalette::Text, colour);
    widget->setPalette(palette);
}

void setBackground(QWidget *widget, const QColor &colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

} // namespace Colours
