#include "TouchScrollBarStyle.h"

#include <QApplication>
#include <QPointer>

TouchScrollBarStyle::TouchScrollBarStyle()
{
    // A widget does not own its style: the application does, so the style
    // outlives every scroll bar that uses it.
    setParent(qApp);
}

TouchScrollBarStyle *TouchScrollBarStyle::instance()
{
    static QPointer<TouchScrollBarStyle> style;
    if (!style)
        style = new TouchScrollBarStyle;
    return style;
}

int TouchScrollBarStyle::pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const
{
    if (metric == PM_ScrollBarExtent)
        return kExtent;
    return QProxyStyle::pixelMetric(metric, option, widget);
}
