// The kiosk window's keys: the function keys on both screens, the discarded
// system combinations, Enter as Tab and Enter in a grid, the media type box.

#include "KioskFixture.h"
#include "input/TChinese.h"
#include "kiosk/PageControl.h"
#include "kiosk/StartPanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTableView>

namespace {

// What a function key can change, read off the window.
struct Observed
{
    // Every field is filled by observe() from the window and the spies; the counts are clicks
    // since the spies were made, and messages are the boxes shown since the last take(), each as
    // "caption:text".
    bool startScreen = true;
    int page = 0;
    bool pinyin = false;
    bool seq = false;
    bool keyboardOpen = false;
    bool exitBox = false;
    int clears = 0;
    int imeDialogs = 0;
    int searches = 0;
    QStringList messages;

    // The defaulted equality compares every field, messages included and in order, so a single
    // comparison catches any change a key makes that its row does not expect.
    bool operator==(const Observed &) const = default;
};

// QCOMPARE finds this overload to print both sides when Observed values differ; QTest frees the
// returned qstrdup buffer. The ten arg() calls fill %1 to %10 in turn, since each one replaces the
// lowest-numbered placeholder still in the string.
char *toString(const Observed &o)
{
    return qstrdup(QStringLiteral("start=%1 page=%2 pinyin=%3 seq=%4 keyboard=%5 exitBox=%6 clears=%7 ime=%8 "
                                  "searches=%9 messages=[%10]")
                       .arg(o.startScreen)
                       .arg(o.page)
                       .arg(o.pinyin)
                       .arg(o.seq)
                       .arg(o.keyboardOpen)
                       .arg(o.exitBox)
                       .arg(o.clears)
                       .arg(o.imeDialogs)
                       .arg(o.searches)
                       .arg(o.messages.join(QLatin1Char('|')))
                       .toUtf8()
                       .constData());
}

// Counts the presses of one key that a control itself receives (the
// modifier keys pressed with it are not counted).
class PressCounter : public QObject
{
public:
    // Installed on one control with installEventFilter; it does not check spontaneous(), so the
    // synthetic presses QTest sends are counted too.
    explicit PressCounter(int key)
        : m_key(key)
    {
    }
    int presses = 0;

protected:
    // Any KeyPress whose key() is m_key counts, whatever modifiers it carries.
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == m_key)
            ++presses;
        // Returning false passes every event on, so counting never changes what the control does
        // with the key.
        return false;
    }

private:
    int m_key;
};

} // namespace

// Each test builds its own kiosk window through the fixture and drives it with QTest key events
// sent straight to a control, not through the X server.
class TestKioskKeys : public QObject
{
    Q_OBJECT

private slots:
    // F8 opens the input method dialog; here it closes at once unconfirmed.
    static void closeImeDialogs(TTovanelMain &w)
    {
        // The dialog is rejected as soon as it runs, so an F8 row neither waits for a reader nor
        // applies an input method; only the btChinese click is left to count.
        w.setImeDialogRunner([](TChinese &dialog) { dialog.reject(); });
    }
    // Each _data function adds rows and its namesake runs once per row.
    void functionKeys_data();
    void functionKeys();
    void systemCombinationsDiscarded_data();
    void systemCombinationsDiscarded();
    void postedKeysPassThePreview();
    void enterMovesAlongTheCriteriaOrder();
    void enterPressesTheFocusedButton_data();
    void enterPressesTheFocusedButton();
    void enterInGridMovesColumn_data();
    void enterInGridMovesColumn();
    void mediaTypeBoxRefusesTyping();
    void tabLeavesTheMediaTypeBox_data();
    void tabLeavesTheMediaTypeBox();
    void codeFieldsTakeCapitals_data();
    void codeFieldsTakeCapitals();
};

