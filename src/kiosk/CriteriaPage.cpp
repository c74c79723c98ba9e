/*
 * Builds the search criteria page into the CriteriaPageUi pointers, then reads or clears it. The
 * widgets are children of grpFind, and the keyboard panel is a child of the tab, so Qt's parent
 * ownership deletes them. readCriteria and clearCriteria dereference those pointers, so
 * setupCriteriaPage must run before either. The field rows share one grid: each row is 32 pixels
 * below the last, starting at 16. In each row the label ends at kLabelRight, the edit starts at
 * kEditLeft and the clear button at kDelLeft.
 */
#include "CriteriaPage.h"

#include "controls/LabelledComboBox.h"
#include "input/ImeLineEdit.h"
#include "input/ImeTags.h"
#include "input/SoftKeyboardPanel.h"
#include "ui/Colours.h"
#include "ui/Fonts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QValidator>
#include <QWidget>

namespace {

// Call numbers and ISBNs are kept in capitals; typed, pasted and committed
// text all pass here.
class UpperCaseValidator : public QValidator
{
public:
    using QValidator::QValidator;
    // Upper-cases the whole input in place and always accepts it, so no character is ever refused;
    // typing "tp312" shows "TP312". The cursor position argument is left as it is.
    State validate(QString &input, int &) const override
    {
        input = input.toUpper();
        return Acceptable;
    }
};

// Shared x positions for every field row, so the labels, edits and clear buttons of all rows line
// up in three columns.
constexpr int kLabelRight = 85;
constexpr int kEditLeft = 88;
constexpr int kDelLeft = 368;

// Local names for the two tag values fieldEdit stores on an edit.
constexpr int kImeOpen = ImeTags::kOpen;
constexpr int kImeClosed = ImeTags::kClosed;

// Right-aligned into a column that ends at kLabelRight, with the same top and height 23 as the
// field of its row, so label and field text sit on one line.
QLabel *fieldLabel(QWidget *group, const QString &name, const QString &text, int top, QWidget *field)
{
    auto *label = new QLabel(text, group);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setGeometry(0, top, kLabelRight, 23);
    label->setBuddy(field);
    return label;
}

// The tag is only stored as a dynamic property here, not applied. Until it is applied, edits
// tagged kImeOpen and kImeClosed differ in nothing but that property.
ImeLineEdit *fieldEdit(QWidget *group, const QString &name, int top, int imeTag)
{
    auto *edit = new ImeLineEdit(group);
    edit->setObjectName(name);
    edit->setGeometry(kEditLeft, top, 281, 23);
    edit->setProperty(ImeTags::kProperty, imeTag);
    // Input methods stay off until the window applies the tags.
    edit->setIme(ImeLineEdit::Mode::Closed, QString());
    return edit;
}

// Placed one pixel above the edit's top and two pixels taller (25 against 23), so it spans the
// edit's row: for the title row at 48 the button runs from 47 to 72. The object name carries the
// row number, btDel1 to btDel7.
QPushButton *clearButton(QWidget *group, int number, int editTop, const QString &fieldName)
{
    auto *button = new QPushButton(QStringLiteral("清空"), group);
    button->setObjectName(QStringLiteral("btDel%1").arg(number));
    button->setGeometry(kDelLeft, editTop - 1, 33, 25);
    // All seven read "清空"; the description tells a screen reader which field.
    button->setAccessibleDescription(QStringLiteral("清空") + fieldName);
    return button;
}

// The font is set before adjustSize so the label is sized for that font; in the other order it
// would be sized for the parent's font.
QLabel *textLabel(QWidget *parent, const QString &name, const QString &text, int left, int top, const QFont &font,
                  const QColor &colour)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setFont(font);
    Colours::setTextColour(label, colour);
    label->adjustSize();
    label->move(left, top);
    return label;
}

} // namespace

// isEmpty is tested first, so front() is never called on an empty string, and a key with no text
// passes. A key whose text starts with a printable character, such as "a" or a space, is refused.
bool mediaTypeBoxRefuses(const QString &typedText)
{
    // Tab, Enter and the other control keys carry a text too; they leave the
    // box or move through it and must get through.
    return !typedText.isEmpty() && typedText.front().isPrint();
}

// Copies each widget's value as it is shown, untrimmed. The media line is the combo box's current
// text, not its index.
SearchCriteria CriteriaPageUi::readCriteria() const
{
    SearchCriteria criteria;
    criteria.callNumber = edBookNo->text();
    criteria.title = edName->text();
    criteria.author = edAuthor->text();
    criteria.publisher = edPublish->text();
    criteria.isbn = edBookId->text();
    criteria.subject = edSubject->text();
    criteria.mediaLine = cbJieZhi->currentText();
    criteria.series = edSerious->text();
    criteria.exact = ckbSeq->isChecked();
    criteria.pinyin = ckbPinYin->isChecked();
    return criteria;
}

