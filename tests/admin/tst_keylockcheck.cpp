// The key-lock part of opac-admin check on a private X server (run-on-xvfb.sh)
// with no station running: it grabs what the station would, names what
// another client holds, gives everything back, and reads the X server's own
// ways out (console switching, ending the server) from the server and its
// configuration.

#include "admin/KeyLockCheck.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include "OtherXClient.h"

namespace {

// Exit code and the captured text of the two streams of one key-lock check.
struct Check
{
    int code;
    QString out;
    QString err;
};

// Runs checkKeyLock with both streams captured into strings; config is passed on as given, and
// serverFlags() builds the list the configuration tests use.
Check check(const QStringList &config = {})
{
    QString out, err;
    QTextStream o(&out), e(&err);
    const int code = checkKeyLock({o, e}, config);
    return {code, out, err};
}

// One line of the output, found by its start.
QString line(const QString &out, const QString &start)
{
    // Returns the first line that starts with the given text, or an empty string when none does,
    // so a missing line fails the comparison that uses it.
    for (const QString &l : out.split(QLatin1Char('\n'))) {
        if (l.startsWith(start))
            return l;
    }
    return {};
}

} // namespace

class TestKeyLockCheck : public QObject
{
    Q_OBJECT

private:
    // Folder of the server configuration file that serverFlags() rewrites for each case.
    QTemporaryDir m_config;
    // The X server resets when its last client leaves; this one stays.
    OtherClient m_stays;

    // Writes a ServerFlags section holding the given options, truncating what an earlier case
    // left, and returns the folder as the list for check(); the list is empty when the file cannot
    // be opened.
    QStringList serverFlags(const QString &options)
    {
        QFile file(m_config.filePath(QStringLiteral("10-kiosk.conf")));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return {};
        file.write(QStringLiteral("Section \"ServerFlags\"\n%1EndSection\n").arg(options).toUtf8());
        return {m_config.path()};
    }

private slots:
    // The other clients in these tests rely on this one keeping the server from resetting.
    void initTestCase() { QVERIFY(m_stays.usable()); }

    void allLockedAndGivenBack()
    {
        // With no other client holding keys, the check grabs everything, exits 0 and writes
        // nothing to standard error.
        const Check r = check();
        QCOMPARE(r.code, 0);
        QVERIFY2(r.err.isEmpty(), qPrintable(r.err));
        QVERIFY2(r.out.contains(QLatin1String(", no station running: grabbed and given back\n")), qPrintable(r.out));
        QCOMPARE(line(r.out, QStringLiteral("keys: every")), QStringLiteral("keys: every combination is locked"));
        // Xvfb runs on no virtual terminal and its keymap has no
        // Terminate_Server key.
        QVERIFY2(line(r.out, QStringLiteral("keys: console switching"))
                     .contains(QLatin1String(": off, the X server runs on no virtual terminal")),
                 qPrintable(r.out));
        QVERIFY2(line(r.out, QStringLiteral("keys: ending the X server"))
                     .contains(QLatin1String(": off, no Terminate_Server key")),
                 qPrintable(r.out));

        // A new client can take the same combinations afterwards, including Alt+Tab with extra
        // modifiers, so the check released every grab it made.
        OtherClient other;
        QVERIFY(other.usable());
        QVERIFY(other.canGrab(XK_Tab, kAlt));
        QVERIFY(other.canGrab(XK_Tab, kAlt | kAltGr | kNumLock));
        QVERIFY(other.canGrab(XK_Escape, kCtrl));
        QVERIFY(other.canGrab(XK_Super_L, 0));
    }

    void heldByAnotherClient_data()
    {
        // modifiers is the mask the other client holds; named is how the check must report that
        // grab.
        QTest::addColumn<KeySym>("keysym");
        QTest::addColumn<uint16_t>("modifiers");
        QTest::addColumn<QString>("named");

        QTest::newRow("Alt+Tab") << KeySym(XK_Tab) << kAlt << QStringLiteral("Alt+Tab");
        // Num Lock does not appear in the reported name, whereas AltGr does.
        QTest::newRow("Alt+Tab, Num Lock on") << KeySym(XK_Tab) << uint16_t(kAlt | kNumLock) << QStringLiteral("Alt+Tab");
        QTest::newRow("AltGr+Alt+Tab") << KeySym(XK_Tab) << uint16_t(kAlt | kAltGr) << QStringLiteral("Alt+AltGr+Tab");
        QTest::newRow("Ctrl+Shift+Esc") << KeySym(XK_Escape) << uint16_t(kCtrl | kShift)
                                        << QStringLiteral("Ctrl+Shift+Escape");
        // The Windows key is taken in every state at once; one state held
        // elsewhere costs that state only.
        QTest::newRow("Super alone") << KeySym(XK_Super_L) << uint16_t(0) << QStringLiteral("Super_L");
        // A grab made with the any-modifier mask is reported with '(every combination)'.
        QTest::newRow("Super in any state")
            << KeySym(XK_Super_R) << uint16_t(XCB_MOD_MASK_ANY) << QStringLiteral("Super_R (every combination)");
        QTest::newRow("Tab in any state") << KeySym(XK_Tab) << uint16_t(XCB_MOD_MASK_ANY)
                                          << QStringLiteral("Tab (every combination)");
    }

