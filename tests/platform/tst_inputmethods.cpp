/*
 * Checks the name list, the default name, and the calls a field causes when it gains and then
 * loses the focus, using RecordingInputMethods: its overrides feed a fixed table to the
 * InputMethods base and record the base's requests. Each row builds a layer from the id active at
 * start, calls fieldFocused and then fieldLeft, and compares the recorded calls after each step.
 * The calls are cleared in between, so each list covers one step only.
 */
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
        // Installed order is wb, py, sp, py2, and the active id is "sp".
        RecordingInputMethods layer(QList<std::pair<QString, QString>>{{QStringLiteral("wb"), QStringLiteral("wubi")},
                                                                       {QStringLiteral("py"), QStringLiteral("Pinyin")},
                                                                       {QStringLiteral("sp"), QStringLiteral("Shuangpin")},
                                                                       {QStringLiteral("py2"), QStringLiteral("pinyin")}},
                                    QStringLiteral("sp"));
        // Names that differ only in case are both kept, here in their installed order.
        QCOMPARE(layer.list(), QStringList({QStringLiteral("Pinyin"), QStringLiteral("pinyin"), QStringLiteral("Shuangpin"),
                                            QStringLiteral("wubi")}));
        // The default is the display name of the id active at start: sp gives "Shuangpin".
        QCOMPARE(layer.defaultName(), QStringLiteral("Shuangpin"));
    }

    void focusInAndOut_data()
    {
        // An id absent from the table, such as "us", stands for a plain keyboard layout.
        QTest::addColumn<QString>("startedWith"); // the id active at start
        QTest::addColumn<bool>("open");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("onFocus");
        QTest::addColumn<QStringList>("onLeave");

        const QStringList none;
        // Turns "a,b" into a list of two calls, and "" into an empty list.
        const auto calls = [](const char *text) { return QString::fromUtf8(text).split(u',', Qt::SkipEmptyParts); };
        // When the start id is not the chosen one, focusing activates and opens it, and leaving
        // reactivates the start id.
        QTest::newRow("open, another input method") << QStringLiteral("us") << true << QStringLiteral("Pinyin")
                                                    << calls("activate py,open py") << calls("activate us");
        // "PINYIN" matches "Pinyin" regardless of case. Since py is already active, focusing only
        // opens it and leaving has nothing to undo.
        QTest::newRow("open, the default one, other case")
            << QStringLiteral("py") << true << QStringLiteral("PINYIN") << calls("open py") << none;
        // A framework names its input methods in its own locale: a choice
        // stored under another locale, or by unique name, still resolves.
        QTest::newRow("by native name") << QStringLiteral("us") << true << QStringLiteral("拼音")
                                        << calls("activate py,open py") << calls("activate us");
        // "wb" matches no display name, but it matches an id.
        QTest::newRow("by unique name") << QStringLiteral("us") << true << QStringLiteral("wb")
                                        << calls("activate wb,open wb") << calls("activate us");
        QTest::newRow("by unique name, other case")
            << QStringLiteral("us") << true << QStringLiteral("WB") << calls("activate wb,open wb") << calls("activate us");
        // "Shape" is the id of the Cangjie5 entry and also the display name of sh. The display
        // name wins, so sh is activated.
        QTest::newRow("display name before another's unique name") << QStringLiteral("us") << true << QStringLiteral("Shape")
                                                                   << calls("activate sh,open sh") << calls("activate us");
        // Switching "on" would bring in the framework's own choice: with no
        // input method to bring, the field takes letters.
        QTest::newRow("name no longer installed, layout default: letters")
            << QStringLiteral("us") << true << QStringLiteral("Cangjie") << calls("activate us,close")
            << calls("activate us");
        // Started on py, an unmatched name reactivates py and opens it.
        QTest::newRow("name no longer installed, input method default")
            << QStringLiteral("py") << true << QStringLiteral("Cangjie") << calls("activate py,open py")
            << calls("activate py");
        // An empty name asks for letters, so nothing is activated and leaving does nothing.
        QTest::newRow("English input chosen: letters")
            << QStringLiteral("us") << true << QStringLiteral("") << calls("close") << none;
        QTest::newRow("English input, input method default")
            << QStringLiteral("py") << true << QStringLiteral("") << calls("open py") << none;
        // With open false and no name, only a close is requested.
        QTest::newRow("closed, no name: no layout changes")
            << QStringLiteral("py") << false << QStringLiteral("") << calls("close") << none;
        // With open false, a named method is still activated, then closed.
        QTest::newRow("closed with a name") << QStringLiteral("us") << false << QStringLiteral("Pinyin")
                                            << calls("activate py,close") << calls("activate us");
    }

    void focusInAndOut()
    {
        QFETCH(QString, startedWith);
        QFETCH(bool, open);
        QFETCH(QString, name);
        QFETCH(QStringList, onFocus);
        QFETCH(QStringList, onLeave);
        // Each entry is id, display name, and native name. The last two entries have no native
        // name.
        RecordingInputMethods
            layer(QList<RecordingInputMethods::Entry>{{QStringLiteral("py"), QStringLiteral("Pinyin"),
                                                       QStringLiteral("拼音")},
                                                      {QStringLiteral("wb"), QStringLiteral("Wubi"), QStringLiteral("五笔")},
                                                      {QStringLiteral("Shape"), QStringLiteral("Cangjie5"), QString()},
                                                      {QStringLiteral("sh"), QStringLiteral("Shape"), QString()}},
                  startedWith);
        layer.fieldFocused(open, name);
        QCOMPARE(layer.calls, onFocus);
        // Clearing here keeps the focus calls out of the leave comparison.
        layer.calls.clear();
        layer.fieldLeft(name);
        QCOMPARE(layer.calls, onLeave);
    }

    void nothingInstalledSwitchesOff()
    {
        // An empty table: "Pinyin" can match nothing.
        RecordingInputMethods layer(QList<RecordingInputMethods::Entry>{}, QStringLiteral("us"));
        layer.fieldFocused(true, QStringLiteral("Pinyin"));
        layer.fieldLeft(QStringLiteral("Pinyin"));
        // Leaving still brings the start layout back: harmless, as nothing else was activated.
        QCOMPARE(layer.calls, QStringList({QStringLiteral("close"), QStringLiteral("activate us")}));
    }
};

// No application object is created, since the layer needs no event loop.
QTEST_APPLESS_MAIN(TestInputMethods)
#include "tst_inputmethods.moc"
