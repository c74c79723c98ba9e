// The desktop-wide key lock on a private X server (run-on-xvfb.sh): while the
// kiosk window exists another X client cannot have the locked combinations,
// neither by grabbing them nor by having the focus when they are struck; the
// kiosk's own fields still get Tab and Alt; after the operator's exit nothing
// stays locked.

#include "KioskFixture.h"
#include "TestEnv.h"

#include "data/LibConnection.h"
#include "platform/KeyboardLock.h"

#include <QApplication>
#include <QFile>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <xcb/xcb.h>

// Xlib's macros take names Qt and the window use.
#undef Bool
#undef Button2
#undef FocusIn
#undef FocusOut
#undef KeyPress
#undef KeyRelease
#undef None
#undef Status

#include <cstdlib>

namespace {

// In the server's default modifier map, as Xvfb starts with it.
constexpr uint16_t kAlt = XCB_MOD_MASK_1;
constexpr uint16_t kNumLock = XCB_MOD_MASK_2;
constexpr uint16_t kCtrl = XCB_MOD_MASK_CONTROL;
constexpr uint16_t kShift = XCB_MOD_MASK_SHIFT;
constexpr uint16_t kCapsLock = XCB_MOD_MASK_LOCK;
constexpr uint16_t kSuper = XCB_MOD_MASK_4;

// Another program on the same desktop: its own connection, its own window.
class OtherClient
{
public:
    OtherClient()
        : m_connection(xcb_connect(nullptr, nullptr))
        , m_display(XOpenDisplay(nullptr))
    {
        m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
    }
    ~OtherClient()
    {
        XCloseDisplay(m_display);
        xcb_disconnect(m_connection);
    }

    bool usable() const { return !xcb_connection_has_error(m_connection) && m_display; }

    xcb_keycode_t keycode(KeySym keysym) const { return xcb_keycode_t(XKeysymToKeycode(m_display, keysym)); }

    // True when the server lets this client grab the combination, that is,
    // nobody else holds it. A grab it gets is given back at once.
    bool canGrab(KeySym keysym, uint16_t modifiers)
    {
        const xcb_keycode_t code = keycode(keysym);
        const auto cookie = xcb_grab_key_checked(m_connection, 1, m_root, modifiers, code, XCB_GRAB_MODE_ASYNC,
                                                 XCB_GRAB_MODE_ASYNC);
        if (xcb_generic_error_t *error = xcb_request_check(m_connection, cookie)) {
            const int code = error->error_code;
            free(error);
            if (code != 10) // BadAccess: somebody holds it
                qWarning("grab failed with X error %d", code);
            return false;
        }
        xcb_ungrab_key(m_connection, code, m_root, modifiers);
        xcb_flush(m_connection);
        return true;
    }

    // Keeps a grab, as a window manager keeps its own switching keys.
    void hold(xcb_keycode_t code, uint16_t modifiers)
    {
        xcb_grab_key(m_connection, 1, m_root, modifiers, code, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
        roundTrip();
    }

    // A small mapped window with the input focus, listening for keys.
    void takeFocus()
    {
        m_window = xcb_generate_id(m_connection);
        const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data;
        const uint32_t events = XCB_EVENT_MASK_KEY_PRESS | XCB_EVENT_MASK_KEY_RELEASE;
        xcb_create_window(m_connection, XCB_COPY_FROM_PARENT, m_window, screen->root, 0, 0, 100, 100, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, XCB_CW_EVENT_MASK, &events);
        xcb_map_window(m_connection, m_window);
        roundTrip();
        xcb_set_input_focus(m_connection, XCB_INPUT_FOCUS_POINTER_ROOT, m_window, XCB_CURRENT_TIME);
        roundTrip();
        pressed();
    }

    // Strikes the keys through the server as a physical keyboard would:
    // each pressed in order, then released in reverse.
    void strike(const QList<KeySym> &keysyms)
    {
        for (KeySym k : keysyms)
            XTestFakeKeyEvent(m_display, XKeysymToKeycode(m_display, k), 1, 0);
        for (auto k = keysyms.crbegin(); k != keysyms.crend(); ++k)
            XTestFakeKeyEvent(m_display, XKeysymToKeycode(m_display, *k), 0, 0);
        XSync(m_display, 0);
    }

    // The key codes pressed in this client's window since the last call. The
    // round trip makes every event the server sent before it arrive first.
    QList<xcb_keycode_t> pressed()
    {
        roundTrip();
        QList<xcb_keycode_t> codes;
        while (xcb_generic_event_t *event = xcb_poll_for_event(m_connection)) {
            if ((event->response_type & 0x7f) == XCB_KEY_PRESS)
                codes.append(reinterpret_cast<xcb_key_press_event_t *>(event)->detail);
            free(event);
        }
        return codes;
    }

private:
    void roundTrip() { free(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr)); }

