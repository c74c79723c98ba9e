/*
 * Pure layout arithmetic for a button face: it chooses the text to draw, which image of the glyph
 * strip to show, and the top-left corners of the text and glyph. The widget measures the text and
 * glyph, fills a Metrics and calls place each time it paints, so these functions hold no state.
 */
#include "LbFaceGeometry.h"

namespace LbFace {

QString faceText(const QString &caption, bool hasGlyph, TLbSpeedButtonLayout layout)
{
    if (!hasGlyph)
        return caption;
    // An empty caption gets no padding blank beside a glyph, so its measured width stays zero.
    if (caption.isEmpty())
        return QString();
    return layout == blGlyphLeft ? QLatin1Char(' ') + caption : caption + QLatin1Char(' ');
}

int glyphIndex(bool enabled, bool hot, bool pressed, int numGlyphs)
{
    if (!enabled)
        return 1;
    // A strip of only one or two images shows image 0 when pressed.
    if (pressed && numGlyphs > 2)
        return 2;
    if (hot && numGlyphs > 3)
        return 3;
    return 0;
}

Placement place(TLbSpeedButtonLayout layout, TAlignment alignment, const Metrics &m)
{
    const int w = m.width;
    const int h = m.height;
    const int tw = m.textWidth;
    const int th = m.textHeight;
    const int gw = m.glyphWidth;
    const int gh = m.glyphHeight;
    const int o = m.offset;

    Placement p;
    switch (layout) {
    case blGlyphLeft:
    case blGlyphRight:
        // Side layouts centre the text and the glyph each on its own height; e.g. h 23, th 15, gh
        // 16 and o 0 give text y 4 and glyph y 3.
        p.text.setY((h - th) / 2 + o);
        p.glyph.setY((h - gh) / 2 + o);
        break;
    case blGlyphTop:
        // Stacked layouts centre the pair as one block: h 40, th 15 and gh 16 put the glyph at y 4
        // and the text directly under it at y 20.
        p.glyph.setY((h - th - gh) / 2 + o);
        p.text.setY(p.glyph.y() + gh);
        break;
    case blGlyphBottom:
        p.text.setY((h - th - gh) / 2 + o);
        p.glyph.setY(p.text.y() + th);
        break;
    }

    int textLeft = 0;
    int glyphLeft = 0;
    switch (layout) {
    case blGlyphLeft:
        switch (alignment) {
        case taLeftJustify:
            // A 4-pixel margin from the near edge; the text follows the glyph with no gap of its
            // own, because the blank added by faceText serves as the gap.
            textLeft = 4 + gw;
            glyphLeft = 4;
            break;
        case taRightJustify:
            textLeft = w - 4 - tw;
            glyphLeft = w - 4 - tw - gw;
            break;
        case taCenter:
            // Centres the text and glyph as one run: w 100, tw 40 and gw 16 give the glyph x 22
            // and the text x 38.
            glyphLeft = (w - tw - gw) / 2;
            textLeft = glyphLeft + gw;
            break;
        }
        break;
    case blGlyphRight:
        switch (alignment) {
        case taLeftJustify:
            textLeft = 4;
            glyphLeft = 4 + tw;
            break;
        case taRightJustify:
            textLeft = w - 4 - tw - gw;
            glyphLeft = w - 4 - gw;
            break;
        case taCenter:
            textLeft = (w - tw - gw) / 2;
            glyphLeft = textLeft + tw;
            break;
        }
        break;
    case blGlyphTop:
    case blGlyphBottom:
        switch (alignment) {
        case taLeftJustify:
            textLeft = 4;
            glyphLeft = 4;
            break;
        case taRightJustify:
            textLeft = w - 4 - tw;
            glyphLeft = w - 4 - gw;
            break;
        case taCenter:
            textLeft = (w - tw) / 2;
            glyphLeft = (w - gw) / 2;
            break;
        }
        break;
    }
    // The pressed offset moves both items one pixel right here, as it moved them down above.
    p.text.setX(textLeft + o);
    p.glyph.setX(glyphLeft + o);
    return p;
}

} // namespace LbFace
