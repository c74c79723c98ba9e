/*
 * Renders a TLbSpeedButton into an image and checks single pixels and ink bounding boxes against
 * the colours and positions its painting must produce for each style, state and property. Each
 * test function gets a fresh button parented to a 200 x 100 host from init, and cleanup deletes
 * both, so no setting carries over from one test or data row to the next. The helpers do all the
 * reading: shot paints onto a transparent ARGB image so unpainted pixels read as alpha 0, makeHot
 * sends an enter event to put the button in its hovered state, and inkBox finds where anything
 * other than the face colour was drawn. Each data-driven test gets its rows from the _data
 * function of the same name through named QTest columns.
 */
#include "controls/TLbSpeedButton.h"

#include <QEnterEvent>
#include <QTest>

// What the button's face looks like, read back pixel by pixel from a
// rendering of the real widget, at the places the drawing rules fix.
class TestSpeedButtonPaint : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void modernGradientSplit_data();
    void modernGradientSplit();
    void faceColour_data();
    void faceColour();
    void frame_data();
    void frame();
    void modernFrame();
    void transparentFaceIsNotFilled();
    void captionOffset_data();
    void captionOffset();
    void disabledCaptionIsGrey();
    void glyphImage_data();
    void glyphImage();
    void glyphWithoutCountDrawsNothing();
    void popupArrow();

private:
    // Owns the button through Qt parent-child ownership, so deleting it in cleanup also deletes
    // m_button.
    QWidget *m_host = nullptr;
    // Child of m_host, created anew by init for every test function and data row, and never
    // deleted on its own.
    TLbSpeedButton *m_button = nullptr;
};

namespace {

// The button alone on a transparent ground, so what it leaves unpainted
// (where the parent would show through) reads as alpha 0.
QImage shot(TLbSpeedButton *b)
{
    // An alpha-capable format is needed for the alpha 0 checks in modernFrame and
    // transparentFaceIsNotFilled.
    QImage image(b->size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    // An empty QRegion renders the whole widget, and passing only DrawChildren leaves out
    // DrawWindowBackground, so the widget's own background is not filled and only the button's
    // paint code touches the image.
    b->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

// Sends the enter event synchronously, so the button is already hovered before the next shot; all
// three positions are (1, 1), which lies inside every button size used here.
void makeHot(TLbSpeedButton *b)
{
    QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QCoreApplication::sendEvent(b, &enter);
}

// QColor equality also compares alpha, so a transparent pixel never matches an opaque expected
// colour.
QColor at(const QImage &image, int x, int y)
{
    return image.pixelColor(x, y);
}

// Bounding box of the pixels inside `area` that differ from `background`.
QRect inkBox(const QImage &image, const QRect &area, QRgb background)
{
    // Uniting a null QRect with a one-pixel rect gives that pixel, so the box grows from nothing;
    // if no pixel differs it stays null, which the tests compare with QRect() to mean nothing was
    // drawn.
    QRect box;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixel(x, y) != background)
                box |= QRect(x, y, 1, 1);
    return box;
}

// A fixed family and pixel size keep the caption's ink from depending on the default application
// font.
QFont captionFont()
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(16);
    f.setBold(true);
    return f;
}

// 64 x 16: red, lime, blue, yellow images, each with a magenta bottom-left
// pixel, the colour that must not paint.
QImage fourImageStrip()
{
    // Image n covers columns n * 16 to n * 16 + 15, so image 2 (blue) starts at x = 32.
    QImage strip(64, 16, QImage::Format_RGB32);
    const QColor colours[] = {Qt::red, Qt::green, Qt::blue, Qt::yellow};
    for (int n = 0; n < 4; ++n) {
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                strip.setPixelColor(n * 16 + x, y, colours[n]);
        // (n * 16, 15) is the bottom-left pixel of image n; it is set after the fill so it
        // replaces the fill colour there.
        strip.setPixelColor(n * 16, 15, Qt::magenta);
    }
    return strip;
}

} // namespace

void TestSpeedButtonPaint::init()
{
    // The button is never shown, because render paints it without that.
    m_host = new QWidget;
    m_host->resize(200, 100);
    m_button = new TLbSpeedButton(m_host);
}

