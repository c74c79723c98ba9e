// The kiosk window's screens: the start and idle cycle, the start panels, the
// exit box, closing, the wait bar, fonts and what a screen reader is told.

#include "KioskFixture.h"
#include "controls/TLbSpeedButton.h"
#include "kiosk/PageControl.h"
#include "kiosk/StartPanel.h"
#include "ui/Fonts.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabBar>
#include <QTableView>
#include <QTimer>
#include <QWheelEvent>

// A Qt Test case that drives the kiosk window built by showKiosk through its screens, checking
// visibility, focus, timers, idle count, close handling, fonts and accessible names. Each test
// builds a fresh window. It then either calls the window's handlers directly (lbBeginClick,
// Timer1Timer, Timer2Timer, btExitClick) or sends synthetic key, mouse, wheel, touch and
// input-method events, and inspects the public members that result. Each _data slot fills a table
// whose rows the slot of the same name reads with QFETCH, and Qt Test runs that slot once per row.
// initTestCase runs once before all of them, so the installed fonts serve every window.
class TestKioskWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void startsOnStartScreen();
    void idleResetOnTick1201KeepsTheSearch();
    void idleOnStartScreenOnlyStopsTheCounter();
    void inputResetsIdleCount_data();
    void inputResetsIdleCount();
    void startPanelFeedback_data();
    void startPanelFeedback();
    void pictureClickStarts();
    void focusedPageTabIsMarked();
    void exitBoxOpensBesideItsButton_data();
    void exitBoxOpensBesideItsButton();
    void closeRefusedUnlessAllowed();
    void waitBarRunsRound_data();
    void waitBarRunsRound();
    void fontsAreSimplifiedSongAndKai();
    void controlsNamedForScreenReaders();
    void tabReachesOnlyWhatIsShown_data();
    void tabReachesOnlyWhatIsShown();
    void focusedButtonIsFramed_data();
    void focusedButtonIsFramed();
};

void TestKioskWindow::initTestCase()
{
    // Done once for the whole run, before any window is made, so every later window can find these
    // faces.
    Fonts::install();
}

void TestKioskWindow::startsOnStartScreen()
{
    // The recording platform keeps a log of what the window asks of it, so the lock and task bar
    // requests can be read back after the window is shown.
    RecordingPlatform platform;
    auto w = showKiosk(platform.services(), nullptr);
    QVERIFY(w);
    QVERIFY(w->isStartScreen());
    // Made, it locks the desktop's switching keys, and keeps its own window
    // out of the task bar.
    QCOMPARE(platform.keyLock.calls, QStringList{QStringLiteral("engage")});
    // Exactly one handle was kept out of the task bar, and it is the kiosk window's own.
    QCOMPARE(platform.windowHints.keptOutOfTaskbar.size(), 1);
    QCOMPARE(platform.windowHints.keptOutOfTaskbar.first().data(), w->windowHandle());
    QVERIFY(!w->palExit->isHidden());
    QVERIFY(w->palFind->isHidden());
    QVERIFY(w->btExit->isHidden());
    QVERIFY(w->grpExit->isHidden());
    QVERIFY(w->lbWait->isHidden());
    QVERIFY(w->pBar->isHidden());
    // Timer1 is already counting on the start screen, one tick per 1000 ms; Timer2 at 200 ms is
    // the wait bar's clock, checked in waitBarRunsRound.
    QVERIFY(w->Timer1->isActive());
    QCOMPARE(w->Timer1->interval(), 1000);
    QCOMPARE(w->Timer2->interval(), 200);
    QCOMPARE(w->pagFind->currentWidget(), w->tabFind);
    // The first show opens the keyboard, ready for the first reader.
    QVERIFY(!w->palKeyboard->isHidden());
    // While the keyboard panel is open, its toggle button is disabled.
    QVERIFY(!w->btSoftKey->isEnabled());
    // The off-screen field holds the focus, but is no Tab stop and takes no
    // typed text.
    QCOMPARE(w->focusWidget(), w->edTmp);
    // edTmp's geometry lies outside the window's rectangle, so it can hold the focus without being
    // seen.
    QVERIFY(!w->rect().contains(w->edTmp->geometry()));
    QCOMPARE(w->edTmp->focusPolicy(), Qt::NoFocus);
    // The window must be active before keyClicks, or the keys would not reach edTmp and the
    // empty-text check would prove nothing.
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
    QTest::keyClicks(w->edTmp, QStringLiteral("abc"));
    // An input method's commit string is a separate path from key presses, so it is checked on its
    // own.
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("中"));
    QCoreApplication::sendEvent(w->edTmp, &commit);
    QVERIFY(w->edTmp->text().isEmpty());
    QVERIFY(w->isStartScreen());
    QVERIFY(w->windowFlags().testFlag(Qt::FramelessWindowHint));
}

