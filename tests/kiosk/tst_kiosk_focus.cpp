// The station's windows on a private X server without a window manager
// (run-on-xvfb.sh): nothing but the station itself makes its window the
// active one, when it is shown and after every message box. Only then does
// the focused field show its caret and report itself focused to a screen
// reader.

#include "KioskFixture.h"
#include "TestEnv.h"
#include "app/TDbPara.h"
#include "ui/Fonts.h"

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

namespace {

// Presses OK on each message box as soon as it is up, as an operator would.
class BoxCloser : public QObject
{
public:
    BoxCloser()
    {
        connect(&m_timer, &QTimer::timeout, this, [this] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                texts << box->text();
                box->button(QMessageBox::Ok)->click();
            }
        });
        m_timer.start(20);
    }
    QStringList texts;

private:
    QTimer m_timer;
};

bool reportedFocused(QWidget *widget)
{
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(widget);
    return iface && iface->state().focused;
}

// The caret shows and a screen reader hears of the field only when the
// window is active and the field has the focus.
#define VERIFY_FOCUSED_IN(window, field)                                                                                    \
    do {                                                                                                                    \
        QTRY_VERIFY((window)->isActiveWindow());                                                                            \
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(field));                                           \
        QVERIFY((field)->hasFocus());                                                                                       \
        QVERIFY(reportedFocused(field));                                                                                    \
    } while (false)

} // namespace

class TestKioskFocus : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        Fonts::install();
        // The bridge answers state queries only while accessibility is on.
        QAccessible::setActive(true);
    }

    void kioskActiveWhenShown()
    {
        auto w = showKiosk();
        QVERIFY(w);
        QTRY_VERIFY(w->isActiveWindow());
        QTest::keyClick(w.get(), Qt::Key_F1);
        VERIFY_FOCUSED_IN(w, w->edBookNo);
    }

    void activeAgainAfterMessageBox_data()
    {
        QTest::addColumn<QString>("way");
        QTest::addColumn<QString>("focus");
        QTest::newRow("search without criteria") << "F5"
                                                 << "edBookNo";
        QTest::newRow("general error report") << "error"
                                              << "edAuthor";
        QTest::newRow("Alt+F4 warning") << "Alt+F4"
                                        << "edAuthor";
        QTest::newRow("refused close") << "close"
                                       << "edAuthor";
        QTest::newRow("wrong operator") << "exit"
                                        << "edCode";
    }

    void activeAgainAfterMessageBox()
    {
        auto w = showKiosk();
        QVERIFY(w);
        // Whatever made it active first: here it is the box that takes it away.
        w->activateWindow();
        QTRY_VERIFY(w->isActiveWindow());
        w->lbBeginClick();
        w->edAuthor->setFocus();
        VERIFY_FOCUSED_IN(w, w->edAuthor);
        testMessages().setRecording(false);
        BoxCloser closer;

        QFETCH(QString, way);
        if (way == QLatin1String("F5")) {
            QTest::keyClick(w->edAuthor, Qt::Key_F5);
        } else if (way == QLatin1String("error")) {
            // No connection: the search fails and its error is reported.
            w->edAuthor->setText(QStringLiteral("鲁迅"));
            QTest::keyClick(w->edAuthor, Qt::Key_F5);
        } else if (way == QLatin1String("Alt+F4")) {
            QTest::keyClick(w->edAuthor, Qt::Key_F4, Qt::AltModifier);
        } else if (way == QLatin1String("close")) {
            QVERIFY(!w->close());
        } else {
            QTest::keyClick(w->edAuthor, Qt::Key_F12);
            w->edCode->setText(QStringLiteral("nobody"));
            w->Button2->click();
        }
        testMessages().setRecording(true);
        QCOMPARE(closer.texts.size(), 1);
        QFETCH(QString, focus);
        VERIFY_FOCUSED_IN(w, w->findChild<QLineEdit *>(focus));
    }

    // The connection dialog is the program's only window when the connection
    // failed; its own message box gives the focus back to it as well.
    void connectionDialogActive()
    {
        QTemporaryDir registry;
        TestEnv::useRegistryIn(registry);
        testMessages().setRecording(false);
        TDbPara dialog(&testMessages());
        dialog.setAttribute(Qt::WA_DeleteOnClose, false);
        dialog.show();
        VERIFY_FOCUSED_IN(&dialog, dialog.btExit);

        dialog.btMod->click();
        dialog.edExitCode->setText(QStringLiteral("nobody"));
        BoxCloser closer;
        dialog.Button2->click();
        QCOMPARE(closer.texts.size(), 1);
        VERIFY_FOCUSED_IN(&dialog, dialog.edExitCode);
        testMessages().setRecording(true);
    }
};

QTEST_MAIN(TestKioskFocus)
#include "tst_kiosk_focus.moc"
