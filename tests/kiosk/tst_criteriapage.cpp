// The criteria page without a window: the criteria read from its controls in
// their reading order, and what "清空输入框(F9)" empties and what it leaves.

#include "input/ImeLineEdit.h"
#include "input/SoftKeyboardPanel.h"
#include "kiosk/CriteriaPage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QTest>
#include <QWidget>

namespace {

struct Page : CriteriaPageUi
{
    QWidget tab;
    Page()
    {
        setupCriteriaPage(&tab);
        cbJieZhi->addItems({u"全部"_qs, u"1:图书"_qs, u"2:光盘"_qs});
    }
    void fill()
    {
        edBookNo->setText(u"i247"_qs);
        edName->setText(u" 红楼梦"_qs);
        edAuthor->setText(u"曹雪芹"_qs);
        edPublish->setText(u"人民文学"_qs);
        edBookId->setText(u"7-02-000220-x"_qs);
        edSubject->setText(u"小说"_qs);
        edSerious->setText(u"中国古典文学读本丛书"_qs);
        cbJieZhi->setCurrentIndex(2);
        ckbPinYin->setChecked(true);
        ckbSeq->setChecked(true);
    }
};

} // namespace

class TestCriteriaPage : public QObject
{
    Q_OBJECT

private slots:
    // Each criterion from its own control, as typed (call number and ISBN in
    // capitals, blanks kept), and the two modes.
    void readsEveryControl()
    {
        Page page;
        const SearchCriteria empty = page.readCriteria();
        QCOMPARE(empty.mediaLine, u"全部"_qs);
        QVERIFY(!empty.exact);
        QVERIFY(!empty.pinyin);
        page.fill();
        const SearchCriteria c = page.readCriteria();
        QCOMPARE(c.callNumber, u"I247"_qs);
        QCOMPARE(c.title, u" 红楼梦"_qs);
        QCOMPARE(c.author, u"曹雪芹"_qs);
        QCOMPARE(c.publisher, u"人民文学"_qs);
        QCOMPARE(c.isbn, u"7-02-000220-X"_qs);
        QCOMPARE(c.subject, u"小说"_qs);
        QCOMPARE(c.mediaLine, u"2:光盘"_qs);
        QCOMPARE(c.series, u"中国古典文学读本丛书"_qs);
        QVERIFY(c.exact);
        QVERIFY(c.pinyin);
    }

    // The seven fields and the media type go back to nothing asked; the
    // modes and the typed pinyin stay.
    void clearLeavesModesAndPinyin()
    {
        Page page;
        page.fill();
        page.palKeyboard->lbInput->setText(u"hong"_qs);
        page.clearCriteria();
        const SearchCriteria c = page.readCriteria();
        for (const QString &text : {c.callNumber, c.title, c.author, c.publisher, c.isbn, c.subject, c.series})
            QVERIFY2(text.isEmpty(), qPrintable(text));
        QCOMPARE(c.mediaLine, u"全部"_qs);
        QVERIFY(c.exact);
        QVERIFY(c.pinyin);
        QCOMPARE(page.palKeyboard->lbInput->text(), u"hong"_qs);
    }
};

QTEST_MAIN(TestCriteriaPage)
#include "tst_criteriapage.moc"
