// The on-screen keyboard in the kiosk window: what its keys type into the
// search fields (posted key strokes on this platform), the pinyin strip, the
// field that gets the caret back, the clear buttons and opening and closing.

#include "KioskFixture.h"
#include "controls/TLbSpeedButton.h"
#include "input/ImeLineEdit.h"
#include "input/SoftKeyboardPanel.h"
#include "kiosk/PageControl.h"
#include "ui/Fonts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Splits a space-separated list of object names and drops empty parts, so doubled or trailing
// spaces give no empty name: "btA  btB " gives ["btA", "btB"].
QStringList names(const char *spaced)
{
    return QString::fromUtf8(spaced).split(u' ', Qt::SkipEmptyParts);
}

// A reader's tap on a key of the on-screen keyboard; the event loop then runs
// as it does between taps, so a posted key stroke has arrived.
void tap(TTovanelMain *w, const QString &name)
{
    // Looks the key up by object name on the keyboard panel. QVERIFY2 returns only from tap, so
    // after a missing key the failure is recorded, naming the key, but the calling test goes on.
    TLbSpeedButton *key = w->palKeyboard->key(name);
    QVERIFY2(key, qPrintable(name));
    // Presses at the key's centre with no modifiers, so the press lands on the button whatever its
    // size.
    QTest::mouseClick(key, Qt::LeftButton, {}, QPoint(key->width() / 2, key->height() / 2));
    // Without this the posted key stroke would still be queued when the test reads the field.
    QCoreApplication::processEvents();
}

// Taps in list order; because each tap drains the event loop, the strokes reach the field in that
// order too.
void tapAll(TTovanelMain *w, const QStringList &keys)
{
    for (const QString &name : keys)
        tap(w, name);
}

// What the seven search fields show, joined with "|".
QString fieldTexts(const TTovanelMain *w)
{
    // The order here fixes the order of the joined text. With seven fields there are always six
    // separators, so all fields empty gives "||||||".
    QStringList texts;
    for (const QLineEdit *field :
         {w->edBookNo, w->edName, w->edAuthor, w->edPublish, w->edBookId, w->edSubject, w->edSerious})
        texts << field->text();
    return texts.join(u'|');
}

// Fills the fields in the same order fieldTexts reads them, with "T1" for 索书号 through "T7" for 丛书名
// (the pre-increment starts at 1). A test can then rebuild the expected texts by index alone.
void fillFields(TTovanelMain *w)
{
    int n = 0;
    for (QLineEdit *field : {w->edBookNo, w->edName, w->edAuthor, w->edPublish, w->edBookId, w->edSubject, w->edSerious})
        field->setText(QStringLiteral("T%1").arg(++n));
}

// Where SetChineseType left the five Chinese-text fields, read from the
// fields themselves; they must all agree, and a field left unset fails.
ChineseFieldsIme chineseFields(const TTovanelMain *w)
{
    // Takes 题名's mode as the reference that the other four fields are compared against.
    const ImeLineEdit::Mode mode = w->edName->imeMode();
    for (const ImeLineEdit *field : {w->edAuthor, w->edPublish, w->edSubject, w->edSerious}) {
        // QCOMPARE and QVERIFY expand to a bare return, which cannot compile in a function
        // returning a value. The immediately called lambda gives them a void function to leave. A
        // mismatch is recorded and the loop still checks the remaining fields.
        [&] { QCOMPARE(field->imeMode(), mode); }();
    }
    [&] { QVERIFY(mode != ImeLineEdit::Mode::Unset); }();
    // Any mode other than Open maps to Closed. An Unset mode has already been recorded as a
    // failure by the check above.
    return mode == ImeLineEdit::Mode::Open ? ChineseFieldsIme::Open : ChineseFieldsIme::Closed;
}

// The same centre click as tap, but the event loop is not drained afterwards.
void clickButton(QAbstractButton *button)
{
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(button->width() / 2, button->height() / 2));
}

} // namespace

// Has no fields. Each test builds its own window through showKiosk() or searchScreen() and holds
// it in a local smart pointer, so the window is destroyed when that test function returns.
class TestKioskSoftKeyboard : public QObject
{
    Q_OBJECT

private slots:
    // Runs once, before the first test.
    void initTestCase();

