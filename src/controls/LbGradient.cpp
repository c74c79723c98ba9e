/*
 * Splits a vertical gradient into at most 32 rectangle fills whose colours step linearly; the
 * button paints them in list order.
 */
#include "LbGradient.h"

#include <algorithm>

QList<LbGradientBand> lbGradientBands(int left, int top, int right, int bottom, const QColor &from, const QColor &to)
{
    QList<LbGradientBand> bands;
    if (right <= left)
        return bands;
    const int h = bottom - top;
    // Each band is tall enough to reach the next band's top: h 100 gives tops 0, 3, 6 and so on,
    // each band 4 high. A height of zero or less leaves every band empty.
    const int bandHeight = h / 31 + 1;
    double r = from.red();
    double g = from.green();
    double b = from.blue();
    const double dr = (to.red() - from.red()) / 31.0;
    const double dg = (to.green() - from.green()) / 31.0;
    const double db = (to.blue() - from.blue()) / 31.0;
    for (int i = 0; i <= 31; ++i) {
        const int bandTop = top + (i * h) / 31;
        const int bandBottom = std::min(bandTop + bandHeight, bottom);
        if (bandBottom > bandTop) {
            const QRect rect(QPoint(left, bandTop), QPoint(right - 1, bandBottom - 1));
            bands.append({rect, QColor(int(r), int(g), int(b))});
        }
        r += dr;
        g += dg;
        b += db;
    }
    return bands;
}