void TestSpeedButtonPaint::cleanup()
{
    // Both pointers are reset because the button went with its host.
    delete m_host;
    m_host = nullptr;
    m_button = nullptr;
}

void TestSpeedButtonPaint::modernGradientSplit_data()
{
    QTest::addColumn<bool>("down");
    QTest::addColumn<int>("split");

    // For a 20-pixel-high button the split row is 5 at rest and one row lower, 6, while pressed.
    QTest::newRow("up") << false << 5;
    QTest::newRow("pressed") << true << 6;
}

void TestSpeedButtonPaint::modernGradientSplit()
{
    QFETCH(bool, down);
    QFETCH(int, split);

    m_button->resize(40, 20);
    m_button->setButtonStyle(bsModern);
    // A black face with a white light colour makes the gradient run from white to black, so the
    // red channel alone gives each row's brightness.
    m_button->setColor(clBlack);
    m_button->setLightColor(clWhite);
    m_button->setDown(down);
    const QImage image = shot(m_button);

    // White at the top edge down to black at the split, then back up: the
    // darkest row is the last of the upper gradient (30/31 of the way to
    // black), the split row the third band of the lower one.
    QCOMPARE(at(image, 20, split - 1), QColor(8, 8, 8));
    QCOMPARE(at(image, 20, split), QColor(16, 16, 16));
    // Starts at row 2, leaving the top two rows unchecked, and requires strictly darker rows all
    // the way to the row above the split.
    for (int y = 2; y < split - 1; ++y)
        QVERIFY2(at(image, 20, y).red() > at(image, 20, y + 1).red(), qPrintable(QString::number(y)));
    // Below the split the brightness may stay level or rise, checked up to row 17, so the last two
    // rows are not checked.
    for (int y = split; y < 20 - 3; ++y)
        QVERIFY2(at(image, 20, y).red() <= at(image, 20, y + 1).red(), qPrintable(QString::number(y)));
}

void TestSpeedButtonPaint::faceColour_data()
{
    QTest::addColumn<bool>("hot");
    QTest::addColumn<bool>("down");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<TColor>("hotTrackColor");
    QTest::addColumn<TColor>("colorWhenDown");
    QTest::addColumn<QColor>("face");

    // These are the QColor forms of the base clRed, the hot clLime and the down clBlue.
    const QColor red(255, 0, 0), lime(0, 255, 0), blue(0, 0, 255);
    QTest::newRow("up") << false << false << true << clLime << clBlue << red;
    QTest::newRow("hot") << true << false << true << clLime << clBlue << lime;
    QTest::newRow("pressed") << false << true << true << clLime << clBlue << blue;
    QTest::newRow("hot and pressed: pressed wins") << true << true << true << clLime << clBlue << blue;
    // A clNone colour makes that state fall back instead of painting it: hot falls back to the
    // base colour, and pressed falls back to the hot colour when hot, else to the base.
    QTest::newRow("hot without a hot colour") << true << false << true << clNone << clBlue << red;
    QTest::newRow("pressed without a down colour") << false << true << true << clLime << clNone << red;
    QTest::newRow("hot and pressed without a down colour") << true << true << true << clLime << clNone << lime;
    // A disabled button that is down paints like one at rest.
    QTest::newRow("disabled and down is not pressed") << false << true << false << clLime << clBlue << red;
}

void TestSpeedButtonPaint::faceColour()
{
    QFETCH(bool, hot);
    QFETCH(bool, down);
    QFETCH(bool, enabled);
    QFETCH(TColor, hotTrackColor);
    QFETCH(TColor, colorWhenDown);
    QFETCH(QColor, face);

    m_button->resize(30, 20);
    m_button->setColor(clRed);
    m_button->setHotTrackColor(hotTrackColor);
    m_button->setColorWhenDown(colorWhenDown);
    m_button->setDown(down);
    m_button->setEnabled(enabled);
    if (hot)
        makeHot(m_button);
    // (15, 10) is the middle of the 30 x 20 button, well away from the one-pixel frame.
    QCOMPARE(at(shot(m_button), 15, 10), face);
}