void TestKioskKeys::functionKeys_data()
{
    QTest::addColumn<bool>("onSearchScreen");
    QTest::addColumn<int>("startPage");
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    // What changes: "+"-joined parts, see applyEffect.
    QTest::addColumn<QString>("effect");

    // A default-constructed flag set is no modifier at all; the rows that repeat a key under other
    // modifiers check that the function keys act the same whatever is held, Alt+F4 excepted.
    const Qt::KeyboardModifiers none;
    const auto shift = Qt::KeyboardModifiers(Qt::ShiftModifier);
    const auto ctrl = Qt::KeyboardModifiers(Qt::ControlModifier);
    const auto alt = Qt::KeyboardModifiers(Qt::AltModifier);
    const auto ctrlShift = Qt::KeyboardModifiers(Qt::ControlModifier | Qt::ShiftModifier);

    // The keyboard panel is open on arrival (the window's first show opens
    // it), so F1 on the start screen opens the search screen and closes it.
    QTest::newRow("start F1") << false << 0 << int(Qt::Key_F1) << none << "search+keyboard";
    QTest::newRow("start Ctrl+F1") << false << 0 << int(Qt::Key_F1) << ctrl << "search+keyboard";
    QTest::newRow("start Alt+F1") << false << 0 << int(Qt::Key_F1) << alt << "search+keyboard";
    QTest::newRow("start F1 from detail page") << false << 2 << int(Qt::Key_F1) << none << "search+keyboard+page0";
    QTest::newRow("start F12") << false << 0 << int(Qt::Key_F12) << none << "exitbox";
    QTest::newRow("start Shift+F12") << false << 0 << int(Qt::Key_F12) << shift << "exitbox";
    // One row per key from F2 to F9; the row name takes its number from the key code, e.g.
    // Qt::Key_F5 - Qt::Key_F1 + 1 = 5, which holds because Qt numbers the F keys in a row.
    for (int key : {Qt::Key_F2, Qt::Key_F3, Qt::Key_F4, Qt::Key_F5, Qt::Key_F6, Qt::Key_F7, Qt::Key_F8, Qt::Key_F9}) {
        QTest::addRow("start F%d does nothing", key - Qt::Key_F1 + 1) << false << 0 << key << none << "";
    }
    // Added after the plain F4 row: with Alt held, F4 does not do nothing, it warns.
    QTest::newRow("start Alt+F4 warns") << false << 0 << int(Qt::Key_F4) << alt << "warning";

    QTest::newRow("search F1 closes keyboard") << true << 0 << int(Qt::Key_F1) << none << "keyboard";
    QTest::newRow("search Shift+F1") << true << 0 << int(Qt::Key_F1) << shift << "keyboard";
    // Starts on page 2 so that going back to page 0 is visible.
    QTest::newRow("search F2") << true << 2 << int(Qt::Key_F2) << none << "page0";
    QTest::newRow("search Alt+F2") << true << 1 << int(Qt::Key_F2) << alt << "page0";
    QTest::newRow("search F3") << true << 0 << int(Qt::Key_F3) << none << "page1";
    QTest::newRow("search Ctrl+Shift+F3") << true << 0 << int(Qt::Key_F3) << ctrlShift << "page1";
    QTest::newRow("search F4") << true << 0 << int(Qt::Key_F4) << none << "page2";
    QTest::newRow("search Ctrl+F4") << true << 0 << int(Qt::Key_F4) << ctrl << "page2";
    // Starts on page 1 so that F4's page change, if Alt+F4 made one, would show as page 2.
    QTest::newRow("search Alt+F4 only warns") << true << 1 << int(Qt::Key_F4) << alt << "warning";
    QTest::newRow("search Ctrl+Alt+F4 only warns") << true << 1 << int(Qt::Key_F4) << (ctrl | alt) << "warning";
    QTest::newRow("search F5") << true << 0 << int(Qt::Key_F5) << none << "search-run";
    QTest::newRow("search Ctrl+F5") << true << 0 << int(Qt::Key_F5) << ctrl << "search-run";
    QTest::newRow("search Alt+F5") << true << 0 << int(Qt::Key_F5) << alt << "search-run";
    QTest::newRow("search F6") << true << 0 << int(Qt::Key_F6) << none << "pinyin";
    QTest::newRow("search Ctrl+F6") << true << 0 << int(Qt::Key_F6) << ctrl << "pinyin";
    QTest::newRow("search F7") << true << 0 << int(Qt::Key_F7) << none << "seq";
    QTest::newRow("search Shift+F7") << true << 0 << int(Qt::Key_F7) << shift << "seq";
    QTest::newRow("search F8") << true << 0 << int(Qt::Key_F8) << none << "ime";
    QTest::newRow("search F9") << true << 0 << int(Qt::Key_F9) << none << "clear";
    QTest::newRow("search Alt+F9") << true << 0 << int(Qt::Key_F9) << alt << "clear";
    QTest::newRow("search F12") << true << 0 << int(Qt::Key_F12) << none << "exitbox";
    QTest::newRow("search Ctrl+F12") << true << 0 << int(Qt::Key_F12) << ctrl << "exitbox";
}

