#include "demo/DemoRandom.h"

#include <QTest>

// Every composed record of the demo catalogue is drawn from this source, and
// tests, benches and the README rely on those records staying the same: the
// source must give the same numbers on every machine and compiler.
class TestDemoRandom : public QObject
{
    Q_OBJECT

private slots:
    // SplitMix64's published sequence.
    void sequence_data()
    {
        QTest::addColumn<quint64>("seed");
        QTest::addColumn<QList<quint64>>("expected");
        QTest::newRow("seed 0") << quint64(0)
                                << QList<quint64>{0xE220A8397B1DCDAFull, 0x6E789E6AA1B965F4ull, 0x06C45D188009454Full};
        QTest::newRow("seed 1234567") << quint64(1234567) << QList<quint64>{0x599ED017FB08FC85ull, 0x2C73F08458540FA5ull};
    }

    void sequence()
    {
        QFETCH(quint64, seed);
        QFETCH(QList<quint64>, expected);
        DemoRandom random(seed);
        for (quint64 value : expected)
            QCOMPARE(random.next(), value);
    }

    // A zero weight is never chosen, whatever the draw; the last index with a
    // weight is reachable.
    void weightedSkipsZeroWeights()
    {
        DemoRandom random(42);
        QList<int> counts(4);
        for (int i = 0; i < 2000; ++i) {
            const int index = random.weighted({0, 3, 0, 1});
            QVERIFY2(index == 1 || index == 3, qPrintable(QString::number(index)));
            ++counts[index];
        }
        QVERIFY(counts[1] > counts[3]);
        QVERIFY(counts[3] > 0);
    }

    void betweenStaysInside()
    {
        DemoRandom random(7);
        bool low = false, high = false;
        for (int i = 0; i < 1000; ++i) {
            const int value = random.between(3, 5);
            QVERIFY(value >= 3 && value <= 5);
            low |= value == 3;
            high |= value == 5;
        }
        QVERIFY(low && high);
    }
};

QTEST_GUILESS_MAIN(TestDemoRandom)
#include "tst_demorandom.moc"