    void firstShowOpensItInEnglish();
    // By QTest convention each _data slot fills a table for the slot of the same name, which then
    // runs once per row.
    void keysTypeIntoTheField_data();
    void keysTypeIntoTheField();
    void returnKeyMovesToTheNextField();
    void enteringAFieldKeepsItsText_data();
    void enteringAFieldKeepsItsText();
    void chineseModeLettersBuildThePinyin();
    void candidateGoesInAtTheCaret_data();
    void candidateGoesInAtTheCaret();
    void closingInChineseModeReopensInEnglish();
    void f1TogglesTheKeyboard_data();
    void f1TogglesTheKeyboard();
    void focusHandedBackToTheField_data();
    void focusHandedBackToTheField();
    void functionKeysLeaveTheCaretWhereItWas_data();
    void functionKeysLeaveTheCaretWhereItWas();
    void handBackSkipsAFieldThatIsNotShowing();
    void clearButtonEmptiesOneFieldAndKeepsTheFocus_data();
    void clearButtonEmptiesOneFieldAndKeepsTheFocus();
    void lastEditNoNamesTheFieldThatLostTheFocus_data();
    void lastEditNoNamesTheFieldThatLostTheFocus();
    void chineseFieldsImeFollowsTheInputSituation_data();
    void chineseFieldsImeFollowsTheInputSituation();
};

void TestKioskSoftKeyboard::initTestCase()
{
    // Installed once here, before any test creates a window, and shared by all of them.
    Fonts::install();
    // The pinyin table is deliberately not built here: the window's creation
    // must build it.
}

void TestKioskSoftKeyboard::firstShowOpensItInEnglish()
{
    // showKiosk rather than searchScreen, so this checks the state of a freshly shown window.
    auto w = showKiosk();
    QVERIFY(w);
    QVERIFY(!w->palKeyboard->isHidden());
    // The button that opens the keyboard stays disabled while the keyboard is showing.
    QVERIFY(!w->btSoftKey->isEnabled());
    QVERIFY(!w->palKeyboard->isChineseMode());
    QVERIFY(w->palKeyboard->palPinYin->isHidden());
    QCOMPARE(w->palKeyboard->lbInput->text(), QString());
    // The caption names the mode the button switches to: in Chinese mode it reads "英文输入".
    QCOMPARE(w->palKeyboard->btChineseEng->caption(), QStringLiteral("中文输入"));
    // Zero means no numbered field has lost the focus yet; fields count from 1 for 索书号 to 9 for
    // the password.
    QCOMPARE(w->LastEditNo, 0);
    // In English mode the Chinese-text fields keep their IME open.
    QCOMPARE(chineseFields(w.get()), ChineseFieldsIme::Open);
    // The keyboard's keys are the window's: its close key is the one F1 presses.
    QCOMPARE(w->btCloseKey, w->palKeyboard->btCloseKey);
    // The panel is parented to the search page.
    QCOMPARE(w->palKeyboard->parentWidget(), w->tabFind);
}

void TestKioskSoftKeyboard::keysTypeIntoTheField_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QString>("text");

    // The same letter keys give lower case in 题名 but capitals in 索书号 and ISBN, so the field
    // decides the case.
    QTest::newRow("letters into 题名 in lower case") << "edName" << names("btJ btS btJ") << "jsj";
    QTest::newRow("letters into 索书号 in capitals") << "edBookNo" << names("btI bt2 bt4 btDou bt2") << "I24.2";
    QTest::newRow("ISBN in capitals") << "edBookId" << names("bt7 btJian btX") << "7-X";
    QTest::newRow("digits") << "edAuthor" << names("bt1 bt0 bt9") << "109";
    // "bbtDeng" is used as it stands; tap records a failure if no key has that name.
    QTest::newRow("+ = - % without Shift") << "edSubject" << names("btJia bbtDeng btJian btBai") << "+=-%";
    QTest::newRow("/ : .") << "edSerious" << names("btGang btMao btDou") << "/:.";
    // Traced: a, space, b, then the delete key removes b, then c, giving "a c".
    QTest::newRow("space and backspace") << "edPublish" << names("btA btBlank btB btDel btC") << "a c";
}

