#include "RecordingInputMethods.h"

#include <QTest>

// What a field asks of the input methods when it gains and then loses the
// focus, given what is installed and which one was active at start.
class TestInputMethods : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void listIsSortedIgnoringCaseAndKeepsDuplicates()
    {
        RecordingInputMethods layer({{QStringLiteral("wb"), QStringLiteral("wubi")},
                                     {QStringLiteral("py"), QStringLiteral("Pinyin")},
                                     {QStringLiteral("sp"), QStringLiteral("Shuangpin")},
                                     {QStringLiteral("py2"), QStringLiteral("pinyin")}},
                                    QStringLiteral("sp"));
        QCOMPARE(layer.list(), QStringList({QStringLiteral("Pinyin"), QStringLiteral("pinyin"),
                                            QStringLiteral("Shuangpin"), QStringLiteral("wubi")}));
        QCOMPARE(layer.defaultName(), QStringLiteral("Shuangpin"));
    }

    void focusInAndOut_data()
    {
        QTest::addColumn<QString>("startedWith"); // the id active at start
        QTest::addColumn<bool>("open");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("onFocus");
        QTest::addColumn<QStringList>("onLeave");

        const QStringList none;
        const auto calls = [](const char *text) { return QString::fromUtf8(text).split(u',', Qt::SkipEmptyParts); };
        QTest::newRow("open, another input method") << QStringLiteral("us") << true << QStringLiteral("Pinyin") << calls("activate py,open")
                                                    << calls("activate us");
        QTest::newRow("open, the default one, other case") << QStringLiteral("py") << true << QStringLiteral("PINYIN") << calls("open") << none;
        QTest::newRow("name no longer installed: default layout") << QStringLiteral("us") << true << QStringLiteral("Cangjie")
                                                                    << calls("activate us,open") << calls("activate us");
        QTest::newRow("closed, no name: no layout changes") << QStringLiteral("py") << false << QStringLiteral("") << calls("close") << none;
        QTest::newRow("open, no name") << QStringLiteral("us") << true << QStringLiteral("") << calls("open") << none;
    }

    void focusInAndOut()
    {
        QFETCH(QString, startedWith);
        QFETCH(bool, open);
        QFETCH(QString, name);
        QFETCH(QStringList, onFocus);
        QFETCH(QStringList, onLeave);
        RecordingInputMethods layer({{QStringLiteral("py"), QStringLiteral("Pinyin")},
                                     {QStringLiteral("wb"), QStringLiteral("Wubi")}},
                                    startedWith);
        layer.fieldFocused(open, name);
        QCOMPARE(layer.calls, onFocus);
        layer.calls.clear();
        layer.fieldLeft(name);
        QCOMPARE(layer.calls, onLeave);
    }

    void nothingInstalledOnlySwitchesOnAndOff()
    {
        RecordingInputMethods layer({}, QStringLiteral("us"));
        layer.fieldFocused(true, QStringLiteral("Pinyin"));
        layer.fieldLeft(QStringLiteral("Pinyin"));
        // Leaving still brings the start layout back: harmless, as nothing else was activated.
        QCOMPARE(layer.calls, QStringList({QStringLiteral("open"), QStringLiteral("activate us")}));
    }
};

QTEST_APPLESS_MAIN(TestInputMethods)
#include "tst_inputmethods.moc"
