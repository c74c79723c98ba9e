/*
 * Widens scroll bars by answering the scroll-bar extent metric with kExtent; the base style
 * answers every other metric.
 */
#include "TouchScrollBarStyle.h"

TouchScrollBarStyle::TouchScrollBarStyle(QObject *owner)
{
    setParent(owner);
}

int TouchScrollBarStyle::pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const
{
    if (metric == PM_ScrollBarExtent)
        return kExtent;
    return QProxyStyle::pixelMetric(metric, option, widget);
}