// Clearing goes through the widgets, so any handler on their change signals runs for each field
// that held text.
void CriteriaPageUi::clearCriteria()
{
    for (QLineEdit *field : {edBookNo, edName, edAuthor, edPublish, edBookId, edSubject, edSerious})
        field->clear();
    cbJieZhi->setCurrentIndex(0);
}

// Creates the page in a fixed order: group, edits, media box, labels, clear buttons, mode box,
// wait indication, action buttons, rule, help text and keyboard panel. Each widget made here gets
// its member name as object name, except the keyboard panel. The tab order comes last, once every
// widget in the chain exists.
void CriteriaPageUi::setupCriteriaPage(QWidget *tabFind)
{
    using namespace Colours;

    grpFind = new QGroupBox(tabFind);
    grpFind->setObjectName(QStringLiteral("grpFind"));
    // Fixed size, because everything inside is placed by absolute coordinates rather than by a
    // layout.
    grpFind->resize(657, 415);

    // Fields first, then their labels (which need them as buddies); the tab
    // order is set explicitly at the end.
    edBookNo = fieldEdit(grpFind, QStringLiteral("edBookNo"), 16, kImeClosed);
    // Call number and ISBN are the two fields tagged closed and upper-cased. Each validator is
    // parented to its edit, so it is deleted with it.
    edBookNo->setValidator(new UpperCaseValidator(edBookNo));
    edName = fieldEdit(grpFind, QStringLiteral("edName"), 48, kImeOpen);
    edAuthor = fieldEdit(grpFind, QStringLiteral("edAuthor"), 80, kImeOpen);
    edPublish = fieldEdit(grpFind, QStringLiteral("edPublish"), 112, kImeOpen);
    edBookId = fieldEdit(grpFind, QStringLiteral("edBookId"), 144, kImeClosed);
    edBookId->setValidator(new UpperCaseValidator(edBookId));
    edSubject = fieldEdit(grpFind, QStringLiteral("edSubject"), 176, kImeOpen);
    edSerious = fieldEdit(grpFind, QStringLiteral("edSerious"), 208, kImeOpen);
    // The media box sits in the eighth row and has no clear button. It is wider than the edits
    // (313 against 281), reaching the right end of the clear buttons: 88 + 313 = 401 = 368 + 33.
    cbJieZhi = new LabelledComboBox(grpFind);
    cbJieZhi->setObjectName(QStringLiteral("cbJieZhi"));
    cbJieZhi->setGeometry(kEditLeft, 240, 313, 23);

    lbBookNo = fieldLabel(grpFind, QStringLiteral("lbBookNo"), QStringLiteral("索书号"), 16, edBookNo);
    lbName = fieldLabel(grpFind, QStringLiteral("lbName"), QStringLiteral("题名"), 48, edName);
    lbAuthor = fieldLabel(grpFind, QStringLiteral("lbAuthor"), QStringLiteral("责任者"), 80, edAuthor);
    lbPublish = fieldLabel(grpFind, QStringLiteral("lbPublish"), QStringLiteral("出版社"), 112, edPublish);
    lbBookId = fieldLabel(grpFind, QStringLiteral("lbBookId"), QStringLiteral("ISBN"), 144, edBookId);
    lbSubject = fieldLabel(grpFind, QStringLiteral("lbSubject"), QStringLiteral("主题词"), 176, edSubject);
    lbSerious = fieldLabel(grpFind, QStringLiteral("lbSerious"), QStringLiteral("丛书名"), 208, edSerious);
    lbJieZhi = fieldLabel(grpFind, QStringLiteral("lbJieZhi"), QStringLiteral("介质类型"), 240, cbJieZhi);

    // Each clear button takes its label's text for its accessible description, so the labels must
    // exist first; btDel2 gets "清空题名".
    btDel1 = clearButton(grpFind, 1, 16, lbBookNo->text());
    btDel2 = clearButton(grpFind, 2, 48, lbName->text());
    btDel3 = clearButton(grpFind, 3, 80, lbAuthor->text());
    btDel4 = clearButton(grpFind, 4, 112, lbPublish->text());
    btDel5 = clearButton(grpFind, 5, 144, lbBookId->text());
    btDel6 = clearButton(grpFind, 6, 176, lbSubject->text());
    btDel7 = clearButton(grpFind, 7, 208, lbSerious->text());

    // The mode box and the right-hand column below it start at x 408, to the right of the clear
    // buttons, which end at 401.
    grbMode = new QGroupBox(QStringLiteral("查询方式"), grpFind);
    grbMode->setObjectName(QStringLiteral("grbMode"));
    grbMode->setGeometry(408, 24, 225, 73);
    ckbPinYin = new QCheckBox(QStringLiteral("拼音代码(F6)"), grbMode);
    ckbPinYin->setObjectName(QStringLiteral("ckbPinYin"));
    ckbPinYin->adjustSize();
    ckbPinYin->move(40, 24);
    ckbSeq = new QCheckBox(QStringLiteral("精确快速(F7)"), grbMode);
    ckbSeq->setObjectName(QStringLiteral("ckbSeq"));
    ckbSeq->adjustSize();
    ckbSeq->move(40, 48);

    // The wait label and the progress bar share the row at y 104 and both start hidden.
    lbWait = textLabel(grpFind, QStringLiteral("lbWait"), QStringLiteral("请等待......"), 408, 104, grpFind->font(), kRed);
    lbWait->hide();
    pBar = new QProgressBar(grpFind);
    pBar->setObjectName(QStringLiteral("pBar"));
    pBar->setGeometry(504, 104, 129, 18);
    pBar->setRange(0, 100);
    pBar->setTextVisible(false);
    pBar->hide();

    btClear = new QPushButton(QStringLiteral("清空输入框(F9)"), grpFind);
    btClear->setObjectName(QStringLiteral("btClear"));
    btClear->setGeometry(408, 136, 105, 49);
    btSoftKey = new QPushButton(QStringLiteral("软键盘(F1)"), grpFind);
    btSoftKey->setObjectName(QStringLiteral("btSoftKey"));
    btSoftKey->setFont(Fonts::song(21, true));
    btSoftKey->setGeometry(520, 136, 113, 49);
    btChinese = new QPushButton(QStringLiteral("设置默认中文输入法(F8)"), grpFind);
    btChinese->setObjectName(QStringLiteral("btChinese"));
    btChinese->setGeometry(408, 192, 225, 25);
    btFindBegin = new QPushButton(QStringLiteral("开始查询(F5)"), grpFind);
    btFindBegin->setObjectName(QStringLiteral("btFindBegin"));
    btFindBegin->setGeometry(408, 224, 225, 57);

    // A sunken horizontal line two pixels in from each side of the group (657 - 4 = 653 wide),
    // between the form and the help text. Its width is read from grpFind, so it depends on the
    // resize above.
    bvRule = new QFrame(grpFind);
    bvRule->setObjectName(QStringLiteral("bvRule"));
    bvRule->setFrameShape(QFrame::HLine);
    bvRule->setFrameShadow(QFrame::Sunken);
    bvRule->setGeometry(2, 288, grpFind->width() - 4, 2);

    lbHelpTitle = textLabel(grpFind, QStringLiteral("lbHelpTitle"), QStringLiteral("检索说明："), 8, 296, Fonts::song(15),
                            kMaroon);
    const QFont help = Fonts::song(12);
    const int step = 18;
    lbHelp1 = textLabel(grpFind, QStringLiteral("lbHelp1"),
                        QStringLiteral("1、“拼音代码”指需要查询的字段为题名、责任者、丛书名时，则可输入汉字拼音的首字母，"
                                       "非汉字将忽略。"),
                        24, 314, help, kPurple);
    lbHelp2 = textLabel(grpFind, QStringLiteral("lbHelp2"),
                        QStringLiteral("如题名为“计算机”，则将“拼音代码”打勾，并输入“jsj”即可；"
                                       "如查“计算机使用：Windows操作”，"),
                        48, 314 + step, help, kPurple);
    lbHelp3 = textLabel(grpFind, QStringLiteral("lbHelp3"), QStringLiteral("则只要输入“jsjsycz”即可。 "), 48, 314 + 2 * step,
                        help, kPurple);
    lbHelp4 = textLabel(grpFind, QStringLiteral("lbHelp4"),
                        QStringLiteral("2、查询字段为空，表示不查询该字段。系统默认为模糊查询，可以使用百分号(%)"
                                       "代表任意字符。"),
                        24, 314 + 3 * step, help, kPurple);
    lbHelp5 = textLabel(grpFind, QStringLiteral("lbHelp5"), QStringLiteral("3、“精确快速”将对需要查询的字段进行精确查询。 "),
                        24, 314 + 4 * step, help, kPurple);

    // Hidden until the window first shows; its keys never take the focus.
    palKeyboard = new SoftKeyboardPanel(tabFind);
    // Parented to the tab, not to grpFind, so it is not clipped to the group.
    palKeyboard->hide();
    // Points at the panel's own button; the panel owns it, and it exists only once the panel is
    // made.
    btCloseKey = palKeyboard->btCloseKey;

    // Fields, media box, modes, then the action buttons, with the seven clear buttons last, so Tab
    // passes every search field before any clear button.
    const QList<QWidget *> order{edBookNo, edName,    edAuthor, edPublish,   edBookId,  edSubject, edSerious,
                                 cbJieZhi, ckbPinYin, ckbSeq,   btFindBegin, btChinese, btClear,   btSoftKey,
                                 btDel1,   btDel2,    btDel3,   btDel4,      btDel5,    btDel6,    btDel7};
    // Chains each neighbouring pair: the 21 widgets take 20 setTabOrder calls, from edBookNo
    // through to btDel7.
    for (qsizetype i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}
