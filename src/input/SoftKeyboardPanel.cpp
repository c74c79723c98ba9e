/*
 * Builds the fixed-size on-screen keyboard and sends what its keys do. Letter keys go to
 * DoOneChar, which hands them to the PinYinPicker in Chinese mode or sends them as key strokes in
 * English mode. Digit, arithmetic and editing keys always send key strokes through the
 * KeyStrokeSender. Sign keys and chosen candidates are committed as text into the focused field
 * through SendImeChars. Every picker change is followed by DispSelectPinYin, which copies the
 * picker's typed pinyin and page onto the strip.
 */
#include "SoftKeyboardPanel.h"

#include "ImeChars.h"
#include "controls/TLbSpeedButton.h"
#include "data/Gbk.h"
#include "platform/KeyStrokeSender.h"
#include "ui/Colours.h"
#include "ui/Fonts.h"

#include <QLabel>

namespace {

constexpr QSize kPanelSize(657, 145);

// Square keys stand on a 32-pixel pitch, one pixel narrower than the key, so
// neighbours share their outline.
constexpr int kKeyLeft = 8;
constexpr int kKeyPitch = 32;
constexpr int kKeySize = 33;
// The rows are 32 pixels apart, the same as the key pitch, so rows also share their outline edges.
constexpr int kRowTop[] = {40, 72, 104};

// The label is sized to fit its text once its font is set; its parent owns it.
QLabel *makeLabel(QWidget *parent, const QString &name, const QString &text, const QFont &font, const QColor &colour,
                  QPoint at)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setFont(font);
    Colours::setTextColour(label, colour);
    label->move(at);
    label->adjustSize();
    return label;
}

// The look of one group of keys; the font colour stays black except on the candidate keys, which
// set blue.
struct Face
{
    TColor lightColor;
    QFont font;
    TColor fontColor = clBlack;
};

// All keys share the same colours, style and alignment; only the light colour, font and font
// colour come from the face. The parent owns each key.
TLbSpeedButton *makeKey(QWidget *parent, const QString &name, const QString &caption, const QRect &geometry,
                        const Face &face)
{
    auto *key = new TLbSpeedButton(parent);
    key->setObjectName(name);
    key->setGeometry(geometry);
    key->setColor(clBtnFace);
    key->setColorWhenDown(clGray);
    key->setHotTrackColor(clYellow);
    key->setShadowColor(clBlack);
    key->setLightColor(face.lightColor);
    key->setButtonStyle(bsModern);
    key->setAlignment(taCenter);
    key->setFont(face.font);
    key->setFontColor(face.fontColor);
    key->setCaption(caption);
    return key;
}

// For example, row 1 column 6 lies at x = 8 + 32 * 6 = 200, y = 72, and is 33 pixels square.
QRect squareKey(int row, int column)
{
    return QRect(kKeyLeft + kKeyPitch * column, kRowTop[row], kKeySize, kKeySize);
}

// Wide keys all sit on the bottom row at the left edge and width given.
QRect wideKey(int left, int width)
{
    return QRect(left, kRowTop[2], width, kKeySize);
}

} // namespace

SoftKeyboardPanel::SoftKeyboardPanel(QWidget *parent)
    : QFrame(parent)
    , m_keyStrokes(KeyStrokeSender::create())
{
    setObjectName(QStringLiteral("palKeyboard"));
    setFixedSize(kPanelSize);
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    Colours::setBackground(this, Colours::kNavy);
    Colours::setTextColour(this, Colours::kBlack); // the border

    // Stacked in this order: the strip covers the title while it shows, and
    // the keys' outlines lie over the strip's lower edge.
    makeLabel(this, QStringLiteral("lbKeyboardTitle"), QStringLiteral("软键盘"), Fonts::kai(32), Colours::kWhite, {8, 8});
    buildPinYinStrip();
    buildKeys();
    makeLabel(this, QStringLiteral("lbKeyboardName"), QStringLiteral("软键盘"), Fonts::kai(21), Colours::kWhite, {288, 112});
    // Both calls need btChineseEng, palPinYin and the candidate keys built, so they run last; the
    // panel starts in English mode with its strip hidden.
    showMode();
    DispSelectPinYin();
}

SoftKeyboardPanel::~SoftKeyboardPanel() = default;

// The sender being replaced is destroyed; a null sender makes every key-stroke key silent, because
// DoOneCharEng checks for it.
void SoftKeyboardPanel::setKeyStrokeSender(std::unique_ptr<KeyStrokeSender> sender)
{
    m_keyStrokes = std::move(sender);
}

TLbSpeedButton *SoftKeyboardPanel::key(const QString &name) const
{
    return findChild<TLbSpeedButton *>(name);
}

