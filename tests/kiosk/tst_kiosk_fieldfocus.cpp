// The kiosk window's field bookkeeping on its own: the filter that runs a
// field's exit handler and keeps the caret of a field reached by Tab, and the
// record of the last field that gives the caret back.

#include "kiosk/FieldEvents.h"
#include "kiosk/FieldFocus.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

namespace {

// A window with three fields and a button, as the kiosk window has them:
// each field's exit handler records its number.
struct FieldWindow : FieldFocus
{
    // First, so the handlers still find it while the window goes.
    QList<int> exits;
    QWidget window;
    QLineEdit *fields[3];
    QLineEdit *plain; // outside the filter
    QPushButton *button;
    QLineEdit *box;
    FieldEvents *events;

    FieldWindow()
    {
        auto *layout = new QVBoxLayout(&window);
        for (int i = 0; i < 3; ++i) {
            fields[i] = new QLineEdit(&window);
            layout->addWidget(fields[i]);
        }
        plain = new QLineEdit(&window);
        layout->addWidget(plain);
        box = new QLineEdit(&window);
        layout->addWidget(box);
        button = new QPushButton(QStringLiteral("按钮"), &window);
        layout->addWidget(button);
        setFields({fields[0], fields[1], fields[2]});
        events = new FieldEvents(&window);
        // The media-type box refuses "x".
        events->watchKeys(box, [](QKeyEvent *event) { return event->text() == QStringLiteral("x"); });
        for (int i = 0; i < 3; ++i)
            events->watchField(fields[i], [this, i] {
                exits << i + 1;
                LastEditNo = i + 1;
            });
    }

    // Shown and active, the focus on the button and nothing recorded yet.
    bool show()
    {
        window.show();
        window.activateWindow();
        if (!QTest::qWaitForWindowActive(&window))
            return false;
        button->setFocus();
        exits.clear();
        LastEditNo = 0;
        return true;
    }
};

} // namespace

class TestKioskFieldFocus : public QObject
{
    Q_OBJECT

private slots:
    void leavingAFieldRunsItsExitHandlerAtOnce_data()
    {
        QTest::addColumn<int>("number");
        QTest::newRow("first") << 1;
        QTest::newRow("middle") << 2;
        QTest::newRow("last") << 3;
    }

    void leavingAFieldRunsItsExitHandlerAtOnce()
    {
        QFETCH(int, number);
        FieldWindow w;
        QVERIFY(w.show());
        w.editByNumber(number)->setFocus();
        QVERIFY(w.exits.isEmpty());
        w.button->setFocus();
        // Recorded before the call that moved the focus returns.
        QCOMPARE(w.exits, QList<int>{number});
        QCOMPARE(w.LastEditNo, number);
        // Moving between things that are no fields records nothing.
        w.box->setFocus();
        w.button->setFocus();
        QCOMPARE(w.exits, QList<int>{number});
    }

    void aFieldReachedByTabKeepsItsCaret()
    {
        FieldWindow w;
        QVERIFY(w.show());
        w.fields[1]->setText(QStringLiteral("书名"));
        w.fields[1]->setCursorPosition(1);
        w.fields[0]->setFocus();
        QTest::keyClick(w.fields[0], Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), w.fields[1]);
        QVERIFY(!w.fields[1]->hasSelectedText());
        QCOMPARE(w.fields[1]->cursorPosition(), 1);
        // A field outside the filter selects its text as Qt does.
        w.plain->setText(QStringLiteral("ab"));
        w.fields[2]->setFocus();
        QTest::keyClick(w.fields[2], Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), w.plain);
        QCOMPARE(w.plain->selectedText(), QStringLiteral("ab"));
    }

    void theKeyHandlerMaySwallowAKey()
    {
        FieldWindow w;
        QVERIFY(w.show());
        w.box->setFocus();
        QTest::keyClicks(w.box, QStringLiteral("axb"));
        QCOMPARE(w.box->text(), QStringLiteral("ab"));
    }

    void setOneFocusGivesTheCaretBackWhereTheFieldCanTakeIt()
    {
        FieldWindow w;
        QVERIFY(w.show());
        // No field yet: the focus stays.
        w.button->setFocus();
        w.SetOneFocus();
        QCOMPARE(QApplication::focusWidget(), w.button);

        w.fields[2]->setFocus();
        w.button->setFocus();
        w.SetOneFocus();
        QCOMPARE(QApplication::focusWidget(), w.fields[2]);

        // A hidden or disabled field cannot take the caret.
        w.button->setFocus();
        w.fields[2]->hide();
        w.SetOneFocus();
        QCOMPARE(QApplication::focusWidget(), w.button);
        w.fields[2]->show();
        w.fields[2]->setEnabled(false);
        w.SetOneFocus();
        QCOMPARE(QApplication::focusWidget(), w.button);
    }
};

QTEST_MAIN(TestKioskFieldFocus)
#include "tst_kiosk_fieldfocus.moc"