void TestSpeedButtonPaint::frame_data()
{
    QTest::addColumn<TLbSpeedButtonStyle>("style");
    QTest::addColumn<bool>("flat");
    QTest::addColumn<bool>("hot");
    QTest::addColumn<bool>("down");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QString>("frame");

    const QString raised = QStringLiteral("raised"), sunken = QStringLiteral("sunken"), none = QStringLiteral("none");
    QTest::newRow("up") << bsNormal << false << false << false << true << raised;
    QTest::newRow("pressed") << bsNormal << false << false << true << true << sunken;
    QTest::newRow("encarta pressed") << bsEncarta << false << false << true << true << sunken;
    // Down while disabled still draws the raised frame, and a flat button draws no frame at rest
    // or when disabled, even when down.
    QTest::newRow("disabled and down") << bsNormal << false << false << true << false << raised;
    QTest::newRow("flat up") << bsNormal << true << false << false << true << none;
    QTest::newRow("flat hot") << bsNormal << true << true << false << true << raised;
    QTest::newRow("flat pressed") << bsNormal << true << false << true << true << sunken;
    QTest::newRow("flat, disabled and down") << bsNormal << true << false << true << false << none;
}

void TestSpeedButtonPaint::frame()
{
    QFETCH(TLbSpeedButtonStyle, style);
    QFETCH(bool, flat);
    QFETCH(bool, hot);
    QFETCH(bool, down);
    QFETCH(bool, enabled);
    QFETCH(QString, frame);

    m_button->resize(30, 20);
    m_button->setButtonStyle(style);
    // Three distinct colours let each edge pixel show whether the face, light or shadow colour
    // drew it.
    m_button->setColor(clGray);
    m_button->setLightColor(clLime);
    m_button->setShadowColor(clBlue);
    m_button->setFlat(flat);
    m_button->setDown(down);
    m_button->setEnabled(enabled);
    if (hot)
        makeHot(m_button);
    const QImage image = shot(m_button);

    const QColor face(128, 128, 128), light(0, 255, 0), shadow(0, 0, 255);
    // With no frame, both edges keep the face colour.
    QColor topLeft = face, bottomRight = face;
    if (frame == QLatin1String("raised")) {
        topLeft = light;
        bottomRight = shadow;
    } else if (frame == QLatin1String("sunken")) {
        topLeft = shadow;
        bottomRight = light;
    }
    QCOMPARE(at(image, 0, 10), topLeft); // left edge
    QCOMPARE(at(image, 15, 0), topLeft); // top edge
    QCOMPARE(at(image, 0, 19), topLeft); // bottom-left corner belongs to the left edge
    QCOMPARE(at(image, 29, 0), bottomRight); // top-right corner belongs to the right edge
    QCOMPARE(at(image, 29, 10), bottomRight); // right edge
    QCOMPARE(at(image, 15, 19), bottomRight); // bottom edge
    QCOMPARE(at(image, 1, 1), face); // one pixel only
}

void TestSpeedButtonPaint::modernFrame()
{
    m_button->resize(30, 20);
    m_button->setButtonStyle(bsModern);
    m_button->setColor(clGray);
    m_button->setLightColor(clGray);
    m_button->setShadowColor(clBlue);
    m_button->setFlat(true); // has no say in this style

    QImage image = shot(m_button);
    const QColor face(128, 128, 128), shadow(0, 0, 255);
    QCOMPARE(at(image, 15, 0), shadow); // rounded outline
    QCOMPARE(at(image, 0, 10), shadow);
    QCOMPARE(at(image, 15, 1), face); // inner rectangle in the face colour
    QCOMPARE(at(image, 28, 10), face);
    // Pixel (0, 0) is outside the rounded outline, so it is left unpainted.
    QCOMPARE(image.pixelColor(0, 0).alpha(), 0); // the rounded corner lets the parent show

    m_button->setDown(true);
    image = shot(m_button);
    QCOMPARE(at(image, 15, 1), shadow); // inner rectangle turns to the shadow colour
    QCOMPARE(at(image, 28, 10), shadow);
}

