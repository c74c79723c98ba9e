// The kiosk window's two screens without the window: which parts show, the
// idle timer, and where the focus goes as the screens change; and the exit
// box opening over either screen.

#include "kiosk/ExitBox.h"
#include "kiosk/ScreenSwitch.h"

#include "input/ImeLineEdit.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QWidget>

namespace {

// A window with the parts the switch moves, shown as the station shows it:
// the start screen, the idle timer running.
struct Screens : ExitBoxUi
{
    QWidget window;
    QWidget *palBegin = new QWidget(&window);
    QWidget *palExit = new QWidget(&window);
    QWidget *palFind = new QWidget(&window);
    QPushButton *btExit = new QPushButton(&window);
    QTimer timer;
    QTabWidget *pages = new QTabWidget(palFind);
    QWidget *criteria = new QWidget;
    QWidget *results = new QWidget;
    QLineEdit *first = new QLineEdit(criteria);
    QLineEdit *parking = new QLineEdit(&window);
    ScreenSwitch screens{{palBegin, palExit, palFind, btExit, &timer, pages, criteria, first, parking}};

    Screens()
    {
        pages->addTab(criteria, u"查询条件(F2)"_qs);
        pages->addTab(results, u"查询结果(F3)"_qs);
        palFind->hide();
        btExit->hide();
        setupExitBox(&window);
        timer.setInterval(1000);
        timer.start();
        window.resize(800, 600);
        window.show();
    }

    // The state table: which screen shows, and whether the idle timer runs.
    QString state() const
    {
        const bool start = !palBegin->isHidden() && !palExit->isHidden() && palFind->isHidden() && btExit->isHidden();
        const bool search = palBegin->isHidden() && palExit->isHidden() && !palFind->isHidden() && !btExit->isHidden();
        return QString::fromLatin1(start    ? "start"
                                   : search ? "search"
                                            : "mixed")
               + QString::fromLatin1(timer.isActive() ? ", timer on" : ", timer off");
    }
};

} // namespace

class TestScreenSwitch : public QObject
{
    Q_OBJECT

private slots:
    void states()
    {
        Screens s;
        QVERIFY(QTest::qWaitForWindowExposed(&s.window));
        QCOMPARE(s.state(), u"start, timer on"_qs);
        QVERIFY(s.screens.isStart());
        s.screens.showSearch();
        QCOMPARE(s.state(), u"search, timer on"_qs);
        QVERIFY(!s.screens.isStart());
        s.screens.showStart();
        QCOMPARE(s.state(), u"start, timer off"_qs);
        QVERIFY(s.screens.isStart());
        // Only the start action runs the timer again.
        s.screens.showSearch();
        QCOMPARE(s.state(), u"search, timer on"_qs);
    }

    // A reader before left the result page open: the next one starts on the
    // criteria page, in its first field.
    void searchStartsOnTheCriteriaPage()
    {
        Screens s;
        QVERIFY(QTest::qWaitForWindowExposed(&s.window));
        s.pages->setCurrentWidget(s.results);
        s.screens.showSearch();
        QCOMPARE(s.pages->currentWidget(), s.criteria);
        QCOMPARE(s.window.focusWidget(), s.first);
    }

    // The field the reader was in goes with the search screen; the focus is
    // parked in the field nobody sees. An open exit box keeps its focus.
    void focusAfterTheIdleReset_data()
    {
        QTest::addColumn<bool>("exitBoxOpen");
        QTest::addColumn<QString>("focus");
        QTest::newRow("in a search field") << false << u"parking"_qs;
        QTest::newRow("in the open exit box") << true << u"edCode"_qs;
    }

    void focusAfterTheIdleReset()
    {
        QFETCH(bool, exitBoxOpen);
        QFETCH(QString, focus);
        Screens s;
        s.parking->setObjectName(u"parking"_qs);
        QVERIFY(QTest::qWaitForWindowExposed(&s.window));
        s.screens.showSearch();
        if (exitBoxOpen)
            s.openExitBox(QPoint(10, 10));
        s.screens.showStart();
        QVERIFY(s.window.focusWidget());
        QCOMPARE(s.window.focusWidget()->objectName(), focus);
    }

    // The exit box opens where it is asked, above everything, with the caret
    // in the user code.
    void exitBoxOpens()
    {
        Screens s;
        QVERIFY(QTest::qWaitForWindowExposed(&s.window));
        auto *above = new QWidget(&s.window);
        above->setGeometry(0, 0, 800, 600);
        above->show();
        s.openExitBox(QPoint(16, 471));
        QVERIFY(s.grpExit->isVisible());
        QCOMPARE(s.grpExit->pos(), QPoint(16, 471));
        QWidget *atCentre = s.window.childAt(s.grpExit->geometry().center());
        QVERIFY(atCentre == s.grpExit || s.grpExit->isAncestorOf(atCentre));
        QCOMPARE(s.window.focusWidget(), s.edCode);
    }
};

QTEST_MAIN(TestScreenSwitch)
#include "tst_screenswitch.moc"
