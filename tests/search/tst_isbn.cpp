/*
 * Table-driven check of Isbn::normalise. An ISBN-10 with hyphens, surrounded by ASCII blanks,
 * becomes 978, its first nine digits and a new check digit, whatever its tenth character. An
 * ISBN-13 only loses its hyphens, even with a wrong check digit. Any other input comes back
 * exactly as typed.
 */
#include "search/IsbnNormaliser.h"

#include <QTest>

class TestIsbn : public QObject
{
    Q_OBJECT

private slots:
    void normalise_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("expected");
        // 978702003220 weighted 1,3,1,3… sums to 76, so the check digit is 10−6 = 4.
        QTest::newRow("ISBN-10 with X check") << QStringLiteral("7-02-003220-X") << QStringLiteral("9787020032204");
        QTest::newRow("tenth character plays no part") << QStringLiteral("7020032209") << QStringLiteral("9787020032204");
        QTest::newRow("ISBN-10 digit check") << QStringLiteral("0-306-40615-2") << QStringLiteral("9780306406157");
        QTest::newRow("lower-case x dropped as well") << QStringLiteral("702003220x") << QStringLiteral("9787020032204");
        // 978100000003 weighted 1,3 alternately sums to 50, which leaves a check digit of 0 rather
        // than 10.
        QTest::newRow("check digit zero") << QStringLiteral("1-00000003-?") << QStringLiteral("9781000000030");
        QTest::newRow("ISBN-13 hyphens removed") << QStringLiteral("978-0-306-40615-7") << QStringLiteral("9780306406157");
        QTest::newRow("ISBN-13 wrong check kept") << QStringLiteral("978-7-5302-1191-2") << QStringLiteral("9787530211912");
        QTest::newRow("blanks around trimmed") << QStringLiteral(" \t7-02-003220-X  ") << QStringLiteral("9787020032204");
        // Too short to be either form, so even the hyphens are kept.
        QTest::newRow("too short keeps hyphens") << QStringLiteral("7-04") << QStringLiteral("7-04");
        QTest::newRow("prefix word") << QStringLiteral("ISBN 7-02-003220-X") << QStringLiteral("ISBN 7-02-003220-X");
        QTest::newRow("letter among first nine") << QStringLiteral("X-02-003220-9") << QStringLiteral("X-02-003220-9");
        QTest::newRow("inner blanks stay") << QStringLiteral("9 787020 032204") << QStringLiteral("9 787020 032204");
        QTest::newRow("full-width dash stays") << QStringLiteral("7－02－003220－X") << QStringLiteral("7－02－003220－X");
        // Nine digits and a Chinese character are eleven bytes, not an ISBN-10.
        QTest::newRow("Chinese tenth character") << QStringLiteral("702003220号") << QStringLiteral("702003220号");
        // U+3000 is not trimmed, so the input stays eleven characters and comes back unchanged.
        QTest::newRow("full-width blank is not trimmed")
            << QStringLiteral("\u30007020032209") << QStringLiteral("\u30007020032209");
        // Neither ten nor thirteen digits, so the input is returned as typed.
        QTest::newRow("twelve digits") << QStringLiteral("978702003220") << QStringLiteral("978702003220");
        QTest::newRow("thirteen with a letter") << QStringLiteral("978702003220X") << QStringLiteral("978702003220X");
        QTest::newRow("empty") << QString() << QString();
    }

    void normalise()
    {
        QFETCH(QString, typed);
        QFETCH(QString, expected);
        // Each row compares the whole returned string with the expected one.
        QCOMPARE(Isbn::normalise(typed), expected);
    }
};

QTEST_GUILESS_MAIN(TestIsbn)
#include "tst_isbn.moc"
