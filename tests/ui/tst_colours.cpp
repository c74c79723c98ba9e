#include "ui/Colours.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QTest>

// The station's named colours come from the flat button's stored values,
// which keep red in the low byte: a swapped byte would turn every navy
// heading, panel and keyboard maroon.
class TestColours : public QObject
{
    Q_OBJECT

private slots:
    void onScreen_data()
    {
        QTest::addColumn<QColor>("named");
        QTest::addColumn<QRgb>("rgb");
        QTest::newRow("navy") << Colours::kNavy << QRgb(0xFF000080);
        QTest::newRow("blue") << Colours::kBlue << QRgb(0xFF0000FF);
        QTest::newRow("maroon") << Colours::kMaroon << QRgb(0xFF800000);
        QTest::newRow("red") << Colours::kRed << QRgb(0xFFFF0000);
        QTest::newRow("olive") << Colours::kOlive << QRgb(0xFF808000);
        QTest::newRow("money green") << Colours::kMoneyGreen << QRgb(0xFFC0DCC0);
        QTest::newRow("light face") << Colours::kLightFace << QRgb(0xFFE3E3E3);
    }

    void onScreen()
    {
        QFETCH(QColor, named);
        QFETCH(QRgb, rgb);
        QCOMPARE(named.rgba(), rgb);
    }

    // A control given a background shows it when painted (without filling,
    // the parent would show through); the text colour reaches both roles a
    // label or a field paints its text with.
    void helpersPaint()
    {
        QLabel label(QStringLiteral("软键盘"));
        label.resize(80, 30);
        Colours::setBackground(&label, Colours::kNavy);
        Colours::setTextColour(&label, Colours::kWhite);
        QVERIFY(label.autoFillBackground());
        QCOMPARE(label.palette().color(QPalette::WindowText), Colours::kWhite);
        QCOMPARE(label.palette().color(QPalette::Text), Colours::kWhite);
        const QImage image = label.grab().toImage();
        QCOMPARE(image.pixelColor(image.width() - 1, image.height() - 1), Colours::kNavy);
    }
};

QTEST_MAIN(TestColours)
#include "tst_colours.moc"