void TestKioskSoftKeyboard::keysTypeIntoTheField()
{
    QFETCH(QString, field);
    QFETCH(QStringList, keys);
    QFETCH(QString, text);
    auto w = searchScreen();
    QVERIFY(w);
    // The field is taken by object name from the data row and given the focus directly; the posted
    // strokes then go to whichever widget holds the focus.
    auto *edit = w->findChild<QLineEdit *>(field);
    edit->setFocus();
    tapAll(w.get(), keys);
    QCOMPARE(edit->text(), text);
    // The keys never took the caret.
    QCOMPARE(QApplication::focusWidget(), edit);
}

void TestKioskSoftKeyboard::returnKeyMovesToTheNextField()
{
    auto w = searchScreen();
    QVERIFY(w);
    w->edName->setFocus();
    // Enter on the keyboard, tapped in 题名 after typing "a1".
    tapAll(w.get(), names("btA bt1 btReturn"));
    QCOMPARE(QApplication::focusWidget(), w->edAuthor);
    QCOMPARE(w->edName->text(), QStringLiteral("a1"));
    // 2 is 题名's number, recorded because 题名 lost the focus to 责任者.
    QCOMPARE(w->LastEditNo, 2);
    // The next key goes into the field Enter moved to.
    tap(w.get(), QStringLiteral("btB"));
    QCOMPARE(w->edAuthor->text(), QStringLiteral("b"));
}

void TestKioskSoftKeyboard::enteringAFieldKeepsItsText_data()
{
    // Each row starts in the widget "from", moves by the key "way" into "field", and expects
    // "typed" after the field already holds "ab" and C is tapped. That gives "ABC" in the capital
    // fields 索书号 and ISBN, and "abc" elsewhere.
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("way");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");

    // Each of the nine fields, entered by the key of the row; "btReturn" is
    // the on-screen 回车.
    QTest::newRow("索书号 by Shift+Tab") << "edName"
                                         << "Backtab"
                                         << "edBookNo"
                                         << "ABC";
    QTest::newRow("题名 by Tab") << "edBookNo"
                                 << "Tab"
                                 << "edName"
                                 << "abc";
    QTest::newRow("责任者 by on-screen 回车") << "edName"
                                              << "btReturn"
                                              << "edAuthor"
                                              << "abc";
    QTest::newRow("出版社 by Enter") << "edAuthor"
                                     << "Return"
                                     << "edPublish"
                                     << "abc";
    QTest::newRow("ISBN by Tab") << "edPublish"
                                 << "Tab"
                                 << "edBookId"
                                 << "ABC";
    QTest::newRow("主题词 by keypad Enter") << "edBookId"
                                            << "Enter"
                                            << "edSubject"
                                            << "abc";
    // 介质类型 is a combo box, so this row starts with setFocus rather than a click; Shift+Tab from it
    // reaches 丛书名.
    QTest::newRow("丛书名 by Shift+Tab from 介质类型") << "cbJieZhi"
                                                       << "Backtab"
                                                       << "edSerious"
                                                       << "abc";
    // The operator code and password fields belong to the exit box that the test opens first.
    QTest::newRow("user code by Shift+Tab") << "edPass"
                                            << "Backtab"
                                            << "edCode"
                                            << "abc";
    QTest::newRow("password by on-screen 回车") << "edCode"
                                                << "btReturn"
                                                << "edPass"
                                                << "abc";
}

