// The desktop-wide key lock on a private X server (run-on-xvfb.sh): while the
// kiosk window exists another X client cannot have the locked combinations,
// neither by grabbing them nor by having the focus when they are struck; the
// kiosk's own fields still get Tab and Alt; after the operator's exit nothing
// stays locked. Other modifiers held (AltGr, Super) open no gap. A combination
// another client holds is logged, asked for again, and reported by
// opac-admin check.

#include "KioskFixture.h"
#include "TestEnv.h"

#include "admin/KeyLockCheck.h"
#include "data/LibConnection.h"
#include "platform/KeyboardLock.h"
#include "platform/PlatformServices.h"

#include <QApplication>
#include <QFile>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>

#include "OtherXClient.h"

namespace {

// Counts the key presses of one key that reach a widget from the server.
class PressCounter : public QObject
{
public:
    PressCounter(QWidget *widget, int key)
        : m_widget(widget)
        , m_key(key)
    {
        qApp->installEventFilter(this);
    }
    ~PressCounter() override { qApp->removeEventFilter(this); }

    int presses = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_widget && event->type() == QEvent::KeyPress && event->spontaneous()
            && static_cast<QKeyEvent *>(event)->key() == m_key)
            ++presses;
        return false;
    }

private:
    QWidget *m_widget;
    int m_key;
};

} // namespace

class TestKioskKeyLock : public QObject
{
    Q_OBJECT

private:
    // The station's own key lock (and the rest of its platform), one for each
    // test, as each station process has one.
    std::unique_ptr<NativePlatform> m_platform;
    std::unique_ptr<TTovanelMain> m_window;

    KeyboardLock &keyLock() const { return m_platform->services().keyLock; }
    QTemporaryDir m_dir;
    std::unique_ptr<LibConnection> m_catalogue;

    // The operator leaves the way the station offers: on a catalogue without
    // an operators table (an empty SQLite file, every window's here), the
    // built-in account.
    void leaveAsOperator()
    {
        m_window->lbExitClick();
        m_window->edCode->setText(QStringLiteral("warden"));
        m_window->edPass->setText(QStringLiteral("604918"));
        m_window->Button2->click();
        QVERIFY(!m_window->isVisible());
    }

private slots:
    void initTestCase()
    {
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        const QString file = m_dir.filePath(QStringLiteral("empty.db"));
        QFile(file).open(QIODevice::WriteOnly);
        TestEnv::useOdbcConfig(m_dir, file);
        m_catalogue = std::make_unique<LibConnection>();
        m_catalogue->open(ConnectionParams());
    }

    void init()
    {
        m_platform = std::make_unique<NativePlatform>();
        m_window = showKiosk(m_platform->services(), m_catalogue.get());
        QVERIFY(m_window);
        testMessages().take();
        QVERIFY(keyLock().isEngaged());
        QCOMPARE(keyLock().heldElsewhere(), QStringList());
    }

    // A window closed without the operator keeps the lock; the lock gives
    // back what it holds as it goes, so the next test starts from none.
    void cleanup()
    {
        m_window.reset();
        m_platform.reset();
    }