void TestKioskWindow::idleResetOnTick1201KeepsTheSearch()
{
    auto w = showKiosk();
    QVERIFY(w);
    w->lbBeginClick();
    // What a reader leaves behind.
    w->edName->setText(QStringLiteral("红楼梦"));
    w->ckbSeq->setChecked(true);
    w->btCloseKeyClick();
    w->pagFind->setCurrentWidget(w->tabDetail);
    w->btExitClick();
    w->edCode->setText(QStringLiteral("op1"));

    // At one tick per second, 1200 ticks is twenty minutes; after them the search screen is still
    // up and the count reads exactly 1200.
    for (int i = 0; i < 1200; ++i)
        w->Timer1Timer();
    QVERIFY(!w->isStartScreen());
    QVERIFY(w->Timer1->isActive());
    QCOMPARE(w->IdleTicks.value(), 1200);

    // The 1201st tick, which takes the count past 1200, is the one that returns to the start
    // screen, zeroes the count and stops Timer1.
    w->Timer1Timer();
    QVERIFY(w->isStartScreen());
    QVERIFY(!w->palExit->isHidden());
    QVERIFY(w->palFind->isHidden());
    QVERIFY(w->btExit->isHidden());
    QVERIFY(!w->Timer1->isActive());
    QCOMPARE(w->IdleTicks.value(), 0);
    // Everything else stays as it was.
    QCOMPARE(w->edName->text(), QStringLiteral("红楼梦"));
    QVERIFY(w->ckbSeq->isChecked());
    QVERIFY(w->palKeyboard->isHidden());
    QCOMPARE(w->pagFind->currentWidget(), w->tabDetail);
    QVERIFY(!w->grpExit->isHidden());
    QCOMPARE(w->edCode->text(), QStringLiteral("op1"));

    // The next reader starts on the criteria page, in the first field, and
    // the counter runs again.
    w->lbBeginClick();
    QVERIFY(w->Timer1->isActive());
    QCOMPARE(w->pagFind->currentWidget(), w->tabFind);
    QCOMPARE(w->focusWidget(), w->edBookNo);
}

void TestKioskWindow::idleOnStartScreenOnlyStopsTheCounter()
{
    auto w = showKiosk();
    QVERIFY(w);
    // With no search open, going past the limit stops Timer1 but shows nothing new: palFind stays
    // hidden.
    for (int i = 0; i < 1201; ++i)
        w->Timer1Timer();
    QVERIFY(w->isStartScreen());
    QVERIFY(w->palFind->isHidden());
    QVERIFY(!w->Timer1->isActive());
}

void TestKioskWindow::inputResetsIdleCount_data()
{
    QTest::addColumn<QString>("input");
    QTest::newRow("letter in a field") << "letter";
    QTest::newRow("function key") << "F3";
    QTest::newRow("mouse move on the window") << "mouse";
    // The pages and pictures cover the window's own surface: what a reader
    // does on them counts as much.
    QTest::newRow("move over the result grid") << "grid move";
    QTest::newRow("click in the result grid") << "grid click";
    QTest::newRow("touch on the result grid") << "grid touch";
    QTest::newRow("wheel over the detail") << "detail wheel";
    // The rows are matched as strings in the slot's if chain; this one, and any string no branch
    // names, falls to the final else and clicks imgLeft.
    QTest::newRow("click on the banner") << "banner click";
}