// A field entered with the keyboard keeps the caret where the reader left it:
// were its text selected, the next key or chosen character would replace it.
void TestKioskSoftKeyboard::enteringAFieldKeepsItsText()
{
    QFETCH(QString, from);
    QFETCH(QString, way);
    QFETCH(QString, field);
    auto w = searchScreen();
    QVERIFY(w);
    // The operator code and password only show after 退出 opens their box.
    if (field == QLatin1String("edCode") || field == QLatin1String("edPass"))
        w->btExit->click();
    auto *edit = w->findChild<QLineEdit *>(field);
    QVERIFY(edit);
    edit->setFocus();
    // Text is typed first, so there is something for the later move to keep or lose.
    tapAll(w.get(), names("btA btB"));
    // Lowered because the capital fields hold "AB".
    QCOMPARE(edit->text().toLower(), QStringLiteral("ab"));

    auto *start = w->findChild<QWidget *>(from);
    QVERIFY(start);
    // A reader touches the field to start from.
    if (qobject_cast<QLineEdit *>(start))
        QTest::mouseClick(start, Qt::LeftButton, {}, QPoint(5, start->height() / 2));
    else
        start->setFocus();
    QCOMPARE(QApplication::focusWidget(), start);
    if (way == QLatin1String("btReturn"))
        tap(w.get(), way);
    else if (way == QLatin1String("Tab"))
        QTest::keyClick(start, Qt::Key_Tab);
    else if (way == QLatin1String("Backtab"))
        QTest::keyClick(start, Qt::Key_Backtab, Qt::ShiftModifier);
    else
        QTest::keyClick(start, way == QLatin1String("Enter") ? Qt::Key_Enter : Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), edit);
    // By default QLineEdit selects all its text when the focus arrives by Tab or Shift+Tab, so
    // this fails unless that selection is avoided.
    QVERIFY(!edit->hasSelectedText());

    tap(w.get(), QStringLiteral("btC"));
    QFETCH(QString, typed);
    // "ab" plus C gives "abc" only if the caret sat at the end with nothing selected; a selection
    // would have left just "c".
    QCOMPARE(edit->text(), typed);
}

void TestKioskSoftKeyboard::chineseModeLettersBuildThePinyin()
{
    auto w = searchScreen();
    QVERIFY(w);
    w->edName->setFocus();
    // Switching happens with 题名 focused, so later digits have a field to go to.
    tap(w.get(), QStringLiteral("btChineseEng"));
    QVERIFY(w->palKeyboard->isChineseMode());
    QVERIFY(!w->palKeyboard->palPinYin->isHidden());
    QCOMPARE(w->palKeyboard->btChineseEng->caption(), QStringLiteral("英文输入"));

    // Letters build the pinyin in the strip; the digit goes to the field instead.
    tapAll(w.get(), names("btZ btH btU bt1"));
    QCOMPARE(w->palKeyboard->lbInput->text(), QStringLiteral("zhu"));
    QCOMPARE(w->palKeyboard->btHanZi[0]->caption(), QStringLiteral("主"));
    // Checks index 9 as well as 0, so the candidate list is filled at least that far.
    QCOMPARE(w->palKeyboard->btHanZi[9]->caption(), QStringLiteral("拄"));
    // Only the digit reached the field.
    QCOMPARE(w->edName->text(), QStringLiteral("1"));
    QCOMPARE(QApplication::focusWidget(), w->edName);
}

void TestKioskSoftKeyboard::candidateGoesInAtTheCaret_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("caret");
    QTest::addColumn<QString>("after");
    // Traced: caret 1 in "图书" sits after 图, so inserting 中 gives "图中书" and the caret moves to 2.
    QTest::newRow("caret at the end") << "图书" << 2 << "图书中";
    QTest::newRow("caret inside") << "图书" << 1 << "图中书";
    QTest::newRow("empty field") << "" << 0 << "中";
}

void TestKioskSoftKeyboard::candidateGoesInAtTheCaret()
{
    QFETCH(QString, before);
    QFETCH(int, caret);
    QFETCH(QString, after);
    auto w = searchScreen();
    QVERIFY(w);
    w->edPublish->setFocus();
    w->edPublish->setText(before);
    // Must follow setText, which puts the caret at the end of the new text.
    w->edPublish->setCursorPosition(caret);
    tap(w.get(), QStringLiteral("btChineseEng"));
    tapAll(w.get(), names("btZ btH btO btN btG"));

    const auto &candidates = w->palKeyboard->btHanZi;
    // Looks for 中 by caption rather than by position, so the test does not depend on the candidate
    // order.
    const auto zhong = std::find_if(candidates.begin(), candidates.end(),
                                    [](TLbSpeedButton *b) { return b->caption() == QStringLiteral("中"); });
    QVERIFY2(zhong != candidates.end(), "中 is on the first page of zhong");
    tap(w.get(), (*zhong)->objectName());

    QCOMPARE(w->edPublish->text(), after);
    // The caret ends just past the inserted character.
    QCOMPARE(w->edPublish->cursorPosition(), caret + 1);
    QCOMPARE(QApplication::focusWidget(), w->edPublish);
    // The picker starts afresh for the next syllable, still in Chinese mode.
    QCOMPARE(w->palKeyboard->lbInput->text(), QString());
    // Every candidate button is emptied, not only the one tapped.
    for (TLbSpeedButton *b : candidates)
        QCOMPARE(b->caption(), QString());
    QVERIFY(w->palKeyboard->isChineseMode());
    QVERIFY(!w->palKeyboard->palPinYin->isHidden());
}

