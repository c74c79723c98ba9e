// The station against a real input-method daemon (run-with-ime.sh starts
// fcitx5 or IBus with pinyin on a private X server and session bus): pinyin
// typed with real X key events commits Chinese in the Chinese fields only,
// the F8 choice is stored and holds after a restart, and English input or an
// unknown name leaves the fields to letters.

#include "KioskFixture.h"
#include "data/unTools.h"
#include "input/TChinese.h"
#include "platform/InputMethods.h"
#include "platform/linux/BusCall.h"
#include "platform/linux/IBusInputMethods.h"
#include "platform/x11/XTestKeyStrokeSender.h"
#include "ui/Fonts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>

namespace {

// What the station should find for pinyin on each framework, with the names
// run-with-ime.sh gives: fcitx5 English, IBus Chinese.
struct Framework
{
    QString name; // the daemon
    QString pinyin; // its pinyin input method's display name
    QString pinyinId; // ... unique name
    QString pinyinNative;
    QString pinyinOtherLocale; // ... display name in the other language
    QString keyboardId; // what types letters
};

Framework framework()
{
    if (qEnvironmentVariable("OPAC_IME_FRAMEWORK") == QLatin1String("ibus"))
        return {QStringLiteral("ibus"),
                QStringLiteral("智能拼音"),
                QStringLiteral("libpinyin"),
                QStringLiteral("Intelligent Pinyin"),
                QStringLiteral("Intelligent Pinyin"),
                QStringLiteral("xkb:us::eng")};
    return {QStringLiteral("fcitx5"), QStringLiteral("Pinyin"), QStringLiteral("pinyin"),
            QStringLiteral("拼音"),   QStringLiteral("拼音"),   QStringLiteral("keyboard-us")};
}

// The input method the daemon types with now: fcitx5's in the focused input
// context (empty while none has the focus), IBus's global engine.
QString activeInputMethod()
{
    if (framework().name == QLatin1String("ibus")) {
        const auto ibus = IBusInputMethods::connect();
        return ibus ? ibus->globalEngine() : QString();
    }
    const QDBusMessage reply = BusCall::call(QDBusConnection::sessionBus(), QStringLiteral("org.fcitx.Fcitx5"),
                                             QStringLiteral("/controller"), QStringLiteral("org.fcitx.Fcitx.Controller1"),
                                             QStringLiteral("CurrentInputMethod"));
    return reply.arguments().value(0).toString();
}

// Generous for a loaded machine; the conditions usually hold within a second.
constexpr int kWaitMs = 15000;

} // namespace

class TestKioskImeDaemon : public QObject
{
    Q_OBJECT

    std::unique_ptr<XTestKeyStrokeSender> m_keys;
    // The station's own platform services, made afresh as a new process would.
    std::unique_ptr<NativePlatform> m_platform;
    std::unique_ptr<TTovanelMain> m_station;

    // The user hive in the private home run-with-ime.sh made, which is also
    // where IBus writes its bus address: both stay where a station has them.
    static QString userKeyFile()
    {
        return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
               + QStringLiteral("/CorvaneSoft/Lib.conf");
    }
    void storeInputType(const QString &name)
    {
        QSettings key(userKeyFile(), QSettings::IniFormat);
        key.setValue(QStringLiteral("INPUTTYPE"), name);
    }
    QString storedInputType() const
    {
        return QSettings(userKeyFile(), QSettings::IniFormat).value(QStringLiteral("INPUTTYPE")).toString();
    }

    // The station as a new process finds it: the input methods read afresh,
    // INPUTTYPE loaded when the window is made, on the search screen.
    bool restart()
    {
        m_station.reset();
        m_platform = std::make_unique<NativePlatform>();
        m_station = searchScreen(m_platform->services());
        return m_station != nullptr;
    }

    // Real key strokes through the X server: letters and spaces.
    void type(const char *keys)
    {
        for (const char *k = keys; *k; ++k)
            m_keys->send(*k == ' ' ? 0x20 : quint8(QChar::toUpper(char32_t(*k))));
    }

    // Focuses a field and waits until the station has settled the daemon on
    // `im`, noting every input method seen on the way: a wrong one switched
    // on at the focus change may be undone by the framework a moment later.
    QStringList m_seen;
    bool focusAndWait(QLineEdit *field, const QString &im)
    {
        m_seen.clear();
        field->setFocus();
        return QTest::qWaitFor(
            [&] {
                m_seen << activeInputMethod();
                return QApplication::focusWidget() == field && m_seen.constLast() == im
                       && !m_platform->services().inputMethods.isSettling();
            },
            kWaitMs);
    }

private Q_SLOTS:
    void initTestCase()
    {
        const QString missing = qEnvironmentVariable("OPAC_IME_MISSING");
        if (!missing.isEmpty()) {
            if (qEnvironmentVariableIntValue("OPAC_REQUIRE_IME"))
                QFAIL(qPrintable(missing));
            QSKIP(qPrintable(missing));
        }
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        Fonts::install();
        m_keys = XTestKeyStrokeSender::open();
        QVERIFY(m_keys);
    }

    void init()
    {
        if (m_station)
            m_station->setImeDialogRunner({});
        testMessages().take();
    }