void TestKioskWindow::inputResetsIdleCount()
{
    QFETCH(QString, input);
    auto w = showKiosk();
    QVERIFY(w);
    w->lbBeginClick();
    // Only the wheel row needs the detail page; every other row uses the list page so that the
    // grid's viewport is on screen.
    w->pagFind->setCurrentWidget(input == QLatin1String("detail wheel") ? w->tabDetail : w->tabList);
    // 1000 ticks leaves the count below the 1200 limit, so a reset shows plainly as 0 while the
    // search screen is still up.
    for (int i = 0; i < 1000; ++i)
        w->Timer1Timer();
    QCOMPARE(w->IdleTicks.value(), 1000);

    QWidget *grid = w->dbgList->viewport();
    const QPoint inGrid(grid->width() / 2, grid->height() / 2);
    if (input == QLatin1String("letter")) {
        QTest::keyClick(w->edAuthor, Qt::Key_A);
    } else if (input == QLatin1String("F3")) {
        QTest::keyClick(w->edBookNo, Qt::Key_F3);
    } else if (input == QLatin1String("mouse")) {
        // Moves over the window's own surface; those over a control go to it.
        QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), w->mapToGlobal(QPointF(5, 5)), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QCoreApplication::sendEvent(w.get(), &move);
    } else if (input == QLatin1String("grid move")) {
        QTest::mouseMove(grid, inGrid);
    } else if (input == QLatin1String("grid click")) {
        QTest::mouseClick(grid, Qt::LeftButton, {}, inGrid);
    } else if (input == QLatin1String("grid touch")) {
        // Static, so one touch device is created for the process and shared by every run of this
        // row.
        static QPointingDevice *touchScreen = QTest::createTouchDevice();
        // The touch is delivered to the window at the grid's centre mapped into window
        // coordinates, as a screen would deliver it.
        QTest::touchEvent(w.get(), touchScreen).press(0, grid->mapTo(w.get(), inGrid));
        QTest::touchEvent(w.get(), touchScreen).release(0, grid->mapTo(w.get(), inGrid));
    } else if (input == QLatin1String("detail wheel")) {
        // Whatever widget sits at the centre of the detail page gets the wheel; the row fails if
        // nothing is there.
        QWidget *detail = w->tabDetail->childAt(w->tabDetail->width() / 2, w->tabDetail->height() / 2);
        QVERIFY(detail);
        const QPointF at(detail->width() / 2, detail->height() / 2);
        // An angle delta of (0, -120) is one wheel notch; the pixel delta is empty and the
        // direction is not inverted.
        QWheelEvent wheel(at, detail->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(detail, &wheel);
    } else {
        QTest::mouseClick(w->imgLeft, Qt::LeftButton);
    }
    QCOMPARE(w->IdleTicks.value(), 0);
    // After the reset, 1200 more ticks only bring the count back to 1200, one short of the reset,
    // so the window must still be on the search screen.
    for (int i = 0; i < 1200; ++i)
        w->Timer1Timer();
    QVERIFY(!w->isStartScreen());
}

void TestKioskWindow::startPanelFeedback_data()
{
    QTest::addColumn<QString>("targetName");
    QTest::newRow("开始查询") << "lbBegin";
    QTest::newRow("退出系统") << "lbExit";
}