// Sets the screen and page the row asks for, records the state, edits a copy by the row's effect,
// strikes the key and compares the whole state, so any change the row does not name fails it.
void TestKioskKeys::functionKeys()
{
    QFETCH(bool, onSearchScreen);
    QFETCH(int, startPage);
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QString, effect);

    auto w = showKiosk();
    QVERIFY(w);
    closeImeDialogs(*w);
    if (onSearchScreen)
        w->lbBeginClick();
    w->pagFind->setCurrentIndex(startPage);
    // The spies are made after the screen is set up, so only clicks the key causes are counted.
    QSignalSpy clears(w->btClear, &QPushButton::clicked);
    QSignalSpy imeDialogs(w->btChinese, &QPushButton::clicked);
    QSignalSpy searches(w->btFindBegin, &QPushButton::clicked);
    // Drops the boxes shown while setting up, so they are not blamed on the key.
    testMessages().take();

    // observe() also takes the pending messages, so each call sees only those shown since the call
    // before.
    auto observe = [&] {
        Observed o;
        o.startScreen = w->isStartScreen();
        o.page = w->pagFind->currentIndex();
        o.pinyin = w->ckbPinYin->isChecked();
        o.seq = w->ckbSeq->isChecked();
        o.keyboardOpen = !w->palKeyboard->isHidden();
        o.exitBox = !w->grpExit->isHidden();
        o.clears = int(clears.count());
        o.imeDialogs = int(imeDialogs.count());
        o.searches = int(searches.count());
        for (const auto &shown : testMessages().take())
            o.messages << shown.caption + QLatin1Char(':') + shown.text;
        return o;
    };
    // The expectation starts from the state before the key; the effect parts change only what
    // should change.
    Observed expected = observe();
    // The "keyboard" part toggles, so the panel must be open beforehand for "search+keyboard" to
    // mean it closes.
    QVERIFY(expected.keyboardOpen);
    for (const QString &part : effect.split(QLatin1Char('+'), Qt::SkipEmptyParts)) {
        // SkipEmptyParts turns an empty effect into no parts, i.e. nothing changes. E.g.
        // "search+keyboard+page0": startScreen becomes false, keyboardOpen flips to false, page
        // becomes 0; "page2".mid(4) gives 2.
        if (part == QLatin1String("search"))
            expected.startScreen = false;
        else if (part.startsWith(QLatin1String("page")))
            expected.page = part.mid(4).toInt();
        else if (part == QLatin1String("keyboard"))
            expected.keyboardOpen = !expected.keyboardOpen;
        else if (part == QLatin1String("exitbox"))
            expected.exitBox = true;
        else if (part == QLatin1String("pinyin"))
            expected.pinyin = true;
        else if (part == QLatin1String("seq"))
            expected.seq = true;
        else if (part == QLatin1String("clear"))
            expected.clears = 1;
        else if (part == QLatin1String("ime"))
            expected.imeDialogs = 1;
        else if (part == QLatin1String("search-run")) {
            // With every field empty the search is refused with its message.
            expected.searches = 1;
            // An unknown part fails the test, so a misspelt effect in a row cannot pass unchecked.
            expected.messages << QStringLiteral("提示信息:请输入要查询图书的条件");
        } else if (part == QLatin1String("warning"))
            expected.messages << QStringLiteral("提示信息:别试图关闭此界面，否则，一切后果自负！");
        else
            QFAIL(qPrintable(QStringLiteral("unknown effect ") + part));
    }

    // The key goes to whatever control has the focus, as a reader's would.
    QWidget *target = w->focusWidget() ? w->focusWidget() : w.get();
    // The int column is cast back to Qt::Key; the key goes to the focused control, or to the
    // window when none has the focus.
    QTest::keyClick(target, Qt::Key(key), modifiers);
    // On failure, toString prints both states in full.
    QCOMPARE(observe(), expected);
}

