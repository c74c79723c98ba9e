#include "controls/LbGradient.h"

#include <QTest>

// The 32-band gradient, checked on the colour each row ends up with once the
// bands are painted in order.
class TestLbGradient : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void rowColours_data();
    void rowColours();
    void tallAreaUsesWiderBands();
    void emptyAreas();
};

namespace {

// Red channel of each row between top and bottom after painting the bands.
QList<int> paintedRows(const QList<LbGradientBand> &bands, int top, int bottom)
{
    QList<int> rows(bottom - top, -1);
    for (const LbGradientBand &band : bands) {
        for (int y = band.rect.top(); y <= band.rect.bottom(); ++y)
            rows[y - top] = band.color.red();
    }
    return rows;
}

} // namespace

void TestLbGradient::rowColours_data()
{
    QTest::addColumn<int>("top");
    QTest::addColumn<int>("bottom");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<QList<int>>("rows");

    // 31 rows: one band per row, band 30 last; never reaches the end colour.
    QList<int> ramp;
    for (int i = 0; i <= 30; ++i)
        ramp << i * 2;
    QTest::newRow("31 rows, 0 to 62") << 0 << 31 << 0 << 62 << ramp;
    // 3 rows: bands overlap, the last band starting in a row wins it.
    // Rows start at bands 0, 11 and 21; the winners are bands 10, 20 and 30.
    QTest::newRow("3 rows, 255 to 0") << 2 << 5 << 255 << 0 << QList<int>{172, 90, 8};
    QTest::newRow("3 rows, 0 to 255") << 5 << 8 << 0 << 255 << QList<int>{82, 164, 246};
    QTest::newRow("single row") << 0 << 1 << 0 << 255 << QList<int>{246};
}

void TestLbGradient::rowColours()
{
    QFETCH(int, top);
    QFETCH(int, bottom);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QList<int>, rows);

    const auto bands = lbGradientBands(10, top, 20, bottom, QColor(from, 0, 0), QColor(to, 0, 0));
    QCOMPARE(paintedRows(bands, top, bottom), rows);
    for (const LbGradientBand &band : bands) {
        QCOMPARE(band.rect.left(), 10);
        QCOMPARE(band.rect.right(), 19); // right edge excluded
    }
}

void TestLbGradient::tallAreaUsesWiderBands()
{
    // 93 rows: bands of 93 div 31 + 1 = 4 rows starting every 3, so every
    // band but the last is partly painted over by the next.
    const auto bands = lbGradientBands(0, 0, 5, 93, QColor(0, 0, 0), QColor(0, 0, 0));
    QCOMPARE(bands.size(), 31);
    QCOMPARE(bands.first().rect, QRect(0, 0, 5, 4));
    QCOMPARE(bands.at(1).rect.top(), 3);
    QCOMPARE(bands.last().rect, QRect(0, 90, 5, 3)); // cut at the bottom
    // Channels move independently, each 1/31 of its own distance per band.
    const auto mixed = lbGradientBands(0, 0, 1, 31, QColor(0, 255, 31), QColor(31, 0, 0));
    QCOMPARE(mixed.at(1).color, QColor(1, 246, 30));
}

void TestLbGradient::emptyAreas()
{
    QVERIFY(lbGradientBands(0, 0, 0, 10, Qt::red, Qt::blue).isEmpty());
    QVERIFY(lbGradientBands(0, 5, 10, 5, Qt::red, Qt::blue).isEmpty());
}

QTEST_APPLESS_MAIN(TestLbGradient)
#include "tst_lbgradient.moc"