void TestKioskWindow::startPanelFeedback()
{
    auto w = showKiosk();
    QVERIFY(w);
    QFETCH(QString, targetName);
    // The target is found by object name; its parent widget is the StartPanel whose colour and
    // sunken state are checked.
    auto *target = w->findChild<PanelTarget *>(targetName);
    QVERIFY(target);
    auto *panel = qobject_cast<StartPanel *>(target->parentWidget());
    QCOMPARE(panel->colour(), StartPanel::kIdleColour);

    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), target->mapToGlobal(QPointF(5, 5)));
    QCoreApplication::sendEvent(target, &enter);
    // Hovering tints the panel to RGB (192, 220, 192), and leaving restores the idle colour.
    QCOMPARE(panel->colour(), QColor(192, 220, 192));
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(target, &leave);
    QCOMPARE(panel->colour(), StartPanel::kIdleColour);

    // Any button sinks the panel; the right one does not click it.
    QTest::mousePress(target, Qt::RightButton);
    QVERIFY(panel->isLowered());
    // After the right button, the panel rises again and neither action runs: still the start
    // screen, with the exit box hidden.
    QTest::mouseRelease(target, Qt::RightButton);
    QVERIFY(!panel->isLowered());
    QVERIFY(w->isStartScreen());
    QVERIFY(w->grpExit->isHidden());

    // A left click is a press and a release, so afterwards the panel is raised again and only the
    // action remains to check.
    QTest::mouseClick(target, Qt::LeftButton);
    QVERIFY(!panel->isLowered());
    if (target == w->lbBegin) {
        QVERIFY(!w->isStartScreen());
        QCOMPARE(w->focusWidget(), w->edBookNo);
        // A click leaves the keyboard as it was; only F1 toggles it.
        QVERIFY(!w->palKeyboard->isHidden());
    } else {
        QVERIFY(w->isStartScreen());
        QVERIFY(!w->grpExit->isHidden());
    }
}

void TestKioskWindow::pictureClickStarts()
{
    auto w = showKiosk();
    QVERIFY(w);
    // A click anywhere on the background picture, here at (600, 200), leaves the start screen and
    // shows btExit.
    QTest::mouseClick(w->imgBack, Qt::LeftButton, {}, QPoint(600, 200));
    QVERIFY(!w->isStartScreen());
    QVERIFY(!w->btExit->isHidden());
}

// Tab reaches the page tabs; the tab that has the focus looks different from
// the same tab without it.
void TestKioskWindow::focusedPageTabIsMarked()
{
    auto w = showKiosk();
    QVERIFY(w);
    w->lbBeginClick();
    w->pagFind->setCurrentWidget(w->tabDetail);
    QTabBar *tabs = w->pagFind->tabBar();
    // Only the current tab's rectangle is grabbed, before and after focus, so any difference comes
    // from how focus is drawn.
    const QRect current = tabs->tabRect(tabs->currentIndex());
    // Focus is first moved into a field so that the tab bar is known to start without it.
    w->edBookNo->setFocus();
    QVERIFY(!tabs->hasFocus());
    const QImage without = tabs->grab(current).toImage();
    tabs->setFocus(Qt::TabFocusReason);
    QVERIFY(tabs->hasFocus());
    const QImage with = tabs->grab(current).toImage();
    QVERIFY(with != without);
}

void TestKioskWindow::exitBoxOpensBesideItsButton_data()
{
    QTest::addColumn<bool>("fromSearchScreen");
    QTest::newRow("start screen") << false;
    QTest::newRow("search screen") << true;
}

void TestKioskWindow::exitBoxOpensBesideItsButton()
{
    QFETCH(bool, fromSearchScreen);
    // The window is asked for 1024 by 768; QTRY_COMPARE waits until that size is applied, because
    // the geometry checks below depend on it.
    auto w = showKiosk(QSize(1024, 768));
    QVERIFY(w);
    QTRY_COMPARE(w->size(), QSize(1024, 768));
    if (fromSearchScreen) {
        w->lbBeginClick();
        QTest::mouseClick(w->btExit, Qt::LeftButton);
        const QRect button = w->btExit->geometry();
        // The box is 185 by 113, with its top on the button's top and its right edge on the
        // button's right edge; if button.right() is 1019, the box spans x 835 to 1019.
        QCOMPARE(w->grpExit->geometry(), QRect(button.right() + 1 - 185, button.top(), 185, 113));
    } else {
        QTest::mouseClick(w->lbExit, Qt::LeftButton);
        const QRect panel = w->palExit->geometry();
        // Here the box's left edge lines up with the exit panel's left and its bottom with the
        // panel's bottom: y = panel.bottom() + 1 - 113.
        QCOMPARE(w->grpExit->geometry(), QRect(panel.left(), panel.bottom() + 1 - 113, 185, 113));
    }
    QVERIFY(!w->grpExit->isHidden());
    QCOMPARE(w->focusWidget(), w->edCode);

    // Cancel hides it; the typed code is still there when it opens again.
    QTest::keyClicks(w->edCode, QStringLiteral("op1"));
    QTest::mouseClick(w->btUserExit, Qt::LeftButton);
    QVERIFY(w->grpExit->isHidden());
    // F12 goes to whatever holds the focus, or to the window if nothing does, and reopens the box
    // with the typed code kept.
    QTest::keyClick(w->focusWidget() ? w->focusWidget() : w.get(), Qt::Key_F12);
    QVERIFY(!w->grpExit->isHidden());
    QCOMPARE(w->edCode->text(), QStringLiteral("op1"));
}

