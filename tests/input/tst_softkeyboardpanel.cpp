/*
 * Tests the on-screen keyboard panel: where each key sits and how it looks, what each tap does to
 * a focused line edit, and how Chinese mode builds pinyin and offers candidate characters. Form
 * puts a field, a button and the panel in one window, taps keys by object name, and runs the event
 * loop after each tap. KeyPreview records the key presses that arrive at the field. Later tests
 * call SendImeChars directly, and also a PostedKeyStrokeSender. Every test builds its own Form or
 * panel, so no keyboard state carries over from one test to the next.
 */
#include "controls/TLbSpeedButton.h"
#include "input/ImeChars.h"
#include "input/PinYinTable.h"
#include "input/SoftKeyboardPanel.h"
#include "platform/PostedKeyStrokeSender.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

namespace {

// One recorded key press, keeping the key code, modifiers and text so a test can compare each one
// against its data row.
struct SeenKey
{
    int key;
    Qt::KeyboardModifiers modifiers;
    QString text;
};

// Stands in for the kiosk window's key preview: an application-wide filter
// that records each key press reaching `field`.
class KeyPreview : public QObject
{
public:
    explicit KeyPreview(QObject *field)
        : m_field(field)
    {
        // The filter is installed on the application, so it sees the field's key events before the
        // field handles them.
        qApp->installEventFilter(this);
    }
    // Removing the filter in the destructor stops a preview from recording anything after its test
    // has finished.
    ~KeyPreview() override { qApp->removeEventFilter(this); }

    QList<SeenKey> presses;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Only key presses aimed at the field are kept; presses sent to other widgets, and key
        // releases, are ignored.
        if (watched == m_field && event->type() == QEvent::KeyPress) {
            const auto *key = static_cast<QKeyEvent *>(event);
            presses.append({key->key(), key->modifiers(), key->text()});
        }
        // Returning false lets every event go on to the field, so recording a press never changes
        // what gets typed.
        return false;
    }

private:
    QObject *m_field;
};

// A search field, an ordinary button and the keyboard in one window.
struct Form
{
    // Declared first so it is built before the child widgets below, which take it as their parent
    // and are destroyed along with it.
    QWidget window;
    QLineEdit *field = new QLineEdit(&window);
    QPushButton *button = new QPushButton(QStringLiteral("清空"), &window);
    SoftKeyboardPanel *panel = new SoftKeyboardPanel(&window);

    Form()
    {
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(field);
        layout->addWidget(button);
        layout->addWidget(panel);
    }

    // Returns false if the window never becomes active or the field does not end up with focus;
    // callers wrap it in QVERIFY so a test stops before tapping anything.
    bool show()
    {
        window.show();
        window.activateWindow();
        if (!QTest::qWaitForWindowActive(&window))
            return false;
        field->setFocus();
        return QApplication::focusWidget() == field;
    }

    TLbSpeedButton *key(const QString &name) const { return panel->key(name); }

    // A reader's tap, after which the event loop runs, as it does between taps.
    void tap(const QString &name)
    {
        // Looks the key up by its object name, as the panel's key() does.
        TLbSpeedButton *k = key(name);
        // If the key is missing, QVERIFY2 records the failure with the name and returns from tap
        // only, so the calling test keeps going.
        QVERIFY2(k, qPrintable(name));
        // Clicks the middle of the key, where the one-pixel overlap with its neighbours cannot
        // catch the click.
        QTest::mouseClick(k, Qt::LeftButton, {}, QPoint(k->width() / 2, k->height() / 2));
        QCoreApplication::processEvents();
    }

    void tapAll(const QStringList &names)
    {
        for (const QString &name : names)
            tap(name);
    }

    // Builds a string with one character per candidate key, using "_" for a blank caption, so
    // three candidates on a page read as "昂肮盎_______".
    QString candidates() const
    {
        QString shown;
        for (TLbSpeedButton *b : panel->btHanZi)
            shown += b->caption().isEmpty() ? QStringLiteral("_") : b->caption();
        return shown;
    }
};

// Splits a list of key names on spaces; SkipEmptyParts means doubled spaces produce no empty
// names.
QStringList keys(const char *spaced)
{
    return QString::fromUtf8(spaced).split(u' ', Qt::SkipEmptyParts);
}

} // namespace