    void combinationsAreHeld_data()
    {
        QTest::addColumn<KeySym>("keysym");
        QTest::addColumn<uint16_t>("modifiers");
        QTest::addColumn<bool>("held");

        QTest::newRow("Alt+Tab") << KeySym(XK_Tab) << kAlt << true;
        QTest::newRow("Alt+Tab, Num Lock on") << KeySym(XK_Tab) << uint16_t(kAlt | kNumLock) << true;
        QTest::newRow("Alt+Tab, Caps Lock on") << KeySym(XK_Tab) << uint16_t(kAlt | kCapsLock) << true;
        QTest::newRow("Alt+Tab, both locks on") << KeySym(XK_Tab) << uint16_t(kAlt | kNumLock | kCapsLock) << true;
        QTest::newRow("Alt+Shift+Tab") << KeySym(XK_Tab) << uint16_t(kAlt | kShift) << true;
        QTest::newRow("Alt+F4") << KeySym(XK_F4) << kAlt << true;
        QTest::newRow("Alt+Esc") << KeySym(XK_Escape) << kAlt << true;
        QTest::newRow("Ctrl+Esc") << KeySym(XK_Escape) << kCtrl << true;
        QTest::newRow("Ctrl+Esc, Num Lock on") << KeySym(XK_Escape) << uint16_t(kCtrl | kNumLock) << true;
        QTest::newRow("Ctrl+Shift+Esc") << KeySym(XK_Escape) << uint16_t(kCtrl | kShift) << true;
        QTest::newRow("left Windows") << KeySym(XK_Super_L) << uint16_t(0) << true;
        QTest::newRow("left Windows, Caps Lock on") << KeySym(XK_Super_L) << kCapsLock << true;
        QTest::newRow("Ctrl+left Windows") << KeySym(XK_Super_L) << kCtrl << true;
        QTest::newRow("left Windows with Super held") << KeySym(XK_Super_L) << kSuper << true;
        QTest::newRow("right Windows") << KeySym(XK_Super_R) << uint16_t(0) << true;
        // The other modifiers add states a grab must match as well.
        QTest::newRow("AltGr+Alt+Tab") << KeySym(XK_Tab) << uint16_t(kAltGr | kAlt) << true;
        QTest::newRow("AltGr+Alt+Tab, both locks on")
            << KeySym(XK_Tab) << uint16_t(kAltGr | kAlt | kNumLock | kCapsLock) << true;
        QTest::newRow("Super+Alt+Tab") << KeySym(XK_Tab) << uint16_t(kSuper | kAlt) << true;
        QTest::newRow("AltGr+Super+Alt+Shift+Tab") << KeySym(XK_Tab) << uint16_t(kAltGr | kSuper | kAlt | kShift) << true;
        QTest::newRow("Mod3+Alt+Tab") << KeySym(XK_Tab) << uint16_t(XCB_MOD_MASK_3 | kAlt) << true;
        QTest::newRow("AltGr+Alt+F4") << KeySym(XK_F4) << uint16_t(kAltGr | kAlt) << true;
        QTest::newRow("Super+Alt+F4, Caps Lock on") << KeySym(XK_F4) << uint16_t(kSuper | kAlt | kCapsLock) << true;
        QTest::newRow("AltGr+Ctrl+Esc") << KeySym(XK_Escape) << uint16_t(kAltGr | kCtrl) << true;
        QTest::newRow("Super+Alt+Esc, Num Lock on") << KeySym(XK_Escape) << uint16_t(kSuper | kAlt | kNumLock) << true;

        // The keys themselves stay free for every program.
        QTest::newRow("Tab alone") << KeySym(XK_Tab) << uint16_t(0) << false;
        QTest::newRow("Ctrl+Tab") << KeySym(XK_Tab) << kCtrl << false;
        QTest::newRow("Esc alone") << KeySym(XK_Escape) << uint16_t(0) << false;
        QTest::newRow("F4 alone") << KeySym(XK_F4) << uint16_t(0) << false;
        QTest::newRow("Alt+A") << KeySym(XK_a) << kAlt << false;
        QTest::newRow("AltGr+Tab") << KeySym(XK_Tab) << kAltGr << false;
        QTest::newRow("Super+Esc") << KeySym(XK_Escape) << kSuper << false;
    }

    void combinationsAreHeld()
    {
        QFETCH(KeySym, keysym);
        QFETCH(uint16_t, modifiers);
        QFETCH(bool, held);
        OtherClient other;
        QVERIFY(other.usable());
        QVERIFY(other.keycode(keysym) != 0);
        QCOMPARE(!other.canGrab(keysym, modifiers), held);
    }