// A discarded combination must never reach the focused field; the plain keys in the rows that
// share a key with one (Esc, Tab, F4) show that only the combination is held back.
void TestKioskKeys::systemCombinationsDiscarded_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<bool>("discarded");

    QTest::newRow("Alt+F4") << int(Qt::Key_F4) << Qt::KeyboardModifiers(Qt::AltModifier) << true;
    QTest::newRow("Alt+Tab") << int(Qt::Key_Tab) << Qt::KeyboardModifiers(Qt::AltModifier) << true;
    // Shift+Tab arrives as Qt::Key_Backtab with Shift in its modifiers, so the row is sent that
    // way.
    QTest::newRow("Alt+Shift+Tab") << int(Qt::Key_Backtab) << Qt::KeyboardModifiers(Qt::AltModifier | Qt::ShiftModifier)
                                   << true;
    QTest::newRow("Alt+Esc") << int(Qt::Key_Escape) << Qt::KeyboardModifiers(Qt::AltModifier) << true;
    QTest::newRow("Ctrl+Esc") << int(Qt::Key_Escape) << Qt::KeyboardModifiers(Qt::ControlModifier) << true;
    // The Windows keys count with no modifier at all.
    QTest::newRow("left Windows key") << int(Qt::Key_Super_L) << Qt::KeyboardModifiers() << true;
    QTest::newRow("right Windows key") << int(Qt::Key_Super_R) << Qt::KeyboardModifiers() << true;
    QTest::newRow("Esc alone") << int(Qt::Key_Escape) << Qt::KeyboardModifiers() << false;
    QTest::newRow("Tab alone") << int(Qt::Key_Tab) << Qt::KeyboardModifiers() << false;
    QTest::newRow("F4 alone") << int(Qt::Key_F4) << Qt::KeyboardModifiers() << false;
    QTest::newRow("Ctrl+F5") << int(Qt::Key_F5) << Qt::KeyboardModifiers(Qt::ControlModifier) << false;
    QTest::newRow("a letter") << int(Qt::Key_A) << Qt::KeyboardModifiers() << false;
}

void TestKioskKeys::systemCombinationsDiscarded()
{
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    auto w = showKiosk();
    QVERIFY(w);
    w->lbBeginClick();
    // The counter is installed on edName only, the field the keys are sent to.
    PressCounter counter(key);
    w->edName->installEventFilter(&counter);
    QTest::keyClick(w->edName, Qt::Key(key), modifiers);
    QFETCH(bool, discarded);
    // Discarded means edName never received the press.
    QCOMPARE(counter.presses == 0, discarded);
    // Discarded or not, the window saw it.
    QCOMPARE(w->IdleTicks.value(), 0);
}

// Posting puts the events in the queue rather than delivering them at once, so they take the same
// path as events from the server.
void TestKioskKeys::postedKeysPassThePreview()
{
    // The on-screen keyboard posts its key strokes to the focused field; they
    // must reach the window's handlers like typed ones.
    auto w = showKiosk();
    QVERIFY(w);
    w->lbBeginClick();
    // F3 shows the list page and Ctrl+F6 ticks the pinyin box, both only through the window's key
    // handling.
    QCoreApplication::postEvent(w->edBookNo, new QKeyEvent(QEvent::KeyPress, Qt::Key_F3, Qt::NoModifier));
    QCoreApplication::postEvent(w->edBookNo, new QKeyEvent(QEvent::KeyPress, Qt::Key_F6, Qt::ControlModifier));
    // The posted events are delivered only once the event loop runs, hence the waiting comparison.
    QTRY_COMPARE(w->pagFind->currentWidget(), w->tabList);
    QVERIFY(w->ckbPinYin->isChecked());
}

