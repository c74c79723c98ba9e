// The input-method list made of keyboard layouts and the layout names the
// machine's registry keeps, and what a field activates by it.

#include "TestEnv.h"
#include "data/RegistryStore.h"
#include "platform/KeyboardLayoutInputMethods.h"

#include <QTest>

namespace {

using Handle = KeyboardLayoutInputMethods::Handle;

// Layouts as the system would report them: "ime:E0200804" an input method,
// "kbd:04090409" a plain keyboard; the handles in hexadecimal.
class TableLayouts : public KeyboardLayoutInputMethods
{
public:
    // Each string drops its four-character prefix and parses the rest as hexadecimal. For example,
    // "ime:FFFFFFFFE0200804" yields handle 0xFFFFFFFFE0200804 and is also recorded as an input
    // method. The active handle is parsed the same way, without a prefix.
    TableLayouts(const QStringList &layouts, const QString &active)
        : m_active(active.toULongLong(nullptr, 16))
    {
        for (const QString &layout : layouts) {
            const Handle handle = layout.mid(4).toULongLong(nullptr, 16);
            m_layouts << handle;
            if (layout.startsWith(u"ime:"))
                m_inputMethods << handle;
        }
    }

    // "activate <handle>", "open", "close", in order.
    QStringList calls;

protected:
    QList<Handle> installedLayouts() override { return m_layouts; }
    bool isInputMethod(Handle layout) override { return m_inputMethods.contains(layout); }
    Handle activeLayout() override { return m_active; }
    // Handles are printed in lowercase hexadecimal without leading zeros, so 0x04090409 is
    // recorded as "activate 4090409".
    void activateLayout(Handle layout) override { calls << QStringLiteral("activate ") + QString::number(layout, 16); }
    void setOpen(bool open) override { calls << (open ? QStringLiteral("open") : QStringLiteral("close")); }

private:
    QList<Handle> m_layouts;
    QList<Handle> m_inputMethods;
    Handle m_active;
};

// "E0200804=name" writes the layout's text, "E0230804" makes its key alone.
void writeLayoutKeys(const QStringList &keys)
{
    // Layout keys are written to the machine hive under kLayoutsKey.
    RegistryStore machine(RegistryStore::Hive::LocalMachine);
    for (const QString &key : keys) {
        // The text before the first '=' names the subkey. Without an '=', the whole string is the
        // key.
        const QString path = KeyboardLayoutInputMethods::kLayoutsKey + QLatin1Char('\\') + key.section(u'=', 0, 0);
        // Everything after the first '=' becomes the layout text value.
        if (key.contains(u'='))
            QVERIFY(machine.writeString(path, KeyboardLayoutInputMethods::kLayoutText, key.section(u'=', 1)).ok());
        else
            QVERIFY(machine.createMissingKeys(path).ok());
    }
}

} // namespace