    xcb_connection_t *m_connection;
    Display *m_display;
    xcb_window_t m_root = 0;
    xcb_window_t m_window = 0;
};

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
    std::unique_ptr<TTovanelMain> m_window;
    QTemporaryDir m_dir;
    std::unique_ptr<LibConnection> m_catalogue;

    // The operator leaves the way the station offers: on a catalogue without
    // an operators table (an empty SQLite file here), the built-in account.
    void leaveAsOperator()
    {
        if (!m_catalogue) {
            const QString file = m_dir.filePath(QStringLiteral("empty.db"));
            QFile(file).open(QIODevice::WriteOnly);
            TestEnv::useOdbcConfig(m_dir, file);
            m_catalogue = std::make_unique<LibConnection>();
            m_catalogue->open(ConnectionParams());
        }
        m_window->lbExitClick();
        m_window->edCode->setText(QStringLiteral("warden"));
        m_window->edPass->setText(QStringLiteral("604918"));
        m_window->Button2->click();
        QVERIFY(!m_window->isVisible());
    }

private slots:
    void initTestCase() { QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb")); }

    void init()
    {
        m_window = showKiosk();
        QVERIFY(m_window);
        Messages::takeRecorded();
        QVERIFY(KeyboardLock::isEngaged());
        QCOMPARE(KeyboardLock::heldElsewhere(), QStringList());
    }

    void cleanup() { m_window.reset(); }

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

        // The keys themselves stay free for every program.
        QTest::newRow("Tab alone") << KeySym(XK_Tab) << uint16_t(0) << false;
        QTest::newRow("Ctrl+Tab") << KeySym(XK_Tab) << kCtrl << false;
        QTest::newRow("Esc alone") << KeySym(XK_Escape) << uint16_t(0) << false;
        QTest::newRow("F4 alone") << KeySym(XK_F4) << uint16_t(0) << false;
        QTest::newRow("Alt+A") << KeySym(XK_a) << kAlt << false;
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

        QTest::newRow("Alt+Tab") << QList<KeySym>{XK_Alt_L, XK_Tab} << KeySym(XK_Tab) << false;
        QTest::newRow("Alt+F4") << QList<KeySym>{XK_Alt_L, XK_F4} << KeySym(XK_F4) << false;
        QTest::newRow("Ctrl+Esc") << QList<KeySym>{XK_Control_L, XK_Escape} << KeySym(XK_Escape) << false;
        QTest::newRow("left Windows") << QList<KeySym>{XK_Super_L} << KeySym(XK_Super_L) << false;
        QTest::newRow("left Windows+E") << QList<KeySym>{XK_Super_L, XK_e} << KeySym(XK_e) << false;
        QTest::newRow("Tab alone") << QList<KeySym>{XK_Tab} << KeySym(XK_Tab) << true;
        QTest::newRow("Ctrl+Tab") << QList<KeySym>{XK_Control_L, XK_Tab} << KeySym(XK_Tab) << true;
    }

    void otherWindowDoesNotSeeThem()
    {
        QFETCH(QList<KeySym>, keys);
        QFETCH(KeySym, last);
        QFETCH(bool, reaches);
        OtherClient other;
        QVERIFY(other.usable());
        other.takeFocus();

        other.strike(keys);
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

        keyboard.strike({XK_Alt_L, XK_F4});
        keyboard.strike({XK_y});
        QTRY_COMPARE(m_window->edCode->text(), QStringLiteral("xy"));
        const auto shown = Messages::takeRecorded();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].text, TTovanelMain::kDoNotCloseText);
        QVERIFY(m_window->isVisible());

        keyboard.strike({XK_Tab});
        QTRY_COMPARE(QApplication::focusWidget(), m_window->edPass);
    }

    void nothingStaysLockedAfterTheExit()
    {
        leaveAsOperator();
        QVERIFY(!KeyboardLock::isEngaged());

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

        m_window = showKiosk();
        QVERIFY(m_window);
        QVERIFY(KeyboardLock::isEngaged());
        QCOMPARE(KeyboardLock::heldElsewhere(), QStringList{QStringLiteral("Alt+Tab")});
        OtherClient other;
        QVERIFY(!other.canGrab(XK_Escape, kCtrl));
        QVERIFY(!other.canGrab(XK_Tab, kAlt | kNumLock));
    }
};

QTEST_MAIN(TestKioskKeyLock)
#include "tst_kiosk_keylock.moc"
