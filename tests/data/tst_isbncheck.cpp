#include "data/IsbnCheck.h"

#include <QTest>

// The search turns a typed ten-character ISBN into the thirteen digits the
// catalogue holds, and the demo catalogue prints both: one routine for each
// check character, tested against published ISBNs.
class TestIsbnCheck : public QObject
{
    Q_OBJECT

private slots:
    void isbn10_data()
    {
        QTest::addColumn<QString>("nine");
        QTest::addColumn<QChar>("check");
        QTest::newRow("digit") << QStringLiteral("030640615") << QChar(u'2');
        QTest::newRow("X for ten") << QStringLiteral("080442957") << QChar(u'X');
        QTest::newRow("zero, not eleven") << QStringLiteral("000000000") << QChar(u'0');
        QTest::newRow("Chinese publisher") << QStringLiteral("753021191") << QChar(u'9');
        QTest::newRow("all nines") << QStringLiteral("999999999") << QChar(u'9');
    }

    void isbn10()
    {
        QFETCH(QString, nine);
        QFETCH(QChar, check);
        QCOMPARE(IsbnCheck::isbn10(nine), check);
    }

    void ean13_data()
    {
        QTest::addColumn<QString>("twelve");
        QTest::addColumn<QChar>("check");
        QTest::newRow("digit") << QStringLiteral("978030640615") << QChar(u'7');
        QTest::newRow("zero, not ten") << QStringLiteral("978100000003") << QChar(u'0');
        QTest::newRow("Chinese publisher") << QStringLiteral("978753021191") << QChar(u'5');
        QTest::newRow("all nines") << QStringLiteral("999999999999") << QChar(u'4');
        // The same nine digits as the ISBN-10 row above: the thirteen-digit
        // form has a check of its own.
        QTest::newRow("from an ISBN-10") << QStringLiteral("978080442957") << QChar(u'3');
    }

    void ean13()
    {
        QFETCH(QString, twelve);
        QFETCH(QChar, check);
        QCOMPARE(IsbnCheck::ean13(twelve), check);
    }
};

QTEST_GUILESS_MAIN(TestIsbnCheck)
#include "tst_isbncheck.moc"