    void otherWindowDoesNotSeeThem_data()
    {
        QTest::addColumn<QList<KeySym>>("keys");
        QTest::addColumn<KeySym>("last");
        QTest::addColumn<bool>("reaches");
        QTest::addColumn<uint16_t>("locked"); // modifiers locked on while the keys are struck

        QTest::newRow("Alt+Tab") << QList<KeySym>{XK_Alt_L, XK_Tab} << KeySym(XK_Tab) << false << uint16_t(0);
        QTest::newRow("Alt+F4") << QList<KeySym>{XK_Alt_L, XK_F4} << KeySym(XK_F4) << false << uint16_t(0);
        QTest::newRow("Ctrl+Esc") << QList<KeySym>{XK_Control_L, XK_Escape} << KeySym(XK_Escape) << false << uint16_t(0);
        QTest::newRow("left Windows") << QList<KeySym>{XK_Super_L} << KeySym(XK_Super_L) << false << uint16_t(0);
        QTest::newRow("left Windows+E") << QList<KeySym>{XK_Super_L, XK_e} << KeySym(XK_e) << false << uint16_t(0);
        QTest::newRow("AltGr+Alt+Tab") << QList<KeySym>{XK_ISO_Level3_Shift, XK_Alt_L, XK_Tab} << KeySym(XK_Tab) << false
                                       << uint16_t(0);
        QTest::newRow("Alt+AltGr+F4") << QList<KeySym>{XK_Alt_L, XK_ISO_Level3_Shift, XK_F4} << KeySym(XK_F4) << false
                                      << uint16_t(0);
        QTest::newRow("AltGr+Ctrl+Esc") << QList<KeySym>{XK_ISO_Level3_Shift, XK_Control_L, XK_Escape} << KeySym(XK_Escape)
                                        << false << uint16_t(0);
        // Super held: the Windows key itself is locked, and its modifier set
        // another way (locked on here) is no way round.
        QTest::newRow("Super+Alt+Tab") << QList<KeySym>{XK_Super_L, XK_Alt_L, XK_Tab} << KeySym(XK_Tab) << false
                                       << uint16_t(0);
        QTest::newRow("Alt+Tab, Super locked on") << QList<KeySym>{XK_Alt_L, XK_Tab} << KeySym(XK_Tab) << false << kSuper;
        QTest::newRow("Ctrl+Esc, AltGr, Caps Lock and Num Lock locked on")
            << QList<KeySym>{XK_Control_L, XK_Escape} << KeySym(XK_Escape) << false
            << uint16_t(kAltGr | kCapsLock | kNumLock);
        QTest::newRow("Tab, AltGr and Super locked on")
            << QList<KeySym>{XK_Tab} << KeySym(XK_Tab) << true << uint16_t(kAltGr | kSuper);
        QTest::newRow("Tab alone") << QList<KeySym>{XK_Tab} << KeySym(XK_Tab) << true << uint16_t(0);
        QTest::newRow("Ctrl+Tab") << QList<KeySym>{XK_Control_L, XK_Tab} << KeySym(XK_Tab) << true << uint16_t(0);
        QTest::newRow("AltGr+Tab") << QList<KeySym>{XK_ISO_Level3_Shift, XK_Tab} << KeySym(XK_Tab) << true << uint16_t(0);
    }

    void otherWindowDoesNotSeeThem()
    {
        QFETCH(QList<KeySym>, keys);
        QFETCH(KeySym, last);
        QFETCH(bool, reaches);
        QFETCH(uint16_t, locked);
        OtherClient other;
        QVERIFY(other.usable());
        for (KeySym k : keys)
            QVERIFY2(other.keycode(k), "a key the server's keymap lacks");
        other.takeFocus();

        other.lockModifiers(locked);
        other.strike(keys);
        other.lockModifiers(0);
        QCOMPARE(other.pressed().contains(other.keycode(last)), reaches);
    }