void TestKioskWindow::closeRefusedUnlessAllowed()
{
    auto w = showKiosk();
    QVERIFY(w);
    // Emptying the recorded messages first means only messages from the close attempt are counted.
    testMessages().take();
    // close() returns false when the close is ignored: the window stays visible and exactly one
    // message box was shown.
    QVERIFY(!w->close());
    QVERIFY(w->isVisible());
    const auto shown = testMessages().take();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].caption, QStringLiteral("提示信息"));
    QCOMPARE(shown[0].text, QStringLiteral("别试图关闭此界面，否则，一切后果自负！"));

    // With ExitAllowed set, the same close goes through and shows no message at all.
    w->ExitAllowed = true;
    QVERIFY(w->close());
    QVERIFY(testMessages().take().isEmpty());
}

void TestKioskWindow::waitBarRunsRound_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("next");
    // Each Timer2 tick adds one to the bar; at 100 the next tick wraps to 1, not 0, so the bar
    // never shows empty.
    QTest::newRow("as a search starts") << 10 << 11;
    QTest::newRow("one short of full") << 99 << 100;
    QTest::newRow("full starts again at 1") << 100 << 1;
}

void TestKioskWindow::waitBarRunsRound()
{
    auto w = showKiosk();
    QVERIFY(w);
    QFETCH(int, position);
    w->pBar->setValue(position);
    w->Timer2Timer();
    QFETCH(int, next);
    QCOMPARE(w->pBar->value(), next);
}

void TestKioskWindow::fontsAreSimplifiedSongAndKai()
{
    // fontconfig knows neither name; with LANG=C its own choice for Chinese
    // would be a Japanese face.
    auto w = showKiosk();
    QVERIFY(w);
    // QFontInfo reports the face actually matched, not the one asked for, so this checks what is
    // drawn on screen.
    QCOMPARE(QFontInfo(w->lbLine1->font()).family(), QStringLiteral("Noto Serif CJK SC"));
    QCOMPARE(QFontInfo(w->lbLine1->font()).pixelSize(), 15);
    QCOMPARE(QFontInfo(w->Label43->font()).family(), QStringLiteral("AR PL UKai CN"));
    QVERIFY(QFontInfo(w->Label43->font()).bold());
    QCOMPARE(QFontInfo(w->edBookNo->font()).pixelSize(), 15);
    QCOMPARE(QFontInfo(w->btExit->font()).pixelSize(), 12);
}