void TestKioskKeys::enterMovesAlongTheCriteriaOrder()
{
    auto w = showKiosk();
    QVERIFY(w);
    w->lbBeginClick();
    // Opening the search screen puts the focus in the first field, where the walk starts.
    QCOMPARE(w->focusWidget(), w->edBookNo);

    // Through the edits, the media type box and the check boxes as Tab does,
    // up to the first button.
    const QStringList expected{QStringLiteral("edName"),     QStringLiteral("edAuthor"),  QStringLiteral("edPublish"),
                               QStringLiteral("edBookId"),   QStringLiteral("edSubject"), QStringLiteral("edSerious"),
                               QStringLiteral("cbJieZhi"),   QStringLiteral("ckbPinYin"), QStringLiteral("ckbSeq"),
                               QStringLiteral("btFindBegin")};
    QStringList visited;
    // One Return per expected stop, each sent to whatever has the focus after the one before.
    for (qsizetype i = 0; i < expected.size(); ++i) {
        QTest::keyClick(w->focusWidget(), Qt::Key_Return);
        visited << w->focusWidget()->objectName();
    }
    QCOMPARE(visited, expected);
    // Enter on a check box moves on; it does not tick it.
    QVERIFY(!w->ckbPinYin->isChecked());
    QVERIFY(!w->ckbSeq->isChecked());
}

void TestKioskKeys::enterPressesTheFocusedButton_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("focus");

    // The focus ends where the button's action puts it: back in the field the
    // reader was in (出版社 here), in the first field, in the exit box, or on
    // the button itself.
    QTest::newRow("开始查询 without criteria") << "btFindBegin"
                                               << "edBookNo";
    QTest::newRow("清空输入框") << "btClear"
                                << "edPublish";
    QTest::newRow("清空 of 题名") << "btDel2"
                                  << "btDel2";
    QTest::newRow("软键盘 with the keyboard closed") << "btSoftKey"
                                                     << "edPublish";
    QTest::newRow("设置默认中文输入法") << "btChinese"
                                        << "edPublish";
    QTest::newRow("退出") << "btExit"
                          << "edCode";
}

// Each row presses one button with Return from the keyboard and checks its click, where the focus
// ends and what the button did.
void TestKioskKeys::enterPressesTheFocusedButton()
{
    QFETCH(QString, button);
    auto w = searchScreen();
    QVERIFY(w);
    closeImeDialogs(*w);
    // Closes the keyboard panel first, so that btSoftKey has something to open.
    w->btCloseKeyClick();
    // Without criteria 开始查询 only says so.
    if (button != QLatin1String("btFindBegin")) {
        // Three fields get text so the other buttons act on something; btFindBegin keeps them
        // empty and so shows exactly one refusal.
        for (QLineEdit *field : {w->edBookNo, w->edName, w->edPublish})
            field->setText(QStringLiteral("x"));
    }
    // The reader was last in edPublish, which is where several buttons hand the focus back.
    w->edPublish->setFocus();
    testMessages().take();

    auto *pressed = w->findChild<QPushButton *>(button);
    QVERIFY(pressed);
    QSignalSpy clicks(pressed, &QPushButton::clicked);
    // The focus must be on the button before Return, or the key would go to the field.
    pressed->setFocus();
    QCOMPARE(w->focusWidget(), pressed);
    QTest::keyClick(pressed, Qt::Key_Return);

    // Exactly one click: Return must not press the button twice.
    QCOMPARE(clicks.count(), 1);
    QFETCH(QString, focus);
    QCOMPARE(w->focusWidget()->objectName(), focus);
    const auto shown = testMessages().take();
    // btDel2 empties only edName, leaving edPublish's "x".
    if (button == QLatin1String("btFindBegin")) {
        QCOMPARE(shown.size(), 1);
    } else if (button == QLatin1String("btClear")) {
        QCOMPARE(w->edPublish->text(), QString());
        QCOMPARE(w->edBookNo->text(), QString());
    } else if (button == QLatin1String("btDel2")) {
        QCOMPARE(w->edName->text(), QString());
        QCOMPARE(w->edPublish->text(), QStringLiteral("x"));
    } else if (button == QLatin1String("btSoftKey")) {
        QVERIFY(!w->palKeyboard->isHidden());
    } else if (button == QLatin1String("btExit")) {
        QVERIFY(w->grpExit->isVisible());
    }
}

// The grid has 4 columns and the current row stays 1; from column 3 Return wraps to column 0.
void TestKioskKeys::enterInGridMovesColumn_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("expected");
    QTest::newRow("first to second") << 0 << 1;
    QTest::newRow("middle") << 2 << 3;
    QTest::newRow("last wraps to first") << 3 << 0;
}

