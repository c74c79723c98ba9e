#include "controls/TLbSpeedButton.h"
#include "input/PinYinTable.h"
#include "input/SoftKeyboardPanel.h"
#include "platform/KeyStrokeSender.h"
#include "platform/x11/XTestKeyStrokeSender.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>
#include <QVBoxLayout>

// Runs on a private Xvfb (run-on-xvfb.sh). The reference for "exactly like a
// physical key" is xdotool, which presses the server's keys the same way a
// keyboard driver does.
namespace {

bool xdotool(const QStringList &args)
{
    return QProcess::execute(QStringLiteral("xdotool"), args) == 0;
}

// Names of keys for xdotool, and the virtual keys of the on-screen keyboard
// that stand for the same keys.
struct Strokes
{
    QStringList keysyms;
    QByteArray virtualKeys;
};

bool isModifierKey(int key)
{
    return key == Qt::Key_Shift || key == Qt::Key_CapsLock || key == Qt::Key_Control || key == Qt::Key_Alt
           || key == Qt::Key_Meta || key == Qt::Key_NumLock;
}

// Stands in for the kiosk window's key preview: an application-wide filter
// recording the key presses that reach the field.
class KeyPreview : public QObject
{
public:
    explicit KeyPreview(QObject *field)
        : m_field(field)
    {
        qApp->installEventFilter(this);
    }
    ~KeyPreview() override { qApp->removeEventFilter(this); }

    QList<QPair<int, Qt::KeyboardModifiers>> presses;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_field && event->type() == QEvent::KeyPress) {
            const auto *key = static_cast<QKeyEvent *>(event);
            // A lock key an earlier test toggled back may still be on its way.
            if (isModifierKey(key->key()))
                return false;
            presses.append({key->key(), key->modifiers() & ~Qt::ShiftModifier});
        }
        return false;
    }

private:
    QObject *m_field;
};

} // namespace

class TestXTestKeyStrokes : public QObject
{
    Q_OBJECT

    QWidget m_window;
    QLineEdit *m_field = nullptr;
    SoftKeyboardPanel *m_panel = nullptr;
    std::unique_ptr<KeyStrokeSender> m_sender;

    void typeWithXTest(const QByteArray &virtualKeys)
    {
        for (const char vk : virtualKeys)
            m_sender->send(quint8(vk));
    }

private Q_SLOTS:
    void initTestCase()
    {
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty(),
                 "xdotool is not installed (scripts/install-deps.sh --tests)");
        m_sender = KeyStrokeSender::create();
        QVERIFY2(dynamic_cast<XTestKeyStrokeSender *>(m_sender.get()), "the xcb platform must strike keys through XTest");

        auto *layout = new QVBoxLayout(&m_window);
        m_field = new QLineEdit(&m_window);
        m_panel = new SoftKeyboardPanel(&m_window);
        layout->addWidget(m_field);
        layout->addWidget(m_panel);
        m_window.show();
        m_window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&m_window));
        m_field->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), m_field);
    }

    void init()
    {
        m_field->clear();
        m_field->setFocus();
    }

    void sameTextAsThePhysicalKey_data()
    {
        using namespace VirtualKey;
        QTest::addColumn<QString>("lock"); // a key held down or toggled for the row
        QTest::addColumn<QStringList>("keysyms");
        QTest::addColumn<QByteArray>("virtualKeys");
        QTest::addColumn<QString>("text");

        const auto vks = [](std::initializer_list<quint8> codes) {
            QByteArray out;
            for (const quint8 c : codes)
                out.append(char(c));
            return out;
        };
        const QString none;
        const auto syms = [](const char *spaced) { return QString::fromLatin1(spaced).split(u' '); };

        QTest::newRow("letters") << none << syms("a q z") << vks({0x41, 0x51, 0x5A}) << "aqz";
        QTest::newRow("digits") << none << syms("1 0 9") << vks({0x31, 0x30, 0x39}) << "109";
        QTest::newRow("+ = - without Shift") << none << syms("KP_Add equal minus") << vks({Add, OemPlus, OemMinus}) << "+=-";
        QTest::newRow("space and backspace")
            << none << syms("a space b BackSpace c") << vks({0x41, Space, 0x42, Back, 0x43}) << "a c";
        QTest::newRow("Shift held") << "Shift_L" << syms("a 1 equal") << vks({0x41, 0x31, OemPlus}) << "A!+";
        QTest::newRow("Caps Lock on") << "Caps_Lock" << syms("a 1 minus") << vks({0x41, 0x31, OemMinus}) << "A1-";
    }

    void sameTextAsThePhysicalKey()
    {
        QFETCH(QString, lock);
        QFETCH(QStringList, keysyms);
        QFETCH(QByteArray, virtualKeys);
        QFETCH(QString, text);

        // Shift stays down through the row; Caps Lock is toggled on and off.
        const bool held = lock.startsWith(QLatin1String("Shift"));
        if (!lock.isEmpty())
            QVERIFY(xdotool({held ? QStringLiteral("keydown") : QStringLiteral("key"), lock}));
        const auto release = qScopeGuard([&] {
            if (!lock.isEmpty())
                xdotool({held ? QStringLiteral("keyup") : QStringLiteral("key"), lock});
        });

        QVERIFY(xdotool(QStringList{QStringLiteral("key")} + keysyms));
        QTRY_COMPARE(m_field->text(), text);

        m_field->clear();
        typeWithXTest(virtualKeys);
        QTRY_COMPARE(m_field->text(), text);
    }

    // The window's key handlers see the keypad plus and Enter as those keys.
    void keyPreviewSeesTheKeys()
    {
        KeyPreview preview(m_field);
        QSignalSpy returnPressed(m_field, &QLineEdit::returnPressed);
        typeWithXTest(QByteArrayLiteral("\x6B\xBB\x0D")); // keypad plus, "=", Enter
        QTRY_COMPARE(returnPressed.size(), 1);
        const QList<QPair<int, Qt::KeyboardModifiers>> expected{{Qt::Key_Plus, Qt::KeypadModifier},
                                                                {Qt::Key_Equal, {}},
                                                                {Qt::Key_Return, {}}};
        QCOMPARE(preview.presses, expected);
    }

    // The whole road: a tap on the panel's key under Caps Lock, the focus
    // staying in the field.
    void panelKeysUnderCapsLock()
    {
        QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("Caps_Lock")}));
        const auto release = qScopeGuard([] { xdotool({QStringLiteral("key"), QStringLiteral("Caps_Lock")}); });
        for (const char *name : {"btK", "bt2", "btJia"}) {
            TLbSpeedButton *key = m_panel->key(QString::fromLatin1(name));
            QTest::mouseClick(key, Qt::LeftButton, {}, QPoint(key->width() / 2, key->height() / 2));
        }
        QTRY_COMPARE(m_field->text(), QStringLiteral("K2+"));
        QCOMPARE(QApplication::focusWidget(), m_field);
    }
};

QTEST_MAIN(TestXTestKeyStrokes)
#include "tst_xtestkeystrokes.moc"