void TestKioskSoftKeyboard::closingInChineseModeReopensInEnglish()
{
    auto w = searchScreen();
    QVERIFY(w);
    w->edName->setFocus();
    // After these taps the strip holds "zh", which closing must not throw away.
    tapAll(w.get(), names("btChineseEng btZ btH"));
    // In Chinese mode the Chinese-text fields have their IME closed.
    QCOMPARE(chineseFields(w.get()), ChineseFieldsIme::Closed);

    tap(w.get(), QStringLiteral("btCloseKey"));
    QVERIFY(w->palKeyboard->isHidden());
    QVERIFY(w->btSoftKey->isEnabled());
    QVERIFY(!w->palKeyboard->isChineseMode());
    QCOMPARE(w->palKeyboard->btChineseEng->caption(), QStringLiteral("中文输入"));
    // Closing returns to English, and the fields' IME opens again.
    QCOMPARE(chineseFields(w.get()), ChineseFieldsIme::Open);
    QCOMPARE(QApplication::focusWidget(), w->edName);

    // Reopened with the 软键盘 button; in English mode the pinyin strip stays hidden.
    clickButton(w->btSoftKey);
    QVERIFY(!w->palKeyboard->isHidden());
    QVERIFY(w->palKeyboard->palPinYin->isHidden());
    QCOMPARE(QApplication::focusWidget(), w->edName);
    // In English mode a letter goes straight to the field.
    tap(w.get(), QStringLiteral("btA"));
    QCOMPARE(w->edName->text(), QStringLiteral("a"));

    // The typed pinyin waited for Chinese mode to come back.
    tap(w.get(), QStringLiteral("btChineseEng"));
    QCOMPARE(w->palKeyboard->lbInput->text(), QStringLiteral("zh"));
    // Candidates for the kept "zh" are listed again at once.
    QVERIFY(!w->palKeyboard->btHanZi[0]->caption().isEmpty());
}

void TestKioskSoftKeyboard::f1TogglesTheKeyboard_data()
{
    QTest::addColumn<bool>("fromStartScreen");
    QTest::newRow("search screen") << false;
    QTest::newRow("start screen") << true;
}

void TestKioskSoftKeyboard::f1TogglesTheKeyboard()
{
    QFETCH(bool, fromStartScreen);
    auto w = showKiosk();
    QVERIFY(w);
    // The window is made active, so that QApplication::focusWidget names one of its widgets when
    // F1 is sent.
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
    if (!fromStartScreen) {
        // The reader opened the keyboard from "责任者" and switched it to
        // Chinese.
        w->lbBeginClick();
        // Closed first, so that reopening it through btSoftKey starts from 责任者.
        w->btCloseKeyClick();
        w->edAuthor->setFocus();
        clickButton(w->btSoftKey);
        tap(w.get(), QStringLiteral("btChineseEng"));
    }

    // The start screen's F1 opens the search screen as well, then toggles.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
    // In both rows the keyboard was open before F1, so F1 closes it and the mode falls back to
    // English.
    QVERIFY(!w->isStartScreen());
    QVERIFY(w->palKeyboard->isHidden());
    QVERIFY(w->btSoftKey->isEnabled());
    QVERIFY(!w->palKeyboard->isChineseMode());
    QWidget *typingIn = QApplication::focusWidget();
    // From the start screen the caret lands in the first field, 索书号.
    QCOMPARE(typingIn, fromStartScreen ? w->edBookNo : w->edAuthor);

    // A second F1 reopens the keyboard and leaves the caret where it was.
    QTest::keyClick(typingIn, Qt::Key_F1);
    QVERIFY(!w->palKeyboard->isHidden());
    QVERIFY(!w->btSoftKey->isEnabled());
    QCOMPARE(QApplication::focusWidget(), typingIn);
}