    // Both frameworks install D-Bus activation files: after all of the above,
    // the framework that was not running must still not be.
    void theOtherFrameworkWasNotStarted()
    {
        const QString other = framework().name == QLatin1String("ibus") ? QStringLiteral("org.fcitx.Fcitx5")
                                                                        : IBusInputMethods::kSessionName;
        QVERIFY(!BusCall::hasOwner(QDBusConnection::sessionBus(), other));
    }

    void cleanupTestCase()
    {
        m_station.reset();
        m_platform.reset();
    }

    void pinyinCommitsChineseOnlyInTheChineseFields()
    {
        const Framework f = framework();
        storeInputType(f.pinyin);
        QVERIFY(restart());
        TTovanelMain &w = *m_station;

        QVERIFY(focusAndWait(w.edName, f.pinyinId));
        type("zhongguo ");
        QTRY_COMPARE_WITH_TIMEOUT(w.edName->text(), QStringLiteral("中国"), kWaitMs);

        // The call number field is closed to input methods: the keys reach it as letters.
        w.edBookNo->setFocus();
        type("zhongguo");
        QTRY_COMPARE_WITH_TIMEOUT(w.edBookNo->text().toLower(), QStringLiteral("zhongguo"), kWaitMs);

        // Back in a Chinese field the input method is there again.
        QVERIFY(focusAndWait(w.edAuthor, f.pinyinId));
        type("zhongguo ");
        QTRY_COMPARE_WITH_TIMEOUT(w.edAuthor->text(), QStringLiteral("中国"), kWaitMs);

        // Pinyin codes: the title takes the initials as letters.
        w.edName->clear();
        w.edName->setFocus();
        w.ckbPinYin->click();
        QVERIFY(w.ckbPinYin->isChecked());
        w.edName->setFocus();
        type("zg");
        QTRY_COMPARE_WITH_TIMEOUT(w.edName->text().toLower(), QStringLiteral("zg"), kWaitMs);
    }

    void theF8ChoiceIsStoredAndHoldsAfterARestart()
    {
        const Framework f = framework();
        storeInputType(QString());
        QVERIFY(restart());
        TTovanelMain &w = *m_station;
        w.edName->setFocus();

        QStringList listed;
        w.setImeDialogRunner([&](TChinese &dialog) {
            for (int i = 0; i < dialog.cbDefInput->count(); ++i)
                listed << dialog.cbDefInput->itemText(i);
            // A window of its own, with an input context of its own.
            dialog.show();
            QVERIFY(QTest::qWaitForWindowActive(&dialog));
            dialog.cbDefInput->setCurrentIndex(dialog.cbDefInput->findText(f.pinyin));
            dialog.bbtOk->click();
        });
        w.btChineseClick();
        // What the framework was set up with (run-with-ime.sh), keyboard layouts left out.
        QCOMPARE(listed, QStringList({TChinese::kEnglishEntry, f.pinyin}));
        QCOMPARE(storedInputType(), f.pinyin);

        // Back in the station's window after the dialog: the choice is active.
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QVERIFY(focusAndWait(w.edName, f.pinyinId));
        type("zhongguo ");
        QTRY_COMPARE_WITH_TIMEOUT(w.edName->text(), QStringLiteral("中国"), kWaitMs);

        QVERIFY(restart());
        QCOMPARE(m_station->defaultImeName(), f.pinyin);
        QVERIFY(focusAndWait(m_station->edSubject, f.pinyinId));
        type("zhongguo ");
        QTRY_COMPARE_WITH_TIMEOUT(m_station->edSubject->text(), QStringLiteral("中国"), kWaitMs);
    }

    void storedName_data()
    {
        const Framework f = framework();
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("typed"); // what "zhongguo " leaves in the field
        QTest::newRow("native name") << f.pinyinNative << QStringLiteral("中国");
        QTest::newRow("chosen under the other language") << f.pinyinOtherLocale << QStringLiteral("中国");
        QTest::newRow("unique name") << f.pinyinId << QStringLiteral("中国");
        QTest::newRow("not installed: the default layout, silently")
            << QStringLiteral("Cangjie") << QStringLiteral("zhongguo ");
        QTest::newRow("英文字符输入") << QString() << QStringLiteral("zhongguo ");
    }

    // The second Chinese field is focused while the window's input context
    // exists already: a switch "on" there would take effect at once.
    void storedName()
    {
        QFETCH(QString, stored);
        QFETCH(QString, typed);
        const bool chinese = typed != QLatin1String("zhongguo ");
        const QString im = chinese ? framework().pinyinId : framework().keyboardId;
        storeInputType(stored);
        QVERIFY(restart());
        QVERIFY(focusAndWait(m_station->edName, im));
        QVERIFY(focusAndWait(m_station->edPublish, im));
        if (!chinese)
            QVERIFY2(!m_seen.contains(framework().pinyinId), qPrintable(m_seen.join(u',')));
        type("zhongguo ");
        QTRY_COMPARE_WITH_TIMEOUT(m_station->edPublish->text(), typed, kWaitMs);
        // Only the missing catalogue is reported, nothing about the name.
        for (const Messages::Shown &shown : testMessages().take())
            QVERIFY2(!shown.text.contains(QStringLiteral("INPUTTYPE")) && (stored.isEmpty() || !shown.text.contains(stored)),
                     qPrintable(shown.text));
    }
};

QTEST_MAIN(TestKioskImeDaemon)
#include "tst_kiosk_ime_daemon.moc"