void TestKioskWindow::controlsNamedForScreenReaders()
{
    auto w = showKiosk();
    QVERIFY(w);
    // An empty string stands for "no accessible interface", which then fails against any non-empty
    // expected name.
    auto nameOf = [](QWidget *widget) {
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(widget);
        return iface ? iface->text(QAccessible::Name) : QString();
    };
    int checked = 0;
    // Every descendant is visited; each kind of control takes its expected name from a different
    // place, and other kinds are skipped.
    for (QWidget *widget : w->findChildren<QWidget *>()) {
        QString label;
        if (auto *button = qobject_cast<QAbstractButton *>(widget)) {
            // A PanelTarget is expected to read as the text of its parent widget taken as a
            // QLabel; any other button as its own text.
            label = qobject_cast<PanelTarget *>(button) ? qobject_cast<QLabel *>(button->parentWidget())->text()
                                                        : button->text();
        } else if (qobject_cast<QLineEdit *>(widget) || qobject_cast<QComboBox *>(widget)) {
            // Named by the label that sits beside it.
            const auto labels = w->findChildren<QLabel *>();
            const auto buddy = std::find_if(labels.begin(), labels.end(), [&](QLabel *l) { return l->buddy() == widget; });
            // A field with no label naming it as its buddy fails here, with its object name in the
            // message.
            QVERIFY2(buddy != labels.end(), qPrintable(widget->objectName()));
            label = (*buddy)->text();
        } else if (auto *key = qobject_cast<TLbSpeedButton *>(widget)) {
            // The on-screen keys by their faces; a blank candidate says nothing.
            if (key->caption().isEmpty())
                continue;
            label = key->caption();
        } else if (widget == w->dbgList) {
            // The result grid is expected to read as the title of the list page's tab.
            label = w->pagFind->tabText(w->pagFind->indexOf(w->tabList));
        } else {
            continue;
        }
        if (widget->objectName().isEmpty() || w->pagFind->tabBar()->isAncestorOf(widget))
            continue; // parts Qt makes inside its own controls
        QCOMPARE(nameOf(widget), label);
        ++checked;
    }
    // More than 80 matches shows the walk really reached the window's controls rather than passing
    // on an empty list.
    QVERIFY(checked > 80);

    // The start targets act as buttons, and their names carry the function-key hint.
    QCOMPARE(QAccessible::queryAccessibleInterface(w->lbBegin)->role(), QAccessible::Button);
    QCOMPARE(nameOf(w->lbBegin), QStringLiteral("开始查询(F1)"));
    QCOMPARE(nameOf(w->lbExit), QStringLiteral("退出系统(F12)"));

    // A combo box reads as its label, whatever line it shows.
    w->cbJieZhi->addItems({QStringLiteral("全部"), QStringLiteral("1:中文图书")});
    QCOMPARE(nameOf(w->cbJieZhi), QStringLiteral("介质类型"));
    QCOMPARE(QAccessible::queryAccessibleInterface(w->cbJieZhi)->text(QAccessible::Value), QStringLiteral("全部"));
    // Its list, closed or open, has the line shown selected: where a reader
    // finds the value.
    w->cbJieZhi->setCurrentIndex(1);
    QCOMPARE(nameOf(w->cbJieZhi), QStringLiteral("介质类型"));
    const QModelIndexList selected = w->cbJieZhi->view()->selectionModel()->selectedIndexes();
    QCOMPARE(selected.size(), 1);
    QCOMPARE(selected[0].data().toString(), QStringLiteral("1:中文图书"));
    // A blank candidate key says that it is blank, not nothing.
    for (TLbSpeedButton *candidate : w->palKeyboard->btHanZi) {
        QCOMPARE(candidate->caption(), QString());
        QCOMPARE(nameOf(candidate), SoftKeyboardPanel::kBlankCandidateName);
    }
    // No QLabel carries an accessible name of its own.
    for (QLabel *label : w->findChildren<QLabel *>())
        QVERIFY2(label->accessibleName().isEmpty(), qPrintable(label->objectName()));
}

// QTEST_MAIN provides main(); the moc include is needed because the Q_OBJECT class is declared in
// this .cpp file.
QTEST_MAIN(TestKioskWindow)
#include "tst_kiosk_window.moc"

namespace {
// Splits on single spaces, so "lbBegin lbExit" gives two names; a doubled space would add an empty
// name.
QStringList names(const char *spaced)
{
    return QString::fromLatin1(spaced).split(u' ');
}
} // namespace