void TestKioskSoftKeyboard::focusHandedBackToTheField_data()
{
    QTest::addColumn<QString>("press");
    QTest::addColumn<bool>("clears");
    // "clears" says whether the press empties every field and resets the media type.
    QTest::newRow("软键盘(F1) with the mouse") << "btSoftKey" << false;
    QTest::newRow("清空输入框(F9) with the mouse") << "btClear" << true;
    QTest::newRow("F9 in the field") << "F9" << true;
    QTest::newRow("精确快速(F7) with the mouse") << "ckbSeq" << false;
    QTest::newRow("拼音代码(F6) with the mouse") << "ckbPinYin" << false;
}

void TestKioskSoftKeyboard::focusHandedBackToTheField()
{
    QFETCH(QString, press);
    QFETCH(bool, clears);
    auto w = searchScreen();
    QVERIFY(w);
    w->btCloseKeyClick();
    fillFields(w.get());
    // Three items with "2:光盘" chosen, so that a clear can be seen resetting it to "全部".
    w->cbJieZhi->addItems({QStringLiteral("全部"), QStringLiteral("1:图书"), QStringLiteral("2:光盘")});
    w->cbJieZhi->setCurrentIndex(2);
    // The caret in "出版社", after the reader came from "题名".
    w->edName->setFocus();
    w->edPublish->setFocus();
    w->edPublish->setCursorPosition(1);
    const QString filled = fieldTexts(w.get());

    if (press == QLatin1String("F9"))
        QTest::keyClick(w->edPublish, Qt::Key_F9);
    else
        clickButton(w->findChild<QAbstractButton *>(press));

    QCOMPARE(QApplication::focusWidget(), w->edPublish);
    if (clears) {
        // Seven empty fields joined give six bars.
        QCOMPARE(fieldTexts(w.get()), QStringLiteral("||||||"));
        QCOMPARE(w->cbJieZhi->currentText(), QStringLiteral("全部"));
    } else {
        QCOMPARE(fieldTexts(w.get()), filled);
        QCOMPARE(w->cbJieZhi->currentIndex(), 2);
    }
    if (press == QLatin1String("btSoftKey")) {
        QVERIFY(!w->palKeyboard->isHidden());
        QVERIFY(!w->btSoftKey->isEnabled());
    }
}

void TestKioskSoftKeyboard::functionKeysLeaveTheCaretWhereItWas_data()
{
    // The reader typed in the fields named, in that order, moving between
    // them as a touch does; then pressed the keys; then typed "z".
    QTest::addColumn<QStringList>("typedIn");
    // Key codes are stored as ints and cast back to Qt::Key when sent.
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<QString>("lands");
    const QStringList nameThenPublisher = names("edName edPublish");
    QTest::newRow("题名, 出版社, F1 F1") << nameThenPublisher << QList<int>{Qt::Key_F1, Qt::Key_F1} << "edPublish";
    QTest::newRow("题名, 出版社, F1") << nameThenPublisher << QList<int>{Qt::Key_F1} << "edPublish";
    QTest::newRow("题名, 出版社, F6") << nameThenPublisher << QList<int>{Qt::Key_F6} << "edPublish";
    QTest::newRow("题名, 出版社, F6 F6") << nameThenPublisher << QList<int>{Qt::Key_F6, Qt::Key_F6} << "edPublish";
    QTest::newRow("题名, 出版社, F7") << nameThenPublisher << QList<int>{Qt::Key_F7} << "edPublish";
    QTest::newRow("索书号, ISBN, F7 F1 F6")
        << names("edBookNo edBookId") << QList<int>{Qt::Key_F7, Qt::Key_F1, Qt::Key_F6} << "edBookId";
    QTest::newRow("丛书名 only, F1") << names("edSerious") << QList<int>{Qt::Key_F1} << "edSerious";
    // F9 empties all the fields, so the count below sees only the "z" typed into 题名.
    QTest::newRow("主题词, 责任者, 题名, F9") << names("edSubject edAuthor edName") << QList<int>{Qt::Key_F9} << "edName";
}

