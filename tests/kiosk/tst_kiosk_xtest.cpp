// The real kiosk window on a private X server (run-on-xvfb.sh): its on-screen
// keys strike keys through the X server, so the fields' own case rules and
// the window's Enter handling act on them as on a physical key.

#include "KioskFixture.h"
#include "controls/TLbSpeedButton.h"
#include "input/SoftKeyboardPanel.h"
#include "ui/Fonts.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

namespace {

// Counts the key presses that come from the window system, which is what
// separates an XTest stroke from a posted event.
class FromTheServer : public QObject
{
public:
    FromTheServer() { qApp->installEventFilter(this); }
    ~FromTheServer() override { qApp->removeEventFilter(this); }

    int presses = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress && event->spontaneous() && watched == QApplication::focusWidget())
            ++presses;
        return false;
    }
};

} // namespace

class TestKioskXTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        Fonts::install();
    }

    void keysStrikeThroughTheServer()
    {
        auto w = showKiosk();
        QVERIFY(w);
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        w->lbBeginClick();
        QTRY_COMPARE(QApplication::focusWidget(), w->edBookNo);

        FromTheServer server;
        auto tap = [&](const char *name) {
            TLbSpeedButton *key = w->palKeyboard->key(QString::fromLatin1(name));
            QVERIFY(key);
            QTest::mouseClick(key, Qt::LeftButton, {}, QPoint(key->width() / 2, key->height() / 2));
        };

        tap("btA");
        QTRY_COMPARE(w->edBookNo->text(), QStringLiteral("A"));

        w->edName->setFocus();
        tap("btA");
        QTRY_COMPARE(w->edName->text(), QStringLiteral("a"));
        QCOMPARE(server.presses, 2);

        tap("btReturn");
        QTRY_COMPARE(QApplication::focusWidget(), w->edAuthor);
        QCOMPARE(w->edName->text(), QStringLiteral("a"));
        QCOMPARE(server.presses, 3);
    }
};

QTEST_MAIN(TestKioskXTest)
#include "tst_kiosk_xtest.moc"
