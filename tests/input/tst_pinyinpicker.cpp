/*
 * Drives PinYinPicker through scripted key presses and checks what it reports: the typed pinyin,
 * the selection count, the 1-based page start, the ten button captions and the mode key. The
 * helper press turns one string into a sequence of addLetter, deleteLetter, page and mode calls on
 * a single picker. The helper page renders the current page as one string, so a whole page
 * compares in one step. Data rows cover paging limits, deletion, letters outside A to Z, mode
 * switching and taking a candidate, which returns its GB2312 bytes and clears the typed text.
 */
#include "data/Gbk.h"
#include "input/PinYinPicker.h"
#include "input/PinYinTable.h"

#include <QTest>

namespace {

// Runs a line of key presses on the picker: A-Z letter keys, '#' 删除,
// '<' 前页, '>' 后页, '~' the mode key.
void press(PinYinPicker &picker, const QString &keys)
{
    // Any character not listed below is sent as a one-byte addLetter argument, so the rows spell
    // letters in upper case, the only form keysOutsideAToZ shows being taken.
    for (const QChar key : keys) {
        switch (key.unicode()) {
        case '#':
            picker.deleteLetter();
            break;
        case '<':
            picker.previousPage();
            break;
        case '>':
            picker.nextPage();
            break;
        case '~':
            picker.switchMode();
            break;
        default:
            picker.addLetter(QByteArray(1, char(key.unicode())));
            break;
        }
    }
}

// The ten captions, a blank button as "_"; a caption that is not one
// character shows in brackets, so it cannot pass for a row of single ones.
QString page(const PinYinPicker &picker)
{
    QString shown;
    for (int j = 0; j < PinYinPicker::kPageSize; ++j) {
        const QString c = picker.candidateText(j);
        // Blank buttons become "_" so trailing empty ones stay visible: "ang" gives its three
        // characters, then seven underscores.
        shown += c.isEmpty() ? QStringLiteral("_") : c.size() == 1 ? c : u'[' + c + u']';
    }
    return shown;
}

} // namespace