void TestSpeedButtonPaint::transparentFaceIsNotFilled()
{
    m_button->resize(30, 20);
    m_button->setColor(clRed);
    m_button->setLightColor(clLime);
    // The face stays unfilled, yet the left edge is still drawn in the light colour.
    m_button->setTransparent(true);
    QImage image = shot(m_button);
    QCOMPARE(image.pixelColor(15, 10).alpha(), 0);
    QCOMPARE(at(image, 0, 10), QColor(0, 255, 0)); // the frame still is

    m_button->setButtonStyle(bsModern); // no gradient either
    image = shot(m_button);
    QCOMPARE(image.pixelColor(15, 10).alpha(), 0);
}

void TestSpeedButtonPaint::captionOffset_data()
{
    QTest::addColumn<TLbSpeedButtonStyle>("style");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QPoint>("shift");
    QTest::addColumn<bool>("sameWidth");

    // sameWidth false marks a row where the caption's width changes, so only its vertical shift
    // and growth are checked.
    QTest::newRow("normal pressed") << bsNormal << true << QPoint(1, 1) << true;
    QTest::newRow("modern pressed") << bsModern << true << QPoint(1, 1) << true;
    // Down while disabled leaves the caption where it is.
    QTest::newRow("disabled and down") << bsNormal << false << QPoint(0, 0) << true;
    // Encarta turns the caption bold instead of moving it.
    QTest::newRow("encarta pressed") << bsEncarta << true << QPoint(0, 0) << false;
}

void TestSpeedButtonPaint::captionOffset()
{
    QFETCH(TLbSpeedButtonStyle, style);
    QFETCH(bool, enabled);
    QFETCH(QPoint, shift);
    QFETCH(bool, sameWidth);

    m_button->resize(60, 30);
    m_button->setButtonStyle(style);
    m_button->setAlignment(taCenter);
    // A white face and light colour with black text make every non-white pixel inside the frame
    // part of the caption.
    m_button->setColor(clWhite);
    m_button->setLightColor(clWhite);
    m_button->setFontColor(clBlack);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(16);
    m_button->setFont(font);
    m_button->setCaption(QStringLiteral("HI"));
    m_button->setEnabled(enabled);

    // The 60 x 30 button less a 3-pixel border, so frame pixels are not counted as ink.
    const QRect inside(3, 3, 54, 24);
    const QRect up = inkBox(shot(m_button), inside, qRgb(255, 255, 255));
    // Only setDown changes between the two shots, so any change in the box comes from the pressed
    // state.
    m_button->setDown(true);
    const QRect pressed = inkBox(shot(m_button), inside, qRgb(255, 255, 255));
    // Without this, both boxes could be null and a zero shift would compare equal with nothing
    // drawn.
    QVERIFY(!up.isEmpty());
    QCOMPARE(pressed.top() - up.top(), shift.y());
    if (sameWidth) {
        QCOMPARE(pressed.left() - up.left(), shift.x());
        QCOMPARE(pressed.size(), up.size());
    } else {
        // Only the width is checked here, not the left edge or size.
        QVERIFY(pressed.width() > up.width());
    }
}

void TestSpeedButtonPaint::disabledCaptionIsGrey()
{
    m_button->resize(60, 30);
    m_button->setColor(clWhite);
    m_button->setFontColor(clBlue);
    m_button->setFont(captionFont());
    m_button->setCaption(QStringLiteral("HI"));
    // A 2-pixel margin keeps the frame out of the search.
    const QRect inside(2, 2, 56, 26);

    // Starts from white and keeps the pixel with the lowest HSL lightness, the first one found on
    // a tie, so on a white face it returns the caption's darkest drawn colour.
    auto darkest = [&] {
        const QImage image = shot(m_button);
        QColor result(Qt::white);
        for (int y = inside.top(); y <= inside.bottom(); ++y)
            for (int x = inside.left(); x <= inside.right(); ++x)
                if (image.pixelColor(x, y).lightness() < result.lightness())
                    result = image.pixelColor(x, y);
        return result;
    };
    // Enabled, the darkest ink is the full font colour; disabled, it is mid grey (128, 128, 128)
    // whatever the font colour.
    QCOMPARE(darkest(), QColor(0, 0, 255));
    m_button->setEnabled(false);
    QCOMPARE(darkest(), QColor(128, 128, 128));
}

