#pragma once

#include "LbSpeedButtonTypes.h"

#include <QPoint>
#include <QString>

// Where a button face puts its caption and glyph. Kept apart from the widget
// so the placement for every layout and alignment can be checked without
// fonts or a screen. Divisions truncate toward zero, as C++ does.
namespace LbFace {

// The text drawn: the caption, with one blank between it and the glyph when
// the button has one (before the caption when the glyph is on the left,
// after it otherwise). A text that would be only that blank is empty.
QString faceText(const QString &caption, bool hasGlyph, TLbSpeedButtonLayout layout);

// Which image of the glyph strip to show: 1 when disabled; 2 when pressed and
// the strip has more than 2; 3 when hot and it has more than 3; else 0.
// Pressed wins over hot.
int glyphIndex(bool enabled, bool hot, bool pressed, int numGlyphs);

struct Metrics
{
    int width = 0; // button
    int height = 0;
    int textWidth = 0;
    int textHeight = 0;
    int glyphWidth = 0; // one image of the strip
    int glyphHeight = 0;
    int offset = 0; // 1 while pressed (not bsEncarta), shifting everything down and right
};

struct Placement
{
    QPoint text; // top-left of the text rectangle (textWidth x textHeight)
    QPoint glyph; // top-left of the image
};

Placement place(TLbSpeedButtonLayout layout, TAlignment alignment, const Metrics &m);

} // namespace LbFace