    // The kiosk's own fields: Tab and Alt work; Alt+Tab neither moves the
    // caret on nor types; Alt+F4 reaching the window warns as it always did.
    void kioskFieldsKeepTheirKeys()
    {
        m_window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        m_window->lbExitClick();
        QTRY_COMPARE(QApplication::focusWidget(), m_window->edCode);
        OtherClient keyboard;
        QVERIFY(keyboard.usable());

        PressCounter alts(m_window->edCode, Qt::Key_Alt);
        keyboard.strike({XK_Alt_L});
        QTRY_COMPARE(alts.presses, 1);

        // A letter after each locked combination shows it has been dealt
        // with by the time the letter arrives.
        keyboard.strike({XK_Alt_L, XK_Tab});
        keyboard.strike({XK_x});
        QTRY_COMPARE(m_window->edCode->text(), QStringLiteral("x"));
        QCOMPARE(QApplication::focusWidget(), m_window->edCode);

        keyboard.strike({XK_ISO_Level3_Shift, XK_Alt_L, XK_Tab});
        keyboard.strike({XK_z});
        QTRY_COMPARE(m_window->edCode->text(), QStringLiteral("xz"));
        QCOMPARE(QApplication::focusWidget(), m_window->edCode);

        keyboard.strike({XK_Alt_L, XK_F4});
        keyboard.strike({XK_y});
        QTRY_COMPARE(m_window->edCode->text(), QStringLiteral("xzy"));
        const auto shown = testMessages().take();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].text, TTovanelMain::kDoNotCloseText);
        QVERIFY(m_window->isVisible());

        keyboard.strike({XK_Tab});
        QTRY_COMPARE(QApplication::focusWidget(), m_window->edPass);
    }

    void nothingStaysLockedAfterTheExit()
    {
        leaveAsOperator();
        QVERIFY(!keyLock().isEngaged());

        OtherClient other;
        QVERIFY(other.usable());
        QVERIFY(other.canGrab(XK_Tab, kAlt));
        QVERIFY(other.canGrab(XK_Tab, kAlt | kNumLock | kCapsLock));
        QVERIFY(other.canGrab(XK_F4, kAlt));
        QVERIFY(other.canGrab(XK_Escape, kCtrl));
        QVERIFY(other.canGrab(XK_Super_L, 0));
        QVERIFY(other.canGrab(XK_Super_R, kShift));

        other.takeFocus();
        other.strike({XK_Alt_L, XK_Tab});
        QVERIFY(other.pressed().contains(other.keycode(XK_Tab)));
        other.strike({XK_Super_L});
        QVERIFY(other.pressed().contains(other.keycode(XK_Super_L)));
    }

    // A window closed without the operator keeps the lock, but the lock
    // itself gives back what it holds as it goes: nothing stays locked for
    // the desktop after the station's services are gone.
    void nothingStaysLockedWhenTheLockGoes()
    {
        m_window.reset();
        QVERIFY(keyLock().isEngaged());
        m_platform.reset();

        OtherClient other;
        QVERIFY(other.usable());
        QVERIFY(other.canGrab(XK_Tab, kAlt));
        QVERIFY(other.canGrab(XK_F4, kAlt));
        QVERIFY(other.canGrab(XK_Escape, kCtrl));
        QVERIFY(other.canGrab(XK_Super_L, 0));
    }

    // A combination another program holds already is noted; the rest is
    // locked all the same and the station starts as usual.
    void combinationHeldElsewhere()
    {
        leaveAsOperator();
        OtherClient windowManager;
        QVERIFY(windowManager.usable());
        const xcb_keycode_t tab = windowManager.keycode(XK_Tab);
        QVERIFY(windowManager.canGrab(XK_Tab, kAlt));
        windowManager.hold(tab, kAlt);

        m_window = showKiosk(m_platform->services(), m_catalogue.get());
        QVERIFY(m_window);
        QVERIFY(keyLock().isEngaged());
        QCOMPARE(keyLock().heldElsewhere(), QStringList{QStringLiteral("Alt+Tab")});
        OtherClient other;
        QVERIFY(!other.canGrab(XK_Escape, kCtrl));
        QVERIFY(!other.canGrab(XK_Tab, kAlt | kNumLock));
    }

    // A program that holds only the Windows key alone leaves the station
    // every other state of it.
    void windowsKeyHeldAloneElsewhere()
    {
        leaveAsOperator();
        OtherClient windowManager;
        QVERIFY(windowManager.usable());
        windowManager.hold(windowManager.keycode(XK_Super_L), 0);

        m_window = showKiosk(m_platform->services(), m_catalogue.get());
        QVERIFY(m_window);
        QCOMPARE(keyLock().heldElsewhere(), QStringList{QStringLiteral("Super_L")});
        OtherClient other;
        QVERIFY(!other.canGrab(XK_Super_L, kShift));
        QVERIFY(!other.canGrab(XK_Super_L, kNumLock));
        QVERIFY(!other.canGrab(XK_Super_R, 0));
    }

    // Whoever set up the station learns of the gap from its log, and the lock
    // takes the combination once the other program lets it go.
    void refusedCombinationIsLoggedAndAskedForAgain()
    {
        leaveAsOperator();
        OtherClient windowManager;
        QVERIFY(windowManager.usable());
        const xcb_keycode_t tab = windowManager.keycode(XK_Tab);
        windowManager.hold(tab, kAlt);

        keyLock().setRetry({std::chrono::milliseconds(20), std::chrono::seconds(30)});
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QStringLiteral("held by another program, not locked: Alt\\+Tab ")));
        QTest::ignoreMessage(QtInfoMsg, QRegularExpression(QStringLiteral("now locked: Alt\\+Tab$")));
        QTest::ignoreMessage(QtInfoMsg, "key lock: every combination is locked");
        m_window = showKiosk(m_platform->services(), m_catalogue.get());
        QVERIFY(m_window);
        QCOMPARE(keyLock().heldElsewhere(), QStringList{QStringLiteral("Alt+Tab")});

        windowManager.letGo(tab, kAlt);
        QTRY_COMPARE(keyLock().heldElsewhere(), QStringList());
        QVERIFY(!windowManager.canGrab(XK_Tab, kAlt));
    }

    void askingAgainEnds()
    {
        leaveAsOperator();
        OtherClient windowManager;
        QVERIFY(windowManager.usable());
        const xcb_keycode_t tab = windowManager.keycode(XK_Tab);
        windowManager.hold(tab, kAlt);

        keyLock().setRetry({std::chrono::milliseconds(20), std::chrono::milliseconds(150)});
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("not locked: Alt\\+Tab ")));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("gave up asking.*: Alt\\+Tab$")));
        m_window = showKiosk(m_platform->services(), m_catalogue.get());
        QVERIFY(m_window);
        QTest::qWait(300);
        windowManager.letGo(tab, kAlt);
        QTest::qWait(100);
        QCOMPARE(keyLock().heldElsewhere(), QStringList{QStringLiteral("Alt+Tab")});
        QVERIFY(windowManager.canGrab(XK_Tab, kAlt));
    }

    // opac-admin check on the station's display reports what the running
    // station holds, not the station's own grabs as another program's.
    void checkReportsWhatTheStationCannotLock()
    {
        QString out, err;
        QTextStream o(&out), e(&err);
        QCOMPARE(checkKeyLock({o, e}, {}), 0);
        QVERIFY2(out.contains(QLatin1String("as the running station holds them")), qPrintable(out));
        QVERIFY2(out.contains(QLatin1String("keys: every combination is locked\n")), qPrintable(out));
        QVERIFY2(err.isEmpty(), qPrintable(err));

        leaveAsOperator();
        OtherClient windowManager;
        QVERIFY(windowManager.usable());
        windowManager.hold(windowManager.keycode(XK_Tab), kAlt | kAltGr);
        keyLock().setRetry({std::chrono::seconds(10), std::chrono::seconds(10)});
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("not locked: Alt\\+AltGr\\+Tab ")));
        m_window = showKiosk(m_platform->services(), m_catalogue.get());
        QVERIFY(m_window);
        out.clear();
        err.clear();
        QCOMPARE(checkKeyLock({o, e}, {}), 1);
        QVERIFY2(out.contains(QLatin1String("keys: NOT locked, held by another program: Alt+AltGr+Tab\n")), qPrintable(out));
        QVERIFY2(err.contains(QLatin1String("Alt+AltGr+Tab")), qPrintable(err));
    }
};

QTEST_MAIN(TestKioskKeyLock)
#include "tst_kiosk_keylock.moc"