class TestSoftKeyboardPanel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Keys sit on a 32-pixel pitch but are 33 pixels wide, so neighbours share one pixel; for
    // example btT is 8 + 19 × 32 = 616, and btZ, the sixth key of the second row, is 8 + 5 × 32 =
    // 168.
    void layout_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QRect>("geometry"); // in the keyboard panel
        // Letters and signs use olive, digits use teal, the wide function keys use the background
        // colour, and the strip keys use sky blue.
        QTest::addColumn<TColor>("lightColor");
        QTest::addColumn<int>("pixelSize");
        QTest::addColumn<bool>("bold");

        // The empty caption expected for candidate keys while no pinyin has been typed.
        const QString none;
        QTest::newRow("btA") << "btA"
                             << "A" << QRect(8, 40, 33, 33) << clOlive << 21 << true;
        QTest::newRow("btT") << "btT"
                             << "T" << QRect(616, 40, 33, 33) << clOlive << 21 << true;
        QTest::newRow("btU") << "btU"
                             << "U" << QRect(8, 72, 33, 33) << clOlive << 21 << true;
        QTest::newRow("btZ") << "btZ"
                             << "Z" << QRect(168, 72, 33, 33) << clOlive << 21 << true;
        QTest::newRow("bt1") << "bt1"
                             << "1" << QRect(200, 72, 33, 33) << clTeal << 21 << true;
        QTest::newRow("bt9") << "bt9"
                             << "9" << QRect(456, 72, 33, 33) << clTeal << 21 << true;
        QTest::newRow("bt0") << "bt0"
                             << "0" << QRect(488, 72, 33, 33) << clTeal << 21 << true;
        QTest::newRow("btJia") << "btJia"
                               << "+" << QRect(520, 72, 33, 33) << clOlive << 21 << true;
        QTest::newRow("btJian") << "btJian"
                                << "-" << QRect(552, 72, 33, 33) << clOlive << 21 << true;
        QTest::newRow("bbtDeng") << "bbtDeng"
                                 << "=" << QRect(584, 72, 33, 33) << clOlive << 21 << true;
        QTest::newRow("btBai") << "btBai"
                               << "%" << QRect(616, 72, 33, 33) << clOlive << 21 << true;
        QTest::newRow("btDel") << "btDel"
                               << "<- 删除" << QRect(8, 104, 73, 33) << clBackground << 16 << false;
        QTest::newRow("btBlank") << "btBlank"
                                 << "空格" << QRect(80, 104, 113, 33) << clBackground << 16 << false;
        QTest::newRow("btReturn") << "btReturn"
                                  << "回车" << QRect(192, 104, 89, 33) << clBackground << 16 << false;
        QTest::newRow("btChineseEng") << "btChineseEng"
                                      << "中文输入" << QRect(360, 104, 73, 33) << clBackground << 16 << false;
        QTest::newRow("btCloseKey") << "btCloseKey"
                                    << "关闭软键盘(F1)" << QRect(432, 104, 121, 33) << clBackground << 16 << false;
        QTest::newRow("btGang") << "btGang"
                                << "/" << QRect(552, 104, 33, 33) << clOlive << 21 << true;
        QTest::newRow("btMao") << "btMao"
                               << ":" << QRect(584, 104, 33, 33) << clOlive << 21 << true;
        QTest::newRow("btDou") << "btDou"
                               << "." << QRect(616, 104, 33, 33) << clOlive << 21 << true;
        // The strip's keys, placed inside the strip at (8, 8).
        QTest::newRow("btDelPY") << "btDelPY"
                                 << "删除" << QRect(120, 12, 43, 25) << clSkyBlue << 15 << false;
        QTest::newRow("btPYPre") << "btPYPre"
                                 << "前页" << QRect(168, 8, 41, 33) << clSkyBlue << 15 << false;
        // Candidate keys are spaced 40 pixels apart, so btHanZi9 is at 208 + 9 × 40 = 568 and
        // btPYNext follows at 608.
        QTest::newRow("btHanZi0") << "btHanZi0" << none << QRect(208, 8, 41, 33) << clSkyBlue << 16 << false;
        QTest::newRow("btHanZi9") << "btHanZi9" << none << QRect(568, 8, 41, 33) << clSkyBlue << 16 << false;
        QTest::newRow("btPYNext") << "btPYNext"
                                  << "后页" << QRect(608, 8, 41, 33) << clSkyBlue << 15 << false;
    }

    void layout()
    {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(QRect, geometry);
        // A panel that is never shown is enough here, since these checks only read properties and
        // positions.
        const SoftKeyboardPanel panel;
        TLbSpeedButton *key = panel.key(name);
        QVERIFY(key);
        QCOMPARE(key->caption(), caption);
        // A blank candidate key is named as blank.
        QCOMPARE(key->accessibleName(), caption.isEmpty() ? SoftKeyboardPanel::kBlankCandidateName : caption);
        // Maps the key's origin into panel coordinates, so strip keys are checked in the panel's
        // frame rather than the strip's.
        QCOMPARE(QRect(key->mapTo(&panel, QPoint(0, 0)), key->size()), geometry);
        QTEST(key->lightColor(), "lightColor");
        QTEST(key->font().pixelSize(), "pixelSize");
        QTEST(key->font().bold(), "bold");
        QCOMPARE(key->color(), clBtnFace);
        QCOMPARE(key->colorWhenDown(), clGray);
        QCOMPARE(key->hotTrackColor(), clYellow);
        QCOMPARE(key->buttonStyle(), bsModern);
        QCOMPARE(key->alignment(), taCenter);
        // Only candidate keys draw their caption in blue; every other key uses black.
        QCOMPARE(key->fontColor(), name.startsWith(QLatin1String("btHanZi")) ? clBlue : clBlack);
        // Keys never take focus, which is what leaves the field focused while the user types.
        QCOMPARE(key->focusPolicy(), Qt::NoFocus);
    }

    void panelAtRest()
    {
        const SoftKeyboardPanel panel;
        // 657 is the 641-pixel strip plus an 8-pixel margin on each side; 145 is the bottom row at
        // 104, plus its 33-pixel height, plus 8.
        QCOMPARE(panel.size(), QSize(657, 145));
        QCOMPARE(panel.palette().color(QPalette::Window), QColor(0, 0, 128));
        // findChildren searches recursively, so the count includes the keys inside the pinyin
        // strip.
        QCOMPARE(panel.findChildren<TLbSpeedButton *>().size(), 61);
        QCOMPARE(panel.palPinYin->geometry(), QRect(8, 8, 641, 33));
        QCOMPARE(panel.palPinYin->palette().color(QPalette::Window), QColor(192, 220, 192));
        // isHidden is used because the panel is never shown, so every child would report not
        // visible; this checks that the strip was hidden explicitly.
        QVERIFY(panel.palPinYin->isHidden());
        QCOMPARE(panel.lbInput->text(), QString());
        QCOMPARE(panel.btChineseEng->toolTip(), QStringLiteral("系统自带拼音输入法"));
        QVERIFY(!panel.isChineseMode());
    }

    // Every kind of key lands at the caret of the field, as typed.
    void keysReachTheFieldAtItsCaret_data()
    {
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QString>("before");
        QTest::addColumn<int>("caret");
        QTest::addColumn<QString>("after");

        // The caret is placed at index 1 of "[]", so both letters go in between the brackets.
        QTest::newRow("letter, lower case without Shift") << keys("btA btZ") << "[]" << 1 << "[az]";
        QTest::newRow("digits") << keys("bt1 bt9 bt0") << "x" << 0 << "190x";
        QTest::newRow("+ = - % without Shift") << keys("btJia bbtDeng btJian btBai") << "" << 0 << "+=-%";
        QTest::newRow("/ : .") << keys("btGang btMao btDou") << "ab" << 1 << "a/:.b";
        QTest::newRow("space") << keys("btBlank") << "ab" << 1 << "a b";
        QTest::newRow("backspace deletes before the caret") << keys("btDel") << "abc" << 2 << "ac";
        // Backspace with the caret at 0 has nothing before it to delete, so the text stays the
        // same.
        QTest::newRow("backspace at the start") << keys("btDel") << "abc" << 0 << "abc";
        // Mixes key-stroke keys with sign keys to check that the field receives them in the order
        // they were tapped.
        QTest::newRow("strokes and signs keep their order") << keys("btA btGang bt1 btBai btB") << "" << 0 << "a/1%b";
    }

    void keysReachTheFieldAtItsCaret()
    {
        QFETCH(QStringList, keys);
        QFETCH(QString, before);
        QFETCH(int, caret);
        Form form;
        QVERIFY(form.show());
        // The text is set before the caret is placed, because setText moves the cursor to the end.
        form.field->setText(before);
        form.field->setCursorPosition(caret);

        form.tapAll(keys);
        QTEST(form.field->text(), "after");
        // Focus is checked again after the taps to confirm that none of them took focus away from
        // the field.
        QCOMPARE(QApplication::focusWidget(), form.field);
    }

    // The window's key handlers see each stroke as the physical key: the keypad
    // plus, the unshifted "=", Enter as Enter.
    void keyPreviewSeesTheStroke_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("text");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");

        QTest::newRow("letter") << "btQ" << int(Qt::Key_Q) << "q" << Qt::KeyboardModifiers();
        QTest::newRow("digit") << "bt7" << int(Qt::Key_7) << "7" << Qt::KeyboardModifiers();
        QTest::newRow("+ is the keypad plus")
            << "btJia" << int(Qt::Key_Plus) << "+" << Qt::KeyboardModifiers(Qt::KeypadModifier);
        QTest::newRow("= unshifted") << "bbtDeng" << int(Qt::Key_Equal) << "=" << Qt::KeyboardModifiers();
        QTest::newRow("-") << "btJian" << int(Qt::Key_Minus) << "-" << Qt::KeyboardModifiers();
        QTest::newRow("space") << "btBlank" << int(Qt::Key_Space) << " " << Qt::KeyboardModifiers();
        QTest::newRow("enter") << "btReturn" << int(Qt::Key_Return) << "\r" << Qt::KeyboardModifiers();
        QTest::newRow("backspace") << "btDel" << int(Qt::Key_Backspace) << "\b" << Qt::KeyboardModifiers();
    }

    void keyPreviewSeesTheStroke()
    {
        QFETCH(QString, name);
        Form form;
        QVERIFY(form.show());
        KeyPreview preview(form.field);

        form.tap(name);
        // Each tap must produce exactly one press at the field, with no extra or repeated events.
        QCOMPARE(preview.presses.size(), 1);
        QTEST(preview.presses.first().key, "key");
        QTEST(preview.presses.first().text, "text");
        QTEST(preview.presses.first().modifiers, "modifiers");
    }

    void enterActsAsTheEnterKey()
    {
        Form form;
        QVERIFY(form.show());
        QSignalSpy returnPressed(form.field, &QLineEdit::returnPressed);
        form.tap(QStringLiteral("btReturn"));
        // The field's own Enter handling fires returnPressed exactly once from a single tap.
        QCOMPARE(returnPressed.size(), 1);
    }

    // Signs and candidates bypass key handling: the preview sees no key.
    void signsAreNoKeyStrokes()
    {
        Form form;
        QVERIFY(form.show());
        KeyPreview preview(form.field);
        form.tapAll(keys("btGang btMao btBai btDou"));
        // The signs still arrive in the field even though the preview records no presses for them.
        QCOMPARE(form.field->text(), QStringLiteral("/:%."));
        QCOMPARE(preview.presses.size(), 0);
    }

    void focusNeverLeavesTheField()
    {
        Form form;
        QVERIFY(form.show());
        for (TLbSpeedButton *key : form.panel->findChildren<TLbSpeedButton *>()) {
            // The strip's keys only take clicks while Chinese mode shows it.
            if (!key->isVisible())
                continue;
            form.tap(key->objectName());
            QVERIFY2(QApplication::focusWidget() == form.field, qPrintable(key->objectName()));
        }
        // Switches to Chinese mode so the strip's keys can be tapped in the loop below.
        form.tap(QStringLiteral("btChineseEng"));
        // Searches only the strip's own children, which are the keys the first loop skipped while
        // the strip was hidden.
        for (TLbSpeedButton *key : form.panel->palPinYin->findChildren<TLbSpeedButton *>()) {
            form.tap(key->objectName());
            QVERIFY2(QApplication::focusWidget() == form.field, qPrintable(key->objectName()));
        }
    }

    void chineseModeLettersBuildThePinyin()
    {
        Form form;
        QVERIFY(form.show());
        // The spy is created before the mode switch so it counts that one emission.
        QSignalSpy modeChanged(form.panel, &SoftKeyboardPanel::chineseModeChanged);
        form.tap(QStringLiteral("btChineseEng"));
        QCOMPARE(modeChanged.size(), 1);
        QCOMPARE(modeChanged.first().first().toBool(), true);
        QCOMPARE(form.panel->btChineseEng->caption(), QStringLiteral("英文输入"));
        QVERIFY(form.panel->palPinYin->isVisible());

        // In Chinese mode letters go to the pinyin while digits still type into the field, so "z h
        // 1 u" leaves "1" in the field and "zhu" in the label.
        form.tapAll(keys("btZ btH bt1 btU"));
        QCOMPARE(form.field->text(), QStringLiteral("1"));
        QCOMPARE(form.panel->lbInput->text(), QStringLiteral("zhu"));
        QCOMPARE(form.candidates(), QStringLiteral("主术伫朱竹住助苎侏拄"));

        form.tap(QStringLiteral("btPYNext"));
        // The next page shows the ten candidates that follow the first ten.
        QCOMPARE(form.candidates(), QStringLiteral("丶杼注竺诛贮邾驻柱洙"));
        form.tap(QStringLiteral("btPYPre"));
        QCOMPARE(form.candidates(), QStringLiteral("主术伫朱竹住助苎侏拄"));
        form.tap(QStringLiteral("btDelPY"));
        // The pinyin delete key removes the last pinyin letter only and leaves the field as it
        // was.
        QCOMPARE(form.panel->lbInput->text(), QStringLiteral("zh"));
        QCOMPARE(form.field->text(), QStringLiteral("1"));
    }

    // Back to English mode the letters type again; the pinyin and its page wait
    // for Chinese mode.
    void switchingModesKeepsThePinyin()
    {
        Form form;
        QVERIFY(form.show());
        form.tapAll(keys("btChineseEng btB btU btPYNext"));
        // The spy is created after the setup taps, so it counts only the switch back to English.
        QSignalSpy modeChanged(form.panel, &SoftKeyboardPanel::chineseModeChanged);

        form.tap(QStringLiteral("btChineseEng"));
        QCOMPARE(modeChanged.size(), 1);
        QCOMPARE(modeChanged.first().first().toBool(), false);
        QVERIFY(form.panel->palPinYin->isHidden());
        QCOMPARE(form.panel->btChineseEng->caption(), QStringLiteral("中文输入"));
        form.tap(QStringLiteral("btA"));
        QCOMPARE(form.field->text(), QStringLiteral("a"));

        form.tap(QStringLiteral("btChineseEng"));
        QCOMPARE(form.panel->lbInput->text(), QStringLiteral("bu"));
        // The pinyin "bu" was paged forward before the switch, and on return the candidates show
        // that later page again.
        QCOMPARE(form.candidates(), QStringLiteral("捕逋部钸埠晡堡瓿簿醭"));
    }

    void candidateGoesInAtTheCaret_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<int>("selectionStart");
        // For example, "abcd" with a selection starting at 1 and 2 long becomes "a中d".
        QTest::addColumn<int>("selectionLength"); // 0: the caret alone, at selectionStart
        QTest::addColumn<QString>("after");

        QTest::newRow("caret at the end") << "题名" << 2 << 0 << "题名中";
        QTest::newRow("caret inside") << "ab" << 1 << 0 << "a中b";
        QTest::newRow("selection replaced") << "abcd" << 1 << 2 << "a中d";
    }

    void candidateGoesInAtTheCaret()
    {
        QFETCH(QString, before);
        QFETCH(int, selectionStart);
        QFETCH(int, selectionLength);
        Form form;
        QVERIFY(form.show());
        form.field->setText(before);
        if (selectionLength > 0)
            form.field->setSelection(selectionStart, selectionLength);
        else
            form.field->setCursorPosition(selectionStart);

        form.tapAll(keys("btChineseEng btZ btH btO btN btG"));
        QCOMPARE(form.panel->btHanZi[0]->caption(), QStringLiteral("中"));
        form.tap(QStringLiteral("btHanZi0"));

        QTEST(form.field->text(), "after");
        // The caret ends just after the single inserted character, at selectionStart + 1, whether
        // it replaced a selection or not.
        QCOMPARE(form.field->cursorPosition(), selectionStart + 1);
        QCOMPARE(form.panel->lbInput->text(), QString());
        // Picking a candidate clears the pinyin, and with it all ten candidates, while Chinese
        // mode and the strip stay on.
        QCOMPARE(form.candidates(), QStringLiteral("__________"));
        QVERIFY(form.panel->isChineseMode());
        QVERIFY(form.panel->palPinYin->isVisible());
        QCOMPARE(QApplication::focusWidget(), form.field);
    }

    void blankCandidateDoesNothing()
    {
        Form form;
        QVERIFY(form.show());
        form.tapAll(keys("btChineseEng btA btN btG"));
        // "ang" gives only three candidates, so btHanZi5 is blank.
        QCOMPARE(form.candidates(), QStringLiteral("昂肮盎_______"));
        form.tap(QStringLiteral("btHanZi5"));
        QCOMPARE(form.field->text(), QString());
        // The pinyin and candidates are unchanged after tapping the blank key.
        QCOMPARE(form.panel->lbInput->text(), QStringLiteral("ang"));
        QCOMPARE(form.candidates(), QStringLiteral("昂肮盎_______"));
    }

    // After a "清空" button took the focus, keys reach no field, silently.
    void keysWithTheFocusOnAnOrdinaryButton()
    {
        Form form;
        QVERIFY(form.show());
        form.field->setText(QStringLiteral("x"));
        form.button->setFocus();
        // GetFocusWnd reports the button, which is the target the keys below are sent to.
        QCOMPARE(GetFocusWnd(), form.button);

        // Covers letters, digits, signs, backspace, and a whole pinyin-to-candidate pick.
        form.tapAll(keys("btA bt1 btGang btDel btChineseEng btZ btH btO btN btG btHanZi0"));
        QCOMPARE(form.field->text(), QStringLiteral("x"));
        QCOMPARE(form.button->text(), QStringLiteral("清空"));
        // The picker starts afresh all the same.
        QCOMPARE(form.panel->lbInput->text(), QString());
        // The keys leave focus on the button instead of moving it to the field.
        QCOMPARE(QApplication::focusWidget(), form.button);
    }

    void imeCharsWithNoFocusWidget()
    {
        QWidget window;
        auto *field = new QLineEdit(&window);
        // With the only child unable to take focus, nothing in the window has focus.
        field->setFocusPolicy(Qt::NoFocus);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QCOMPARE(GetFocusWnd(), nullptr);
        // The call receives the null focus result; the test expects nothing to reach the field.
        SendImeChars(GetFocusWnd(), QByteArrayLiteral("/"));
        QCOMPARE(field->text(), QString());
    }

    // A GB2312 byte string goes in character by character, double-byte and
    // single-byte mixed.
    void imeCharsMixedBytes()
    {
        Form form;
        QVERIFY(form.show());
        QSignalSpy edited(form.field, &QLineEdit::textEdited);
        // An explicit length of 6 gives every byte of the mixed string, two double-byte characters
        // and two single-byte ones.
        SendImeChars(GetFocusWnd(), QByteArray("\xD6\xD0"
                                               "a:"
                                               "\xCE\xC4",
                                               6));
        QCOMPARE(form.field->text(), QStringLiteral("中a:文"));
        // One textEdited per character, so four characters give four signals.
        QCOMPARE(edited.size(), 4);
    }

    void postedStrokeOfAnUnknownCodeSendsNothing()
    {
        Form form;
        QVERIFY(form.show());
        KeyPreview preview(form.field);
        PostedKeyStrokeSender sender;
        // The application-wide preview would record any press that got through, so it must stay at
        // zero.
        sender.send(0x70); // F1: not a key of the keyboard
        QCoreApplication::processEvents();
        QCOMPARE(preview.presses.size(), 0);
    }
};

QTEST_MAIN(TestSoftKeyboardPanel)
#include "tst_softkeyboardpanel.moc"