void TestSpeedButtonPaint::glyphImage_data()
{
    QTest::addColumn<bool>("hot");
    QTest::addColumn<bool>("down");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QColor>("image");

    // Image index per state: 0 at rest, 3 hot, 2 pressed and 1 disabled; pressed wins over hot,
    // and disabled wins over both.
    QTest::newRow("up: image 0") << false << false << true << QColor(Qt::red);
    QTest::newRow("hot: image 3") << true << false << true << QColor(Qt::yellow);
    QTest::newRow("pressed: image 2") << false << true << true << QColor(Qt::blue);
    QTest::newRow("hot and pressed: image 2") << true << true << true << QColor(Qt::blue);
    QTest::newRow("disabled: image 1") << false << false << false << QColor(Qt::green);
    QTest::newRow("disabled, hot and down: image 1") << true << true << false << QColor(Qt::green);
}

void TestSpeedButtonPaint::glyphImage()
{
    QFETCH(bool, hot);
    QFETCH(bool, down);
    QFETCH(bool, enabled);
    QFETCH(QColor, image);

    m_button->resize(40, 24);
    m_button->setColor(clWhite);
    m_button->setGlyph(fourImageStrip());
    m_button->setDown(down);
    m_button->setEnabled(enabled);
    if (hot)
        makeHot(m_button);
    const QImage face = shot(m_button);

    // Glyph on the left, 4 pixels in, centred vertically: (4, 4), one pixel
    // further down and right while pressed.
    const int o = (down && enabled) ? 1 : 0;
    const QPoint glyph(4 + o, 4 + o);
    // (8, 8) from the glyph's corner is its middle, and (15, 0) is its top-right pixel.
    QCOMPARE(at(face, glyph.x() + 8, glyph.y() + 8), image);
    QCOMPARE(at(face, glyph.x() + 15, glyph.y()), image);
    // The image's bottom-left colour does not paint; its neighbour does.
    QCOMPARE(at(face, glyph.x(), glyph.y() + 15), QColor(Qt::white));
    QCOMPARE(at(face, glyph.x() + 1, glyph.y() + 15), image);
    QCOMPARE(at(face, glyph.x() + 16, glyph.y() + 8), QColor(Qt::white)); // one image wide
}

void TestSpeedButtonPaint::glyphWithoutCountDrawsNothing()
{
    m_button->resize(40, 24);
    m_button->setColor(clWhite);
    m_button->setGlyph(fourImageStrip());
    // With a glyph count of zero no image is drawn, even though a strip is set.
    m_button->setNumGlyphs(0);
    const QImage face = shot(m_button);
    // A null box means no pixel inside the frame differs from the white face.
    QCOMPARE(inkBox(face, QRect(1, 1, 38, 22), qRgb(255, 255, 255)), QRect());
}

void TestSpeedButtonPaint::popupArrow()
{
    m_button->resize(40, 20);
    m_button->setColor(clWhite);
    QImage face = shot(m_button);
    // Without a popup menu, nothing but the face is drawn inside the frame.
    QCOMPARE(inkBox(face, QRect(1, 1, 38, 18), qRgb(255, 255, 255)), QRect());

    QMenu menu;
    // Only the presence of a menu matters here; it is never shown.
    m_button->setPopupMenu(&menu);
    face = shot(m_button);
    // Rows of 5, 3 and 1 black pixels from (W - 11, H div 2 - 1), nothing else.
    QCOMPARE(inkBox(face, QRect(1, 1, 38, 18), qRgb(255, 255, 255)), QRect(29, 9, 5, 3));
    for (int x = 29; x <= 33; ++x)
        QCOMPARE(at(face, x, 9), QColor(Qt::black));
    // Each row is one pixel shorter at both ends than the row above, so those end positions stay
    // white.
    QCOMPARE(at(face, 29, 10), QColor(Qt::white));
    for (int x = 30; x <= 32; ++x)
        QCOMPARE(at(face, x, 10), QColor(Qt::black));
    QCOMPARE(at(face, 30, 11), QColor(Qt::white));
    QCOMPARE(at(face, 31, 11), QColor(Qt::black));
    QCOMPARE(at(face, 32, 11), QColor(Qt::white));
}

QTEST_MAIN(TestSpeedButtonPaint)
#include "tst_speedbuttonpaint.moc"