void SoftKeyboardPanel::buildKeys()
{
    const Face letterFace{clOlive, Fonts::song(21, true)};
    const Face digitFace{clTeal, Fonts::song(21, true)};
    const Face wideFace{clBackground, Fonts::song(16)};

    // The virtual key is carried as a one-byte array, so DoOneCharEng reads it back from byte 0.
    auto strokeKey = [this](const QString &name, const QString &caption, const QRect &at, const Face &face,
                            quint8 virtualKey) {
        TLbSpeedButton *key = makeKey(this, name, caption, at, face);
        connect(key, &TLbSpeedButton::clicked, this, [this, virtualKey] { DoOneCharEng(QByteArray(1, char(virtualKey))); });
    };
    // The face is captured by reference; this only works because the lambda is called only inside
    // buildKeys.
    auto signKey = [this, &letterFace](const QString &name, char sign, int column) {
        const QByteArray text(1, sign);
        TLbSpeedButton *key = makeKey(this, name, QString::fromLatin1(text), squareKey(2, column), letterFace);
        connect(key, &TLbSpeedButton::clicked, this, [this, text] { DoOneCharSign(text); });
    };

    for (int i = 0; i < 26; ++i) {
        const QByteArray letter(1, char('A' + i));
        const QString caption = QString::fromLatin1(letter);
        // A to T fill columns 0 to 19 of the top row, and U to Z fill columns 0 to 5 of the second
        // row.
        const QRect at = i < 20 ? squareKey(0, i) : squareKey(1, i - 20);
        TLbSpeedButton *key = makeKey(this, QStringLiteral("bt") + caption, caption, at, letterFace);
        connect(key, &TLbSpeedButton::clicked, this, [this, letter] { DoOneChar(letter); });
    }
    // "1" to "9", then "0", as on a physical keyboard.
    for (int d = 1; d <= 10; ++d) {
        // d = 10 gives 0, placed at column 15 just after 9, so the digits fill columns 6 to 15.
        const int digit = d % 10;
        const QString caption = QString::number(digit);
        strokeKey(QStringLiteral("bt") + caption, caption, squareKey(1, 5 + d), digitFace,
                  quint8(VirtualKey::Digit0 + digit));
    }
    strokeKey(QStringLiteral("btJia"), QStringLiteral("+"), squareKey(1, 16), letterFace, VirtualKey::Add);
    strokeKey(QStringLiteral("btJian"), QStringLiteral("-"), squareKey(1, 17), letterFace, VirtualKey::OemMinus);
    strokeKey(QStringLiteral("bbtDeng"), QStringLiteral("="), squareKey(1, 18), letterFace, VirtualKey::OemPlus);
    // "%" is committed as text, unlike the stroke keys beside it on the row.
    TLbSpeedButton *percent = makeKey(this, QStringLiteral("btBai"), QStringLiteral("%"), squareKey(1, 19), letterFace);
    connect(percent, &TLbSpeedButton::clicked, this, [this] { DoOneCharSign(QByteArrayLiteral("%")); });

    strokeKey(QStringLiteral("btDel"), QStringLiteral("<- 删除"), wideKey(8, 73), wideFace, VirtualKey::Back);
    strokeKey(QStringLiteral("btBlank"), QStringLiteral("空格"), wideKey(80, 113), wideFace, VirtualKey::Space);
    strokeKey(QStringLiteral("btReturn"), QStringLiteral("回车"), wideKey(192, 89), wideFace, VirtualKey::Return);

    // The caption comes from the picker, so it matches the starting mode.
    btChineseEng = makeKey(this, QStringLiteral("btChineseEng"), m_picker.modeKeyCaption(), wideKey(360, 73), wideFace);
    btChineseEng->setToolTip(QStringLiteral("系统自带拼音输入法"));
    connect(btChineseEng, &TLbSpeedButton::clicked, this, &SoftKeyboardPanel::btChineseEngClick);
    btCloseKey = makeKey(this, QStringLiteral("btCloseKey"), QStringLiteral("关闭软键盘(F1)"), wideKey(432, 121), wideFace);

    // The wide row ends at 432 + 121 = 553, and column 17 starts at 8 + 32 * 17 = 552, so the
    // signs share the outline of the close key.
    signKey(QStringLiteral("btGang"), '/', 17);
    signKey(QStringLiteral("btMao"), ':', 18);
    signKey(QStringLiteral("btDou"), '.', 19);
}

