#pragma once

#include <QColor>
#include <QList>
#include <QRect>

// A vertical colour gradient drawn as 32 overlapping bands rather than one
// line per pixel, so a key face costs the same few fills whatever its size.
struct LbGradientBand
{
    QRect rect;
    QColor color;
};

// Bands from colour `from` at the top to `to` at the bottom of the rectangle
// left, top .. right, bottom (right and bottom excluded), in painting order:
// each band overlaps the start of the next, which paints over it. The last
// band starts at the bottom edge and is empty, so the visible colours stop
// 30/31 of the way to `to`. Empty bands are left out.
QList<LbGradientBand> lbGradientBands(int left, int top, int right, int bottom, const QColor &from, const QColor &to);
