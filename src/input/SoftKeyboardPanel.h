#pragma once

#include "PinYinPicker.h"

#include <QByteArray>
#include <QFrame>

#include <array>
#include <memory>

class KeyStrokeSender;
class QLabel;
class TLbSpeedButton;

// The on-screen keyboard `palKeyboard` with its pinyin strip `palPinYin`.
// Every key is a speed button that never takes the focus, so what a key types
// lands at the caret of the field the reader is in: letters (in English mode),
// digits, "+", "-", "=", space, enter and backspace as key strokes of the
// same physical key; "/", ":", "%", "." and a chosen candidate straight into
// the field. In Chinese mode the letter keys build the typed pinyin instead.
//
// The window owns showing and closing: it connects btCloseKey's clicked(),
// and calls its input-method switch on chineseModeChanged(). Each control
// carries its form name as object name.
class SoftKeyboardPanel : public QFrame
{
    Q_OBJECT

public:
    explicit SoftKeyboardPanel(QWidget *parent = nullptr);
    ~SoftKeyboardPanel() override;

    // The panel sends key strokes through the running platform's layer unless
    // given another one.
    void setKeyStrokeSender(std::unique_ptr<KeyStrokeSender> sender);

    // Chinese mode is on while the pinyin strip is part of the keyboard. Asks
    // the mode, not palPinYin->isVisible(), which reads false while the whole
    // keyboard is hidden.
    bool isChineseMode() const { return m_picker.isChinese(); }
    const PinYinPicker &picker() const { return m_picker; }

    // What a screen reader hears for a candidate key without a character.
    static inline const QString kBlankCandidateName = QStringLiteral("空候选");

    // A key by its form name ("btA", "bbtDeng", "btHanZi3", ...), or none.
    TLbSpeedButton *key(const QString &name) const;

    QFrame *palPinYin = nullptr;
    QLabel *lbInput = nullptr;
    TLbSpeedButton *btChineseEng = nullptr;
    TLbSpeedButton *btCloseKey = nullptr;
    std::array<TLbSpeedButton *, PinYinPicker::kPageSize> btHanZi{};

public Q_SLOTS:
    // A letter key: "A" .. "Z". English mode: the key stroke; Chinese mode: a
    // letter of the typed pinyin.
    void DoOneChar(const QByteArray &key);
    // The key stroke of the virtual key in Key's first byte.
    void DoOneCharEng(const QByteArray &key);
    // Key's text (GB2312) straight into the focused field.
    void DoOneCharSign(const QByteArray &key);

    void btChineseEngClick();
    void btDelPYClick();
    void btPYPreClick();
    void btPYNextClick();
    // Shows the typed pinyin and the page that begins at PinYinStart.
    void DispSelectPinYin();
    // Types a candidate caption into the focused field and starts afresh; a
    // blank caption does nothing.
    void GetOneHanZi(const QString &text);

Q_SIGNALS:
    // After the mode key switched the mode; the window re-applies the fields'
    // input-method mode here.
    void chineseModeChanged(bool chinese);

private:
    void buildKeys();
    void buildPinYinStrip();
    void showMode();

    PinYinPicker m_picker;
    std::unique_ptr<KeyStrokeSender> m_keyStrokes;
};
