#pragma once

#include "search/SearchCriteria.h"

#include <QString>

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class ImeLineEdit;
class QLabel;
class QProgressBar;
class QPushButton;
class QWidget;
class SoftKeyboardPanel;
class TLbSpeedButton;

// The criteria page: the search fields, the search modes, the buttons, the
// wait indication and the help text, all in the group grpFind, plus the
// on-screen keyboard panel that covers the help text while it is open.
struct CriteriaPageUi
{
    QGroupBox *grpFind = nullptr;

    QLabel *lbBookNo = nullptr;
    QLabel *lbName = nullptr;
    QLabel *lbAuthor = nullptr;
    QLabel *lbPublish = nullptr;
    QLabel *lbBookId = nullptr;
    QLabel *lbSubject = nullptr;
    QLabel *lbSerious = nullptr;
    QLabel *lbJieZhi = nullptr;

    ImeLineEdit *edBookNo = nullptr;
    ImeLineEdit *edName = nullptr;
    ImeLineEdit *edAuthor = nullptr;
    ImeLineEdit *edPublish = nullptr;
    ImeLineEdit *edBookId = nullptr;
    ImeLineEdit *edSubject = nullptr;
    ImeLineEdit *edSerious = nullptr;
    QComboBox *cbJieZhi = nullptr;

    QPushButton *btDel1 = nullptr;
    QPushButton *btDel2 = nullptr;
    QPushButton *btDel3 = nullptr;
    QPushButton *btDel4 = nullptr;
    QPushButton *btDel5 = nullptr;
    QPushButton *btDel6 = nullptr;
    QPushButton *btDel7 = nullptr;

    QGroupBox *grbMode = nullptr;
    QCheckBox *ckbPinYin = nullptr;
    QCheckBox *ckbSeq = nullptr;

    QLabel *lbWait = nullptr;
    QProgressBar *pBar = nullptr;
    QPushButton *btClear = nullptr;
    QPushButton *btSoftKey = nullptr;
    QPushButton *btChinese = nullptr;
    QPushButton *btFindBegin = nullptr;

    QFrame *bvRule = nullptr;
    QLabel *lbHelpTitle = nullptr;
    QLabel *lbHelp1 = nullptr;
    QLabel *lbHelp2 = nullptr;
    QLabel *lbHelp3 = nullptr;
    QLabel *lbHelp4 = nullptr;
    QLabel *lbHelp5 = nullptr;

    // The on-screen keyboard with its pinyin strip; its close key is the
    // panel's own.
    SoftKeyboardPanel *palKeyboard = nullptr;
    TLbSpeedButton *btCloseKey = nullptr;

    void setupCriteriaPage(QWidget *tabFind);

    // What the reader asks for: the eight criteria and the two search modes
    // as the page shows them now.
    SearchCriteria readCriteria() const;
    // The seven search fields empty, in their reading order, and the media
    // type back to its first line ("全部"). The modes and the typed pinyin
    // stay as they are.
    void clearCriteria();
};

// The media type box only ever shows one of its lines: every typed printable
// character is refused.
bool mediaTypeBoxRefuses(const QString &typedText);
