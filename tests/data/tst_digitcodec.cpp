/*
 * Checks unTools::EncodeDigits and DecodeDigits as a round trip on fixed examples, how
 * DecodeDigits treats digit strings the encoder never writes, that it throws OpacError on anything
 * but ASCII digits, and what unTools::trimBlanks strips. Each byte of the encoded text becomes
 * four digits, so three ASCII letters give twelve digits and one two-byte character gives eight.
 */
#include "data/OpacError.h"
#include "data/unTools.h"

#include <QTest>

// The digit encoding of the stored database login.
class TestDigitCodec : public QObject
{
    Q_OBJECT

private slots:
    void encodes_data()
    {
        QTest::addColumn<QString>("plain");
        QTest::addColumn<QString>("digits");
        QTest::newRow("empty") << QString() << QString();
        QTest::newRow("abc") << QStringLiteral("abc") << QStringLiteral("340334043407");
        QTest::newRow("sa") << QStringLiteral("sa") << QStringLiteral("37073403");
        // GBK D6 D0: one Chinese character is two bytes, eight digits.
        QTest::newRow("chinese character") << QStringLiteral("中") << QStringLiteral("73347300");
        QTest::newRow("mixed") << QStringLiteral("a中") << QStringLiteral("340373347300");
    }

    void encodes()
    {
        QFETCH(QString, plain);
        QFETCH(QString, digits);
        // Both directions are checked on every row, so each pair must be an exact round trip,
        // empty to empty included.
        QCOMPARE(unTools::EncodeDigits(plain), digits);
        QCOMPARE(unTools::DecodeDigits(digits), plain);
    }

    void encodedTextUsesOnlyFourDigits()
    {
        // Mixes wide characters, ASCII letters, digits, a blank and punctuation to cover many byte
        // values in one string.
        const QString digits = unTools::EncodeDigits(QStringLiteral("登录名 Lib_2026!"));
        // Every digit the encoder writes is one of 0, 3, 4 or 7.
        for (const QChar c : digits)
            QVERIFY2(QStringLiteral("0347").contains(c), qPrintable(digits));
    }

    void decodesWhatItDidNotEncode_data()
    {
        QTest::addColumn<QString>("digits");
        QTest::addColumn<QString>("plain");
        // 8 and 9 carry into the next group and the byte is cut to 8 bits.
        QTest::newRow("9999 is T") << QStringLiteral("9999") << QStringLiteral("T");
        // Digits the encoder never writes can still decode to the same letters.
        QTest::newRow("other digits of the same pairs") << QStringLiteral("251225152516") << QStringLiteral("abc");
        // Any trailing group shorter than four digits empties the whole result: the first eight of
        // these eleven digits form whole groups, yet nothing is returned.
        QTest::newRow("length not a multiple of 4") << QStringLiteral("34033404340") << QString();
        QTest::newRow("three digits") << QStringLiteral("340") << QString();
    }

    void decodesWhatItDidNotEncode()
    {
        QFETCH(QString, digits);
        QFETCH(QString, plain);
        QCOMPARE(unTools::DecodeDigits(digits), plain);
    }

    void nonDigitIsAnError_data()
    {
        QTest::addColumn<QString>("digits");
        QTest::newRow("letter") << QStringLiteral("34a3");
        QTest::newRow("blank inside") << QStringLiteral("3403 404");
        // A full-width digit is a Unicode digit, yet it is still rejected.
        QTest::newRow("full-width digit") << QStringLiteral("340３");
    }

    void nonDigitIsAnError()
    {
        QFETCH(QString, digits);
        try {
            unTools::DecodeDigits(digits);
            // Reached only if DecodeDigits did not throw.
            QFAIL("a non-digit was decoded");
        } catch (const OpacError &e) {
            // The message text is checked, not only the exception type.
            QVERIFY2(e.message().contains(QLatin1String("is not a valid integer value")), qPrintable(e.message()));
        }
    }

    void trimKeepsTheFullWidthBlank_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("trimmed");
        QTest::newRow("ascii blanks") << QStringLiteral("  abc \t") << QStringLiteral("abc");
        // The two literals join into one string, so control characters before abc and CR LF after
        // it are stripped as blanks.
        QTest::newRow("control characters") << QStringLiteral("\x01\x1f"
                                                              "abc\r\n")
                                            << QStringLiteral("abc");
        // U+3000 is kept at both ends, while the ASCII space after it is stripped.
        QTest::newRow("full-width blank stays") << QStringLiteral("\u3000abc\u3000 ") << QStringLiteral("\u3000abc\u3000");
        // Text made only of blanks trims to an empty string.
        QTest::newRow("only blanks") << QStringLiteral("   ") << QString();
    }

    void trimKeepsTheFullWidthBlank()
    {
        QFETCH(QString, text);
        QFETCH(QString, trimmed);
        QCOMPARE(unTools::trimBlanks(text), trimmed);
    }
};

QTEST_GUILESS_MAIN(TestDigitCodec)
#include "tst_digitcodec.moc"