void TestKioskWindow::tabReachesOnlyWhatIsShown_data()
{
    // Where the reader is, where the focus starts, and which controls Tab
    // and Shift+Tab may visit from there (all of them, and nothing else).
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QStringList>("ring");
    QTest::newRow("start screen") << "start"
                                  << "lbBegin" << names("lbBegin lbExit");
    QTest::newRow("exit box on the start screen") << "start exit"
                                                  << "edCode" << names("edCode edPass Button2 btUserExit");
    QTest::newRow("exit box on the search screen") << "search exit"
                                                   << "edPass" << names("edCode edPass Button2 btUserExit");
    // An empty ring skips the set comparison, so this row checks only that each stop is visible
    // and is never edTmp.
    QTest::newRow("search screen, from 退出(F12)") << "search"
                                                   << "btExit" << QStringList{};
}

void TestKioskWindow::tabReachesOnlyWhatIsShown()
{
    QFETCH(QString, screen);
    QFETCH(QString, from);
    QFETCH(QStringList, ring);
    auto w = showKiosk();
    QVERIFY(w);
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
    // A screen string beginning "search" opens the search; one ending "exit" then opens the exit
    // box from whichever screen is up.
    if (screen.startsWith(QLatin1String("search")))
        w->lbBeginClick();
    if (screen.endsWith(QLatin1String("exit")))
        screen.startsWith(QLatin1String("start")) ? w->lbExitClick() : w->btExitClick();
    auto *start = w->findChild<QWidget *>(from);
    start->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), start);

    // Tab and then Shift+Tab are each pressed 40 times, far more than any ring's four stops, so
    // any stop outside the ring would be collected.
    for (Qt::Key key : {Qt::Key_Tab, Qt::Key_Backtab}) {
        QStringList visited;
        for (int i = 0; i < 40; ++i) {
            QTest::keyClick(QApplication::focusWidget(), key, key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
            QWidget *now = QApplication::focusWidget();
            QVERIFY(now);
            // Every stop is a control the reader can see on the screen.
            QVERIFY2(now->isVisible() && w->rect().intersects(QRect(now->mapTo(w.get(), QPoint()), now->size())),
                     qPrintable(now->objectName()));
            QVERIFY2(now != w->edTmp, "the off-screen field took the focus");
            if (!visited.contains(now->objectName()))
                visited << now->objectName();
        }
        // Both lists are sorted before comparing, so the order of visits does not matter, only the
        // set of names.
        if (!ring.isEmpty()) {
            visited.sort();
            QStringList expected = ring;
            expected.sort();
            QCOMPARE(visited, expected);
        }
    }
    // Typing on the start screen puts nothing into the off-screen field.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("abc"));
    QVERIFY(w->edTmp->text().isEmpty());
}

void TestKioskWindow::focusedButtonIsFramed_data()
{
    QTest::addColumn<QString>("name");
    // Buttons and check boxes on the search screen; btCloseKeyClick closes the keyboard before any
    // grab.
    for (const char *name : {"btExit", "btFindBegin", "btClear", "btSoftKey", "btDel2", "ckbSeq", "ckbPinYin"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

void TestKioskWindow::focusedButtonIsFramed()
{
    QFETCH(QString, name);
    auto w = showKiosk();
    QVERIFY(w);
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
    w->lbBeginClick();
    w->btCloseKeyClick();
    auto *button = w->findChild<QAbstractButton *>(name);
    QVERIFY(button);
    // The frame colour is the palette highlight made darker by a factor of 125, i.e. its value
    // divided by 1.25.
    const QRgb frame = button->palette().highlight().color().darker(125).rgb();
    // Counts the pixels in a grab of the button that match the frame colour exactly.
    auto framePixels = [&] {
        const QImage image = button->grab().toImage();
        int count = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x)
                count += image.pixel(x, y) == frame;
        }
        return count;
    };
    w->edBookNo->setFocus();
    QTRY_VERIFY(!button->hasFocus());
    const int without = framePixels();
    button->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(button->hasFocus());
    const int with = framePixels();
    // A frame two pixels thick round the caption at least: the focus shows
    // as more than a tinted edge.
    const int caption = qMin(button->fontMetrics().horizontalAdvance(button->text()), button->width() - 8);
    QVERIFY2(with - without >= 2 * 2 * (caption + button->fontMetrics().height()),
             qPrintable(QStringLiteral("%1 framed pixels, %2 without the focus").arg(with).arg(without)));
}