void TestKioskSoftKeyboard::functionKeysLeaveTheCaretWhereItWas()
{
    QFETCH(QStringList, typedIn);
    QFETCH(QList<int>, keys);
    QFETCH(QString, lands);
    auto w = searchScreen();
    QVERIFY(w);
    for (const QString &name : typedIn) {
        auto *field = w->findChild<QLineEdit *>(name);
        // A click near the right end puts the caret after any existing text, as a touch at the end
        // would.
        QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(field->width() - 4, field->height() / 2));
        // Waits, up to QTRY's timeout, until the click has moved the focus.
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(field));
        QTest::keyClicks(field, QStringLiteral("ab"));
    }
    for (int key : keys)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
    auto *target = w->findChild<QLineEdit *>(lands);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("z"));
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(target));
    // Typed once, at the end of that field and nowhere else.
    QVERIFY2(target->text().endsWith(QStringLiteral("z"), Qt::CaseInsensitive), qPrintable(fieldTexts(w.get())));
    // One "z" across all seven fields means no other field also received it.
    QCOMPARE(fieldTexts(w.get()).count(QStringLiteral("z"), Qt::CaseInsensitive), 1);
}

void TestKioskSoftKeyboard::handBackSkipsAFieldThatIsNotShowing()
{
    // The operator's code field lost the focus last, then its box was closed:
    // it cannot take the caret back.
    auto w = searchScreen();
    QVERIFY(w);
    // Opening the exit box puts the caret in the operator's code field.
    w->btExitClick();
    QCOMPARE(QApplication::focusWidget(), w->edCode);
    clickButton(w->btUserExit);
    QVERIFY(w->grpExit->isHidden());
    // 8 is the code field, recorded when it lost the focus as its box closed.
    QCOMPARE(w->LastEditNo, 8);

    QWidget *focused = QApplication::focusWidget();
    w->ckbSeqClick();
    // The 精确快速 click would hand the caret back to field 8, which is hidden, so the focus stays
    // put.
    QCOMPARE(QApplication::focusWidget(), focused);
    QVERIFY(focused != w->edCode);

    // Nor can a search field while another page is showing.
    w->edSubject->setFocus();
    w->pagFind->setCurrentWidget(w->tabList);
    // Switching pages took the focus from 主题词, so its number 6 is recorded.
    QCOMPARE(w->LastEditNo, 6);
    QWidget *before = QApplication::focusWidget();
    // Nothing may hold the focus after the page switch, so F7 then goes to the window itself.
    QTest::keyClick(before ? before : w.get(), Qt::Key_F7);
    QVERIFY(QApplication::focusWidget() != w->edSubject);
}

void TestKioskSoftKeyboard::clearButtonEmptiesOneFieldAndKeepsTheFocus_data()
{
    QTest::addColumn<int>("number");
    // addRow formats the row names btDel1 to btDel7.
    for (int n = 1; n <= 7; ++n)
        QTest::addRow("btDel%d", n) << n;
}

void TestKioskSoftKeyboard::clearButtonEmptiesOneFieldAndKeepsTheFocus()
{
    QFETCH(int, number);
    auto w = searchScreen();
    QVERIFY(w);
    fillFields(w.get());
    w->edName->setFocus();
    auto *button = w->findChild<QPushButton *>(QStringLiteral("btDel%1").arg(number));
    clickButton(button);

    // Splits the joined texts back into seven, to compare with T1..T7 where the Nth is empty. For
    // 3 that is "T1|T2||T4|T5|T6|T7".
    QStringList expected = fieldTexts(w.get()).split(u'|');
    QStringList filled;
    for (int n = 1; n <= 7; ++n)
        filled << (n == number ? QString() : QStringLiteral("T%1").arg(n));
    QCOMPARE(expected, filled);
    // The clicked clear button keeps the focus; it is not handed back to a field.
    QCOMPARE(QApplication::focusWidget(), button);
    // Letter keys now type into no field.
    tap(w.get(), QStringLiteral("btA"));
    QCOMPARE(fieldTexts(w.get()).split(u'|'), filled);
}

