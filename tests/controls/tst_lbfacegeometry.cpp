/*
 * Tests LbFace, the arithmetic behind the speed button's face. It covers where caption and glyph
 * go for each layout and alignment, how the caption is padded next to a glyph, and which image of
 * a glyph strip a button state shows. All three are plain functions of their inputs, checked
 * against fixed numbers, so no application object or widget is created.
 */
#include "controls/LbFaceGeometry.h"

#include <QTest>

// Placement of caption and glyph on the face, without fonts or a screen.
class TestLbFaceGeometry : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void place_data();
    void place();
    void faceText_data();
    void faceText();
    void glyphIndex_data();
    void glyphIndex();
};

// Button 100 x 40, text 30 x 14, one glyph image 16 x 12: every formula gives
// a different number, so a swapped term shows.
void TestLbFaceGeometry::place_data()
{
    QTest::addColumn<TLbSpeedButtonLayout>("layout");
    QTest::addColumn<TAlignment>("alignment");
    QTest::addColumn<int>("offset");
    QTest::addColumn<QPoint>("text");
    QTest::addColumn<QPoint>("glyph");

    // The glyph sits 4 pixels in at x 4 and the text follows at 4 + 16 = 20. Vertically each is
    // centred on its own: (40 - 14) / 2 = 13 for the text and (40 - 12) / 2 = 14 for the glyph.
    QTest::newRow("left/left") << blGlyphLeft << taLeftJustify << 0 << QPoint(20, 13) << QPoint(4, 14);
    // Right alignment ends the pair at 96: the text starts at 96 - 30 = 66 and the glyph before it
    // at 66 - 16 = 50.
    QTest::newRow("left/right") << blGlyphLeft << taRightJustify << 0 << QPoint(66, 13) << QPoint(50, 14);
    // Together text and glyph are 46 wide, so the pair starts at (100 - 46) / 2 = 27 and the text
    // at 27 + 16 = 43.
    QTest::newRow("left/center") << blGlyphLeft << taCenter << 0 << QPoint(43, 13) << QPoint(27, 14);
    QTest::newRow("right/left") << blGlyphRight << taLeftJustify << 0 << QPoint(4, 13) << QPoint(34, 14);
    QTest::newRow("right/right") << blGlyphRight << taRightJustify << 0 << QPoint(50, 13) << QPoint(80, 14);
    QTest::newRow("right/center") << blGlyphRight << taCenter << 0 << QPoint(27, 13) << QPoint(57, 14);
    // Stacked layouts centre the 26-pixel pair vertically, (40 - 26) / 2 = 7, and place each part
    // across on its own. Right alignment gives 66 for the text and 80 for the glyph; centring
    // gives 35 and 42.
    QTest::newRow("top/left") << blGlyphTop << taLeftJustify << 0 << QPoint(4, 19) << QPoint(4, 7);
    QTest::newRow("top/right") << blGlyphTop << taRightJustify << 0 << QPoint(66, 19) << QPoint(80, 7);
    QTest::newRow("top/center") << blGlyphTop << taCenter << 0 << QPoint(35, 19) << QPoint(42, 7);
    QTest::newRow("bottom/left") << blGlyphBottom << taLeftJustify << 0 << QPoint(4, 7) << QPoint(4, 21);
    QTest::newRow("bottom/right") << blGlyphBottom << taRightJustify << 0 << QPoint(66, 7) << QPoint(80, 21);
    QTest::newRow("bottom/center") << blGlyphBottom << taCenter << 0 << QPoint(35, 7) << QPoint(42, 21);
    // Pressed: everything one pixel down and right.
    QTest::newRow("pressed left/center") << blGlyphLeft << taCenter << 1 << QPoint(44, 14) << QPoint(28, 15);
    QTest::newRow("pressed top/right") << blGlyphTop << taRightJustify << 1 << QPoint(67, 20) << QPoint(81, 8);
}

void TestLbFaceGeometry::place()
{
    QFETCH(TLbSpeedButtonLayout, layout);
    QFETCH(TAlignment, alignment);
    QFETCH(int, offset);
    QFETCH(QPoint, text);
    QFETCH(QPoint, glyph);

    LbFace::Metrics m;
    m.width = 100;
    m.height = 40;
    m.textWidth = 30;
    m.textHeight = 14;
    m.glyphWidth = 16;
    m.glyphHeight = 12;
    m.offset = offset;
    const LbFace::Placement p = LbFace::place(layout, alignment, m);
    QCOMPARE(p.text, text);
    QCOMPARE(p.glyph, glyph);
}

// The padding blank goes before the caption for the left layout and after it for right and top. An
// empty caption stays empty even with a glyph.
void TestLbFaceGeometry::faceText_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("hasGlyph");
    QTest::addColumn<TLbSpeedButtonLayout>("layout");
    QTest::addColumn<QString>("text");

    QTest::newRow("no glyph") << QStringLiteral("OK") << false << blGlyphLeft << QStringLiteral("OK");
    QTest::newRow("glyph left: blank before") << QStringLiteral("OK") << true << blGlyphLeft << QStringLiteral(" OK");
    QTest::newRow("glyph right: blank after") << QStringLiteral("OK") << true << blGlyphRight << QStringLiteral("OK ");
    QTest::newRow("glyph top: blank after") << QStringLiteral("OK") << true << blGlyphTop << QStringLiteral("OK ");
    QTest::newRow("glyph, no caption") << QString() << true << blGlyphLeft << QString();
}

void TestLbFaceGeometry::faceText()
{
    QFETCH(QString, caption);
    QFETCH(bool, hasGlyph);
    QFETCH(TLbSpeedButtonLayout, layout);
    QFETCH(QString, text);
    QCOMPARE(LbFace::faceText(caption, hasGlyph, layout), text);
}

// As the rows show, the strip order is 0 up, 1 disabled, 2 pressed, 3 hot. Pressed beats hot and
// disabled beats hot. An enabled state whose image the strip lacks falls back to image 0, while
// disabled stays 1 even with a single image.
void TestLbFaceGeometry::glyphIndex_data()
{
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("hot");
    QTest::addColumn<bool>("pressed");
    QTest::addColumn<int>("numGlyphs");
    QTest::addColumn<int>("index");

    QTest::newRow("up") << true << false << false << 4 << 0;
    QTest::newRow("hot") << true << true << false << 4 << 3;
    QTest::newRow("pressed") << true << false << true << 4 << 2;
    QTest::newRow("hot and pressed: pressed wins") << true << true << true << 4 << 2;
    QTest::newRow("disabled") << false << true << false << 4 << 1;
    QTest::newRow("hot, only 3 images") << true << true << false << 3 << 0;
    QTest::newRow("pressed, only 2 images") << true << false << true << 2 << 0;
    QTest::newRow("disabled, one image") << false << false << false << 1 << 1;
}

void TestLbFaceGeometry::glyphIndex()
{
    QFETCH(bool, enabled);
    QFETCH(bool, hot);
    QFETCH(bool, pressed);
    QFETCH(int, numGlyphs);
    QFETCH(int, index);
    QCOMPARE(LbFace::glyphIndex(enabled, hot, pressed, numGlyphs), index);
}

QTEST_APPLESS_MAIN(TestLbFaceGeometry)
#include "tst_lbfacegeometry.moc"