    void heldByAnotherClient()
    {
        QFETCH(KeySym, keysym);
        QFETCH(uint16_t, modifiers);
        QFETCH(QString, named);
        // Holds one combination, as a window manager would, until it goes out of scope at the end
        // of the test.
        OtherClient windowManager;
        QVERIFY(windowManager.usable());
        windowManager.hold(windowManager.keycode(keysym), modifiers);

        const Check r = check();
        // One held combination is enough for exit code 1, a NOT locked line naming it and a single
        // error line.
        QCOMPARE(r.code, 1);
        const QString notLocked = line(r.out, QStringLiteral("keys: NOT locked, held by another program: "));
        QCOMPARE(notLocked, QStringLiteral("keys: NOT locked, held by another program: ") + named);
        QCOMPARE(r.err.count(QLatin1Char('\n')), 1);
        QVERIFY2(r.err.startsWith(QLatin1String("opac-admin check: a reader can leave the station on display ")),
                 qPrintable(r.err));

        // Nothing of the check stays behind.
        OtherClient other;
        // Combinations the check grabs itself must be free again even after a failed check.
        QVERIFY(other.canGrab(XK_F4, kAlt));
        QVERIFY(other.canGrab(XK_Super_L, kShift));
    }

    // On a real X server the root window names the virtual terminal it runs on.
    void consoleSwitching_data()
    {
        QTest::addColumn<QString>("flags");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("reported");

        // Without DontVTSwitch, or with it set to off, console switching counts as open and the
        // check exits 1.
        QTest::newRow("not configured") << QString() << 1 << QStringLiteral(": OPEN, set Option \"DontVTSwitch\" \"true\"");
        QTest::newRow("DontVTSwitch") << QStringLiteral("  Option \"DontVTSwitch\" \"true\"\n") << 0
                                      << QStringLiteral(": off, DontVTSwitch set in ");
        QTest::newRow("DontVTSwitch off") << QStringLiteral("  Option \"DontVTSwitch\" \"off\"\n") << 1
                                          << QStringLiteral(": OPEN, ");
    }

    void consoleSwitching()
    {
        QFETCH(QString, flags);
        QFETCH(int, code);
        QFETCH(QString, reported);
        OtherClient server;
        QVERIFY(server.usable());
        // The root property makes the server look as if it runs on a virtual terminal; it is
        // cleared before any comparison, which could end the test early, so later tests see plain
        // Xvfb again.
        server.setRootProperty("XFree86_VT", {7});
        const Check r = check(serverFlags(flags));
        server.setRootProperty("XFree86_VT", {});
        QCOMPARE(r.code, code);
        QVERIFY2(line(r.out, QStringLiteral("keys: console switching (Ctrl+Alt+F1...F12)")).contains(reported),
                 qPrintable(r.out));
    }

    // A keymap with the XKB option that lets Ctrl+Alt+Backspace end the server.
    void endingTheServer()
    {
        OtherClient server;
        QVERIFY(server.usable());
        // Gives a spare keycode the Terminate_Server keysym; zero means no spare key was found.
        const xcb_keycode_t zap = server.mapSpareKey(XK_Terminate_Server);
        QVERIFY(zap);
        // Both checks run while the key is mapped, one without DontZap and one with it; the key is
        // unmapped before any comparison can end the test early.
        const Check open = check(serverFlags({}));
        const Check shut = check(serverFlags(QStringLiteral("  Option \"DontZap\"\n")));
        server.unmapKey(zap);

        QCOMPARE(open.code, 1);
        QVERIFY2(line(open.out, QStringLiteral("keys: ending the X server"))
                     .contains(QLatin1String(": OPEN, set Option \"DontZap\" \"true\"")),
                 qPrintable(open.out));
        // The open case also says on standard error which keys end the server.
        QVERIFY2(open.err.contains(QLatin1String("Ctrl+Alt+Backspace ends the X server")), qPrintable(open.err));
        QCOMPARE(shut.code, 0);
        QVERIFY2(line(shut.out, QStringLiteral("keys: ending the X server"))
                     .contains(QLatin1String(": off, DontZap set in ")),
                 qPrintable(shut.out));
    }

    void display_data()
    {
        QTest::addColumn<QByteArray>("display");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("said");

        // With no DISPLAY the key part is skipped and the check exits 0; an unreachable display is
        // an error naming it, with exit code 1.
        QTest::newRow("none named") << QByteArray() << 0 << QStringLiteral("keys: not checked, DISPLAY is not set");
        QTest::newRow("unreachable") << QByteArrayLiteral(":9917") << 1
                                     << QStringLiteral("opac-admin check: cannot open the X display :9917");
    }

    void display()
    {
        QFETCH(QByteArray, display);
        QFETCH(int, code);
        QFETCH(QString, said);
        const QByteArray own = qgetenv("DISPLAY");
        qputenv("DISPLAY", display);
        const Check r = check();
        // The test's own DISPLAY is restored before any comparison, so a failure here cannot leave
        // later tests without their server.
        qputenv("DISPLAY", own);
        QCOMPARE(r.code, code);
        // The expected text may be on either stream, so the two are joined before the match.
        QVERIFY2((r.out + r.err).startsWith(said), qPrintable(r.out + r.err));
    }
};

QTEST_GUILESS_MAIN(TestKeyLockCheck)
#include "tst_keylockcheck.moc"