class TestPinYinPicker : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void startsEmptyInEnglishMode()
    {
        const PinYinPicker picker;
        QVERIFY(!picker.isChinese());
        // The caption names the mode the key switches to: English mode shows 中文输入, and Chinese
        // mode shows 英文输入 (see the modeCaption rows).
        QCOMPARE(picker.modeKeyCaption(), QStringLiteral("中文输入"));
        QCOMPARE(picker.typed(), QByteArray());
        // The page start is 1-based and is 1 even when nothing is selected.
        QCOMPARE(picker.pinYinStart(), 1);
        QCOMPARE(page(picker), QStringLiteral("__________"));
    }

    // Each picker has its own selection: another picker typing changes
    // nothing on this one's page; a picker on a table of its own picks from it.
    void pickersKeepTheirOwnSelection()
    {
        PinYinPicker first;
        PinYinPicker second;
        first.switchMode();
        second.switchMode();
        first.addLetter("A");
        first.addLetter("N");
        first.addLetter("G");
        second.addLetter("Z");
        // Three is the whole "ang" run; the "z" typed on second adds nothing to it.
        QCOMPARE(first.selectedCount(), 3);
        QCOMPARE(page(first), QStringLiteral("昂肮盎_______"));
        // With 3 selected, the first page is already the last, so nextPage leaves it.
        first.nextPage();
        QCOMPARE(page(first), QStringLiteral("昂肮盎_______"));

        const PinYinTable own(Gbk::encode(QStringLiteral("a 吖|ang 昂|")));
        // onOwn selects from own instead of the station table; "a" is a prefix of both of its
        // syllables, so both characters show, in table order.
        PinYinPicker onOwn(own);
        onOwn.switchMode();
        onOwn.addLetter("A");
        QCOMPARE(page(onOwn), QStringLiteral("吖昂________"));
    }

    void keys_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QByteArray>("typed");
        QTest::addColumn<int>("selected");
        QTest::addColumn<int>("start");
        QTest::addColumn<QString>("page");

        // 114 counts every syllable beginning with zhu: zhu 50, zhua 3, zhuai 2, zhuan 11, zhuang
        // 11, zhui 10, zhun 5 and zhuo 22. Each '>' adds 10 to the start, so two presses give 21.
        QTest::newRow("zhu, first page") << "~ZHU" << QByteArray("zhu") << 114 << 1
                                         << QStringLiteral("主术伫朱竹住助苎侏拄");
        QTest::newRow("zhu, third page") << "~ZHU>>" << QByteArray("zhu") << 114 << 21
                                         << QStringLiteral("炷祝茱株烛珠疰诸逐渚");
        // 77 = a 7 + ai 23 + an 20 + ang 3 + ao 24; seven pages forward reach start 71, which
        // shows records 71 to 77 and three blanks.
        QTest::newRow("a, last page of 77")
            << "~A>>>>>>>" << QByteArray("a") << 77 << 71 << QStringLiteral("翱聱螯嚣鏊鳌鏖___");
        // No page may start past the count, so the extra presses leave the start at 71.
        QTest::newRow("a, next on the last page keeps it")
            << "~A>>>>>>>>>" << QByteArray("a") << 77 << 71 << QStringLiteral("翱聱螯嚣鏊鳌鏖___");
        QTest::newRow("bu, second page") << "~BU>" << QByteArray("bu") << 20 << 11 << QStringLiteral("捕逋部钸埠晡堡瓿簿醭");
        // With 20 selected, start 11 already shows the last ten; another page would start at 21,
        // past 20, so the start stays at 11.
        QTest::newRow("bu, next on the full last page keeps it")
            << "~BU>>" << QByteArray("bu") << 20 << 11 << QStringLiteral("捕逋部钸埠晡堡瓿簿醭");
        QTest::newRow("previous on the first page")
            << "~ZHU<<" << QByteArray("zhu") << 114 << 1 << QStringLiteral("主术伫朱竹住助苎侏拄");
        QTest::newRow("previous after two pages forward")
            << "~ZHU>><" << QByteArray("zhu") << 114 << 11 << QStringLiteral("丶杼注竺诛贮邾驻柱洙");
        QTest::newRow("ang, seven blanks") << "~ANG" << QByteArray("ang") << 3 << 1 << QStringLiteral("昂肮盎_______");
        // Adding a letter drops the many pages turned on "zh", and the start goes back to 1.
        QTest::newRow("a letter goes back to the first page") << "~ZH>>>>>>>>>>>>>>>>>>>>>>>>>>>ONG" << QByteArray("zhong")
                                                              << 17 << 1 << QStringLiteral("中仲众忪忠终肿盅种重");
        QTest::newRow("删除 on z empties") << "~Z#" << QByteArray() << 0 << 1 << QStringLiteral("__________");
        QTest::newRow("删除 on empty stays empty") << "~#" << QByteArray() << 0 << 1 << QStringLiteral("__________");
        // Deleting a letter also resets to page 1; "zhon" still selects only the 17 records of
        // zhong.
        QTest::newRow("删除 one letter, back to page 1")
            << "~ZHONG>#" << QByteArray("zhon") << 17 << 1 << QStringLiteral("中仲众忪忠终肿盅种重");
        QTest::newRow("删除 down to zhu") << "~ZHUA#>" << QByteArray("zhu") << 114 << 11
                                          << QStringLiteral("丶杼注竺诛贮邾驻柱洙");
        // No syllable has seven letters, so nothing is selected and paging stays at start 1.
        QTest::newRow("seven letters select nothing")
            << "~ZHUANGX>" << QByteArray("zhuangx") << 0 << 1 << QStringLiteral("__________");
        // Switching mode twice keeps the typed text, the selection and the page.
        QTest::newRow("to English and back keeps the page")
            << "~BU>~~" << QByteArray("bu") << 20 << 11 << QStringLiteral("捕逋部钸埠晡堡瓿簿醭");
        QTest::newRow("English mode shows the same state")
            << "~BU>~" << QByteArray("bu") << 20 << 11 << QStringLiteral("捕逋部钸埠晡堡瓿簿醭");
    }

    void keys()
    {
        QFETCH(QString, keys);
        PinYinPicker picker;
        press(picker, keys);
        QTEST(picker.typed(), "typed");
        // The int cast matches the column type that QTEST compares against.
        QTEST(int(picker.selectedCount()), "selected");
        QTEST(int(picker.pinYinStart()), "start");
        QTEST(page(picker), "page");
    }

    void modeCaption_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<bool>("chinese");
        QTest::addColumn<QString>("caption");
        QTest::newRow("one press") << "~" << true << QStringLiteral("英文输入");
        QTest::newRow("two presses") << "~~" << false << QStringLiteral("中文输入");
        // Letters and 删除 leave the mode as it is.
        QTest::newRow("letters do not switch") << "~ZHU#" << true << QStringLiteral("英文输入");
    }

    void modeCaption()
    {
        QFETCH(QString, keys);
        PinYinPicker picker;
        press(picker, keys);
        QTEST(picker.isChinese(), "chinese");
        QTEST(picker.modeKeyCaption(), "caption");
    }

    // Only the letter keys' "A" .. "Z" reach the typed pinyin.
    void keysOutsideAToZ_data()
    {
        QTest::addColumn<QByteArray>("key");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("digit") << QByteArray("1");
        QTest::newRow("lower-case letter") << QByteArray("a");
        QTest::newRow("after Z") << QByteArray("[");
        // A key of more than one byte is refused even when it starts with a valid letter.
        QTest::newRow("Z and more") << QByteArray("ZA");
        QTest::newRow("GB2312 character") << Gbk::encode(QStringLiteral("中"));
    }

    void keysOutsideAToZ()
    {
        QFETCH(QByteArray, key);
        PinYinPicker picker;
        press(picker, QStringLiteral("~BU>"));
        // Each rejected key must leave both the typed text and the start that "~BU>" set.
        picker.addLetter(key);
        QCOMPARE(picker.typed(), QByteArray("bu"));
        QCOMPARE(picker.pinYinStart(), 11);
    }

    void choosingResetsButKeepsChineseMode()
    {
        PinYinPicker picker;
        press(picker, QStringLiteral("~ZHONG"));
        QCOMPARE(picker.candidateText(0), QStringLiteral("中"));

        // takeCandidate is given the caption bytes, not an index; here candidate(0) holds the
        // GB2312 encoding of 中.
        QCOMPARE(picker.takeCandidate(picker.candidate(0)), Gbk::encode(QStringLiteral("中")));
        QCOMPARE(picker.typed(), QByteArray());
        QCOMPARE(picker.selectedCount(), 0);
        QCOMPARE(picker.pinYinStart(), 1);
        QCOMPARE(page(picker), QStringLiteral("__________"));
        // The mode survives the reset, so later letters still select Chinese characters.
        QVERIFY(picker.isChinese());
    }

    void choosingTrimsTheCaption()
    {
        PinYinPicker picker;
        const QByteArray zhong = Gbk::encode(QStringLiteral("中"));
        // Blanks and line ends around the caption are dropped; this works on a fresh English-mode
        // picker with nothing typed.
        QCOMPARE(picker.takeCandidate(" \t" + zhong + "\r\n"), zhong);
    }

    void blankCandidateChangesNothing_data()
    {
        QTest::addColumn<QByteArray>("caption");
        QTest::newRow("empty") << QByteArray();
        // This row expects a caption of only blanks and a control byte to count as blank too, not
        // just whitespace.
        QTest::newRow("blanks and controls") << QByteArray(" \t\x01 ");
    }

    void blankCandidateChangesNothing()
    {
        QFETCH(QByteArray, caption);
        PinYinPicker picker;
        press(picker, QStringLiteral("~ANG"));
        // Index 3 is the first blank button after the three characters of ang.
        QCOMPARE(picker.candidate(3), QByteArray());

        QCOMPARE(picker.takeCandidate(caption), QByteArray());
        QCOMPARE(picker.typed(), QByteArray("ang"));
        QCOMPARE(page(picker), QStringLiteral("昂肮盎_______"));
    }
};

QTEST_GUILESS_MAIN(TestPinYinPicker)
#include "tst_pinyinpicker.moc"