// Each row lays out a fresh registry, builds a TableLayouts from the row, and compares the list
// and the default name.
class TestKeyboardLayouts : public QObject
{
    Q_OBJECT

private slots:
    void list_data()
    {
        QTest::addColumn<QStringList>("layouts");
        // Keys to write, in the form writeLayoutKeys reads.
        QTest::addColumn<QStringList>("registry");
        // Hexadecimal handle active at start. Most rows use the plain keyboard, so the default
        // name stays empty.
        QTest::addColumn<QString>("active");
        QTest::addColumn<QStringList>("list");
        QTest::addColumn<QString>("defaultName");

        const QString pinyin = QStringLiteral("中文(简体) - 微软拼音");
        const QString quanpin = QStringLiteral("中文(简体) - 全拼");
        const QString usChinese = QStringLiteral("中文(简体) - 美式键盘");
        const QString us = QStringLiteral("04090409");
        // The plain keyboard is left out. Only the two input-method handles are named by their
        // keys' text.
        QTest::newRow("input methods by their layout text, sorted")
            << QStringList{QStringLiteral("kbd:04090409"), QStringLiteral("ime:E0210804"), QStringLiteral("ime:E0200804")}
            << QStringList{QStringLiteral("E0200804=") + pinyin, QStringLiteral("E0210804=") + quanpin} << us
            << QStringList{quanpin, pinyin} << QString();
        // A plain keyboard is excluded even when its key carries text.
        QTest::newRow("a plain keyboard is no input method")
            << QStringList{QStringLiteral("kbd:04090409")} << QStringList{QStringLiteral("04090409=US")} << us
            << QStringList() << QString();
        // The key is looked up under the low 32 bits of the handle: 0xFFFFFFFFE0200804 reads key
        // E0200804.
        QTest::newRow("a 64-bit handle is named by its low half")
            << QStringList{QStringLiteral("ime:FFFFFFFFE0200804")} << QStringList{QStringLiteral("E0200804=") + pinyin} << us
            << QStringList{pinyin} << QString();
        // E0220804 has no key, and E0230804 has a key with no text. Neither takes the text of the
        // 00000804 key.
        QTest::newRow("no key, or a key without the text: left out")
            << QStringList{QStringLiteral("ime:E0220804"), QStringLiteral("ime:E0230804")}
            << QStringList{QStringLiteral("E0230804"), QStringLiteral("00000804=") + usChinese} << us << QStringList()
            << QString();
        // Handle 08040804 has no key of its own, yet it takes the text of key 00000804.
        QTest::newRow("a language's own keyboard under the language alone")
            << QStringList{QStringLiteral("ime:08040804")} << QStringList{QStringLiteral("00000804=") + usChinese} << us
            << QStringList{usChinese} << QString();
        // When both keys exist, the handle's own key wins over the 00000804 key.
        QTest::newRow("a key of its own comes first")
            << QStringList{QStringLiteral("ime:08040804")}
            << QStringList{QStringLiteral("08040804=") + pinyin, QStringLiteral("00000804=") + usChinese} << us
            << QStringList{pinyin} << QString();
        // Both handles carry the same text, and both appear. Since E0210804 is active, that text
        // is the default.
        QTest::newRow("the active input method is the default, equal names both stay")
            << QStringList{QStringLiteral("ime:E0200804"), QStringLiteral("ime:E0210804")}
            << QStringList{QStringLiteral("E0200804=") + pinyin, QStringLiteral("E0210804=") + pinyin}
            << QStringLiteral("E0210804") << QStringList{pinyin, pinyin} << pinyin;
        // The active handle is given in full, 64 bits, and still matches its list entry.
        QTest::newRow("a 64-bit active handle")
            << QStringList{QStringLiteral("ime:FFFFFFFFE0200804")} << QStringList{QStringLiteral("E0200804=") + pinyin}
            << QStringLiteral("FFFFFFFFE0200804") << QStringList{pinyin} << pinyin;
    }

    void list()
    {
        QFETCH(QStringList, layouts);
        QFETCH(QStringList, registry);
        QFETCH(QString, active);
        // A directory per row, so keys from one row never reach another.
        QTemporaryDir dir;
        TestEnv::useRegistryIn(dir);
        // The keys are written before the layer is built or queried.
        writeLayoutKeys(registry);

        TableLayouts layer(layouts, active);
        // QTEST compares against the row's "list" column by name.
        QTEST(layer.list(), "list");
        QTEST(layer.defaultName(), "defaultName");
    }

    // A field naming an input method activates it by its full handle while it
    // has the focus, and the layout active at start when it leaves.
    void fieldActivatesTheLayoutOfItsName()
    {
        QTemporaryDir dir;
        TestEnv::useRegistryIn(dir);
        const QString pinyin = QStringLiteral("中文(简体) - 微软拼音");
        writeLayoutKeys({QStringLiteral("E0200804=") + pinyin});

        TableLayouts layer({QStringLiteral("kbd:04090409"), QStringLiteral("ime:FFFFFFFFE0200804")},
                           QStringLiteral("04090409"));
        layer.fieldFocused(true, pinyin);
        // Activation uses the full 64-bit handle, not the 32-bit key it was named by.
        QCOMPARE(layer.calls, QStringList({QStringLiteral("activate ffffffffe0200804"), QStringLiteral("open")}));
        layer.calls.clear();
        layer.fieldLeft(pinyin);
        // Leaving restores the layout active at start and requests no close.
        QCOMPARE(layer.calls, QStringList({QStringLiteral("activate 4090409")}));
    }
};

// Runs under a core application; reading the registry needs no window.
QTEST_GUILESS_MAIN(TestKeyboardLayouts)
#include "tst_keyboardlayouts.moc"
