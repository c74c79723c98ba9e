// The rule of the desktop-wide key lock, row by row.

#include "platform/KeyLockRule.h"

#include <QTest>

using KeyLockRule::Verdict;
namespace Key = KeyLockRule::Key;
namespace Message = KeyLockRule::Message;

// Registers Verdict so it can serve as a QTest data column.
Q_DECLARE_METATYPE(Verdict)

class TestKeyLockRule : public QObject
{
    Q_OBJECT

private slots:
    void decide_data()
    {
        // The hook code. Rows with a nonzero code test that it is checked before the key.
        QTest::addColumn<int>("code");
        QTest::addColumn<quint32>("message");
        QTest::addColumn<quint32>("key");
        // Whether Alt was held, as the key event reports it.
        QTest::addColumn<bool>("alt");
        // Whether Control was held, as read from the key state.
        QTest::addColumn<bool>("ctrl");
        QTest::addColumn<Verdict>("verdict");

        // Short forms used in every row: swallow, deliver, pass on.
        const auto S = Verdict::Swallow, D = Verdict::Deliver, P = Verdict::PassOn;
        // Key codes for rows whose keys Key does not name.
        const quint32 keyA = 0x41, space = 0x20, f5 = 0x74;

        // Switching and closing programs, as the system keys arrive with Alt.
        QTest::newRow("Alt+Tab press") << 0 << Message::SysKeyDown << Key::Tab << true << false << S;
        // Releases are swallowed as well as presses, so no half of a combination reaches the
        // desktop.
        QTest::newRow("Alt+Tab release") << 0 << Message::SysKeyUp << Key::Tab << true << false << S;
        QTest::newRow("Alt+F4 press") << 0 << Message::SysKeyDown << Key::F4 << true << false << S;
        QTest::newRow("Alt+F4 release") << 0 << Message::SysKeyUp << Key::F4 << true << false << S;
        QTest::newRow("Alt+Esc press") << 0 << Message::SysKeyDown << Key::Escape << true << false << S;
        QTest::newRow("Alt+Esc release") << 0 << Message::SysKeyUp << Key::Escape << true << false << S;
        // Ctrl+Esc comes as an ordinary key; Control is read from the key state.
        QTest::newRow("Ctrl+Esc press") << 0 << Message::KeyDown << Key::Escape << false << true << S;
        QTest::newRow("Ctrl+Esc release") << 0 << Message::KeyUp << Key::Escape << false << true << S;
        // Escape with Alt is swallowed whether or not Control is also held.
        QTest::newRow("Ctrl+Alt+Esc") << 0 << Message::SysKeyDown << Key::Escape << true << true << S;
        // The Windows keys alone and with anything.
        QTest::newRow("left Windows press") << 0 << Message::KeyDown << Key::LeftWindows << false << false << S;
        QTest::newRow("left Windows release") << 0 << Message::KeyUp << Key::LeftWindows << false << false << S;
        QTest::newRow("right Windows press") << 0 << Message::KeyDown << Key::RightWindows << false << false << S;
        QTest::newRow("right Windows release") << 0 << Message::KeyUp << Key::RightWindows << false << false << S;
        // A Windows key is swallowed with any modifiers.
        QTest::newRow("Ctrl+Alt+left Windows") << 0 << Message::SysKeyDown << Key::LeftWindows << true << true << S;

        // The same keys without the combination still type.
        QTest::newRow("Tab alone") << 0 << Message::KeyDown << Key::Tab << false << false << D;
        // Control alone swallows only with Escape. With Tab or F4 the key is delivered.
        QTest::newRow("Ctrl+Tab") << 0 << Message::KeyDown << Key::Tab << false << true << D;
        QTest::newRow("F4 alone") << 0 << Message::KeyDown << Key::F4 << false << false << D;
        QTest::newRow("Ctrl+F4") << 0 << Message::KeyDown << Key::F4 << false << true << D;
        QTest::newRow("Esc alone") << 0 << Message::KeyDown << Key::Escape << false << false << D;
        QTest::newRow("Esc release alone") << 0 << Message::KeyUp << Key::Escape << false << false << D;
        // Alt with a key outside Tab, F4 and Escape is delivered.
        QTest::newRow("Alt+A") << 0 << Message::SysKeyDown << keyA << true << false << D;
        QTest::newRow("Alt+Space") << 0 << Message::SysKeyDown << space << true << false << D;
        // Control and Alt together do not widen the rule to other keys such as F5.
        QTest::newRow("Ctrl+Alt+F5") << 0 << Message::SysKeyDown << f5 << true << true << D;

        // Not an ordinary keyboard event: not this hook's to judge.
        QTest::newRow("code 3, Alt+Tab") << 3 << Message::SysKeyDown << Key::Tab << true << false << P;
        QTest::newRow("code -1, left Windows") << -1 << Message::KeyDown << Key::LeftWindows << false << false << P;
        QTest::newRow("code 1, letter") << 1 << Message::KeyDown << keyA << false << false << P;

        // Messages other than the four key messages pass untouched.
        QTest::newRow("character message, Alt+Tab") << 0 << quint32(0x102) << Key::Tab << true << false << D;
        QTest::newRow("system character, Windows") << 0 << quint32(0x106) << Key::LeftWindows << false << false << D;
        // A zero message is delivered even with Escape and Control, which a key message would
        // swallow.
        QTest::newRow("no message") << 0 << quint32(0) << Key::Escape << false << true << D;
    }

    void decide()
    {
        QFETCH(int, code);
        QFETCH(quint32, message);
        QFETCH(quint32, key);
        QFETCH(bool, alt);
        QFETCH(bool, ctrl);
        QFETCH(Verdict, verdict);
        // decide takes code, message, key, Alt and Control, in the same order as the columns.
        QCOMPARE(KeyLockRule::decide(code, message, key, alt, ctrl), verdict);
    }
};

// A core application is enough, since decide is a plain function.
QTEST_GUILESS_MAIN(TestKeyLockRule)
#include "tst_keylockrule.moc"