void SoftKeyboardPanel::buildPinYinStrip()
{
    palPinYin = new QFrame(this);
    palPinYin->setObjectName(QStringLiteral("palPinYin"));
    // The strip covers y from 8 to 41, so its lower edge lies under the top row of keys, which
    // starts at 40.
    palPinYin->setGeometry(8, 8, 641, 33);
    Colours::setBackground(palPinYin, Colours::kMoneyGreen);

    makeLabel(palPinYin, QStringLiteral("Label52"), QStringLiteral("输入："), Fonts::song(15), Colours::kBlue, {8, 8});
    lbInput = makeLabel(palPinYin, QStringLiteral("lbInput"), QString(), Fonts::song(15), Colours::kBlue, {48, 8});

    const Face stripFace{clSkyBlue, Fonts::song(15)};
    auto *btDelPY = makeKey(palPinYin, QStringLiteral("btDelPY"), QStringLiteral("删除"), {112, 4, 43, 25}, stripFace);
    connect(btDelPY, &TLbSpeedButton::clicked, this, &SoftKeyboardPanel::btDelPYClick);
    auto *btPYPre = makeKey(palPinYin, QStringLiteral("btPYPre"), QStringLiteral("前页"), {160, 0, 41, 33}, stripFace);
    connect(btPYPre, &TLbSpeedButton::clicked, this, &SoftKeyboardPanel::btPYPreClick);

    const Face candidateFace{clSkyBlue, Fonts::song(16), clBlue};
    for (int j = 0; j < PinYinPicker::kPageSize; ++j) {
        // Slot j lies at x = 200 + 40j and is 41 wide, so slot 9 ends at 601, sharing an outline
        // with the next-page key at 600.
        TLbSpeedButton *candidate = makeKey(palPinYin, QStringLiteral("btHanZi") + QString::number(j), QString(),
                                            {200 + 40 * j, 0, 41, 33}, candidateFace);
        // The caption is read when the key is clicked, so it is whatever DispSelectPinYin set
        // last.
        connect(candidate, &TLbSpeedButton::clicked, this, [this, candidate] { GetOneHanZi(candidate->caption()); });
        btHanZi[size_t(j)] = candidate;
    }

    auto *btPYNext = makeKey(palPinYin, QStringLiteral("btPYNext"), QStringLiteral("后页"), {600, 0, 41, 33}, stripFace);
    connect(btPYNext, &TLbSpeedButton::clicked, this, &SoftKeyboardPanel::btPYNextClick);
}

void SoftKeyboardPanel::DoOneChar(const QByteArray &key)
{
    if (key.isEmpty())
        return;
    if (m_picker.isChinese()) {
        m_picker.addLetter(key);
        DispSelectPinYin();
    } else {
        // In English mode the letter's own byte goes out as the key code, 0x41 for A.
        DoOneCharEng(key);
    }
}

void SoftKeyboardPanel::DoOneCharEng(const QByteArray &key)
{
    if (!key.isEmpty() && m_keyStrokes)
        m_keyStrokes->send(quint8(key.at(0)));
}

void SoftKeyboardPanel::DoOneCharSign(const QByteArray &key)
{
    if (!key.isEmpty())
        SendImeChars(GetFocusWnd(), key);
}

void SoftKeyboardPanel::btChineseEngClick()
{
    m_picker.switchMode();
    showMode();
    // Emitted after showMode, so listeners see the caption and strip already switched.
    emit chineseModeChanged(m_picker.isChinese());
}

void SoftKeyboardPanel::btDelPYClick()
{
    m_picker.deleteLetter();
    DispSelectPinYin();
}

void SoftKeyboardPanel::btPYPreClick()
{
    m_picker.previousPage();
    DispSelectPinYin();
}

void SoftKeyboardPanel::btPYNextClick()
{
    m_picker.nextPage();
    DispSelectPinYin();
}

void SoftKeyboardPanel::DispSelectPinYin()
{
    lbInput->setText(m_picker.typedText());
    // The pinyin label is resized on every change because its text length varies.
    lbInput->adjustSize();
    for (int j = 0; j < PinYinPicker::kPageSize; ++j) {
        TLbSpeedButton *candidate = btHanZi[size_t(j)];
        candidate->setCaption(m_picker.candidateText(j));
        // A blank key stays on the strip; a screen reader says it is blank
        // rather than nothing.
        if (candidate->caption().isEmpty())
            candidate->setAccessibleName(kBlankCandidateName);
    }
}

void SoftKeyboardPanel::GetOneHanZi(const QString &text)
{
    // The caption is encoded back to GB2312 because the picker works in bytes; a blank caption
    // gives empty bytes and nothing is sent.
    const QByteArray chosen = m_picker.takeCandidate(Gbk::encode(text));
    if (chosen.isEmpty())
        return;
    SendImeChars(GetFocusWnd(), chosen);
    // The picker has just reset, so this shows an empty pinyin line and a blank page.
    DispSelectPinYin();
}

void SoftKeyboardPanel::showMode()
{
    btChineseEng->setCaption(m_picker.modeKeyCaption());
    // Hiding the strip uncovers the title label that sits beneath it.
    palPinYin->setVisible(m_picker.isChinese());
}