void TestKioskKeys::enterInGridMovesColumn()
{
    QFETCH(int, column);
    auto w = showKiosk();
    QVERIFY(w);
    w->lbBeginClick();
    w->pagFind->setCurrentWidget(w->tabList);
    // A 3 by 4 model on the stack gives the grid cells without a catalogue.
    QStandardItemModel model(3, 4);
    w->dbgList->setModel(&model);
    w->dbgList->setFocus();
    w->dbgList->setCurrentIndex(model.index(1, column));
    QTest::keyClick(w->dbgList, Qt::Key_Return);
    QFETCH(int, expected);
    QCOMPARE(w->dbgList->currentIndex(), model.index(1, expected));
    QCOMPARE(w->focusWidget(), w->dbgList);
    // The model is destroyed before the window at the end of this scope, so the grid lets go of it
    // first.
    w->dbgList->setModel(nullptr);
}

// Typed characters are refused, while Down and Return still work.
void TestKioskKeys::mediaTypeBoxRefusesTyping()
{
    auto w = showKiosk();
    QVERIFY(w);
    w->lbBeginClick();
    w->cbJieZhi->addItems({QStringLiteral("全部"), QStringLiteral("1:图书"), QStringLiteral("2:光盘")});
    w->cbJieZhi->setFocus();
    // A typed character would otherwise pick the line that starts with it.
    QTest::keyClick(w->cbJieZhi, Qt::Key_2);
    QTest::keyClicks(w->cbJieZhi, QStringLiteral("1"));
    QCOMPARE(w->cbJieZhi->currentIndex(), 0);
    // Moving through the lines still works, and Enter moves on.
    QTest::keyClick(w->cbJieZhi, Qt::Key_Down);
    QCOMPARE(w->cbJieZhi->currentIndex(), 1);
    // Return moves the focus on to the next criterion, the pinyin box.
    QTest::keyClick(w->cbJieZhi, Qt::Key_Return);
    QCOMPARE(w->focusWidget(), w->ckbPinYin);
}

void TestKioskKeys::tabLeavesTheMediaTypeBox_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("next");
    QTest::newRow("Tab") << int(Qt::Key_Tab) << "ckbPinYin";
    QTest::newRow("Shift+Tab") << int(Qt::Key_Backtab) << "edSerious";
}

// Refusing typed characters must not catch the keys that leave the box.
void TestKioskKeys::tabLeavesTheMediaTypeBox()
{
    auto w = showKiosk();
    QVERIFY(w);
    w->lbBeginClick();
    w->cbJieZhi->addItems({QStringLiteral("全部"), QStringLiteral("1:图书")});
    w->cbJieZhi->setFocus();
    QFETCH(int, key);
    // Backtab is sent with Shift held, as a real Shift+Tab arrives.
    QTest::keyClick(w->cbJieZhi, Qt::Key(key), key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
    QFETCH(QString, next);
    QCOMPARE(w->focusWidget()->objectName(), next);
    // The Tab key must not pick a line.
    QCOMPARE(w->cbJieZhi->currentIndex(), 0);
}

void TestKioskKeys::codeFieldsTakeCapitals_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    // Letters are raised, digits and punctuation kept: "i24.2a" shows as "I24.2A".
    QTest::newRow("call number") << "edBookNo"
                                 << "i24.2a"
                                 << "I24.2A";
    QTest::newRow("ISBN") << "edBookId"
                          << "7-02-003220-x"
                          << "7-02-003220-X";
    // Title text keeps the case it was typed in.
    QTest::newRow("title keeps case") << "edName"
                                      << "jsj"
                                      << "jsj";
}

void TestKioskKeys::codeFieldsTakeCapitals()
{
    auto w = showKiosk();
    QVERIFY(w);
    w->lbBeginClick();
    QFETCH(QString, field);
    auto *edit = w->findChild<QLineEdit *>(field);
    QVERIFY(edit);
    edit->setFocus();
    QFETCH(QString, typed);
    // keyClicks sends one key event per character, so the field's own key handling, not setText,
    // decides the case.
    QTest::keyClicks(edit, typed);
    QFETCH(QString, shown);
    QCOMPARE(edit->text(), shown);
}

// QTEST_MAIN makes the application and runs every private slot in turn; the moc include supplies
// the Q_OBJECT code for a class defined in this file.
QTEST_MAIN(TestKioskKeys)
#include "tst_kiosk_keys.moc"