void TestKioskSoftKeyboard::lastEditNoNamesTheFieldThatLostTheFocus_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("number");
    // Numbers 1 to 7 are the search fields in screen order; 8 and 9 are the fields of the exit
    // box.
    QTest::newRow("索书号") << "edBookNo" << 1;
    QTest::newRow("题名") << "edName" << 2;
    QTest::newRow("责任者") << "edAuthor" << 3;
    QTest::newRow("出版社") << "edPublish" << 4;
    QTest::newRow("ISBN") << "edBookId" << 5;
    QTest::newRow("主题词") << "edSubject" << 6;
    QTest::newRow("丛书名") << "edSerious" << 7;
    QTest::newRow("operator code") << "edCode" << 8;
    QTest::newRow("password") << "edPass" << 9;
}

void TestKioskSoftKeyboard::lastEditNoNamesTheFieldThatLostTheFocus()
{
    QFETCH(QString, field);
    QFETCH(int, number);
    auto w = searchScreen();
    QVERIFY(w);
    // Opens the exit box, so that the code and password fields are showing for their rows.
    w->btExitClick();
    auto *edit = w->findChild<QLineEdit *>(field);
    edit->setFocus();
    // Recorded by the time the move returns, whoever moves the focus.
    w->ckbPinYin->setFocus();
    QCOMPARE(w->LastEditNo, number);
    // Focus moving between things that are not fields changes nothing.
    w->btFindBegin->setFocus();
    QCOMPARE(w->LastEditNo, number);
    // The click hands the caret back to the field that was recorded.
    w->ckbSeqClick();
    QCOMPARE(QApplication::focusWidget(), edit);
}

void TestKioskSoftKeyboard::chineseFieldsImeFollowsTheInputSituation_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<ChineseFieldsIme>("mode");
    // With no steps, the freshly shown keyboard is in English.
    QTest::newRow("keyboard open, English") << QStringList() << ChineseFieldsIme::Open;
    QTest::newRow("keyboard open, Chinese") << names("btChineseEng") << ChineseFieldsIme::Closed;
    QTest::newRow("Chinese, back to English") << names("btChineseEng btChineseEng") << ChineseFieldsIme::Open;
    QTest::newRow("keyboard closed in Chinese mode") << names("btChineseEng btCloseKey") << ChineseFieldsIme::Open;
    // Pinyin codes close the IME whether the keyboard is open or closed, as the next row shows.
    QTest::newRow("pinyin codes") << names("ckbPinYin") << ChineseFieldsIme::Closed;
    QTest::newRow("pinyin codes, keyboard closed") << names("ckbPinYin btCloseKey") << ChineseFieldsIme::Closed;
    QTest::newRow("pinyin codes off again") << names("ckbPinYin ckbPinYin") << ChineseFieldsIme::Open;
    QTest::newRow("keyboard reopened") << names("btCloseKey btSoftKey") << ChineseFieldsIme::Open;
}

void TestKioskSoftKeyboard::chineseFieldsImeFollowsTheInputSituation()
{
    QFETCH(QStringList, steps);
    QFETCH(ChineseFieldsIme, mode);
    auto w = searchScreen();
    QVERIFY(w);
    w->edName->setFocus();
    for (const QString &step : steps) {
        // A step naming a button found under the window is clicked; any other name is tapped as a
        // keyboard key, which also drains the event loop.
        if (auto *button = w->findChild<QAbstractButton *>(step))
            clickButton(button);
        else
            tap(w.get(), step);
    }
    QCOMPARE(chineseFields(w.get()), mode);
}

// Generates main, which creates the application and runs every private slot in declaration order;
// the moc include below supplies the Q_OBJECT code for a class defined in a .cpp file.
QTEST_MAIN(TestKioskSoftKeyboard)
#include "tst_kiosk_softkeyboard.moc"
