/*
 * Tests LbColor's conversion between the stored TColor value and QColor. Plain colours must come
 * out the same through every entry point and convert back to the same value. System colours are
 * values OR-ed with clSystemColor and are looked up in the palette passed to toQColor.
 */
#include "controls/LbColor.h"

#include <QPalette>
#include <QTest>

// The stored colour form and how it turns into a colour on screen.
class TestLbColor : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void plainColours_data();
    void plainColours();
    void systemColoursFollowThePalette_data();
    void systemColoursFollowThePalette();
    void noneIsNoColour();
};

void TestLbColor::plainColours_data()
{
    QTest::addColumn<TColor>("value");
    QTest::addColumn<QColor>("onScreen");

    // Red sits in the low byte, blue in the high one.
    QTest::newRow("red") << clRed << QColor(255, 0, 0);
    QTest::newRow("blue") << clBlue << QColor(0, 0, 255);
    QTest::newRow("olive") << clOlive << QColor(128, 128, 0);
    QTest::newRow("teal") << clTeal << QColor(0, 128, 128);
    QTest::newRow("sky blue") << clSkyBlue << QColor(166, 202, 240);
    // Worked example: in 0x00C0C0 the low byte C0 is red 192, the middle C0 is green 192 and the
    // high 00 is blue 0.
    QTest::newRow("gold preset face") << TColor(0x00C0C0) << QColor(192, 192, 0);
}

// Four routes are checked: toQColor with a default palette, plain, fromQColor and fromRgb. A plain
// value must give the same colour on each.
void TestLbColor::plainColours()
{
    QFETCH(TColor, value);
    QFETCH(QColor, onScreen);
    QCOMPARE(LbColor::toQColor(value, QPalette()), onScreen);
    QCOMPARE(LbColor::plain(value), onScreen);
    QCOMPARE(LbColor::fromQColor(onScreen), value);
    QCOMPARE(LbColor::fromRgb(onScreen.red(), onScreen.green(), onScreen.blue()), value);
}

// Each row pairs a system colour with the palette role it must read; button shadow and desktop
// both read Dark.
void TestLbColor::systemColoursFollowThePalette_data()
{
    QTest::addColumn<TColor>("value");
    QTest::addColumn<QPalette::ColorRole>("role");

    QTest::newRow("button face") << clBtnFace << QPalette::Button;
    QTest::newRow("3-D light") << cl3DLight << QPalette::Midlight;
    QTest::newRow("button shadow") << clBtnShadow << QPalette::Dark;
    QTest::newRow("button text") << clBtnText << QPalette::ButtonText;
    QTest::newRow("window") << clWindow << QPalette::Base;
    QTest::newRow("window text") << clWindowText << QPalette::Text;
    QTest::newRow("highlight") << clHighlight << QPalette::Highlight;
    QTest::newRow("desktop") << clBackground << QPalette::Dark;
}

void TestLbColor::systemColoursFollowThePalette()
{
    QFETCH(TColor, value);
    QFETCH(QPalette::ColorRole, role);

    QVERIFY(LbColor::isSystem(value));
    // Every role a colour of its own, so the wrong role cannot match by chance.
    QPalette palette;
    for (int r = 0; r < QPalette::NColorRoles; ++r)
        palette.setColor(QPalette::ColorRole(r), QColor(r * 9, 200 - r * 7, 17 + r));
    QCOMPARE(LbColor::toQColor(value, palette), palette.color(role));
}

void TestLbColor::noneIsNoColour()
{
    // clNone is not a system colour and becomes a fully transparent colour.
    QVERIFY(!LbColor::isSystem(clNone));
    QCOMPARE(LbColor::toQColor(clNone, QPalette()).alpha(), 0);
    // An index the theme does not have is black.
    QCOMPARE(LbColor::toQColor(clSystemColor | 99, QPalette()), QColor(Qt::black));
}

QTEST_APPLESS_MAIN(TestLbColor)
#include "tst_lbcolor.moc"
