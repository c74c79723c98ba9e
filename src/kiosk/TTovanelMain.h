#pragma once

#include "ChineseFieldsIme.h"
#include "CriteriaPage.h"
#include "DetailReloadPolicy.h"
#include "ExitBox.h"
#include "FieldFocus.h"
#include "FieldImeModes.h"
#include "FunctionKeys.h"
#include "IdleCounter.h"
#include "ScreenSwitch.h"
#include "SearchScreen.h"
#include "StartScreen.h"
#include "StationSettings.h"
#include "platform/PlatformServices.h"

#include <QWidget>

#include <functional>
#include <memory>

namespace Messages {
class Recorder;
}
class FieldEvents;
class IdleNotice;
class KeyPreview;
class LibConnection;
class OpacError;
class RecordDetailLoader;
class ResultSearch;
class TChinese;
class QKeyEvent;
class QLineEdit;
class QTimer;

// The kiosk window: the only window a reader sees. It shows the start screen
// or the search screen; its handlers are thin and leave the decisions to
// FunctionKeys, KioskLayout, IdleCounter, ScreenSwitch, ResultSearch,
// DetailReloadPolicy and FieldImeModes. The controls come from the
// screen builders, whose members it inherits, so every control is reached by
// its name as a member of the window; so is the field bookkeeping
// (FieldFocus), whose events FieldEvents passes to the handlers.
class TTovanelMain : public QWidget,
                     public StartScreenUi,
                     public SearchScreenUi,
                     public CriteriaPageUi,
                     public ExitBoxUi,
                     public FieldFocus
{
    Q_OBJECT

public:
    // `catalogue` is the station's open connection, which the window reads
    // through and does not own; null leaves the window without a catalogue,
    // and every step that reads it reports so. `platform` is the system's
    // input methods, key lock and window hints, which outlive the window.
    // `settings` are the station's, as start-up read them. With `messages`
    // the window's boxes are noted there instead of shown.
    TTovanelMain(LibConnection *catalogue, PlatformServices platform, StationSettings settings = {},
                 Messages::Recorder *messages = nullptr, QWidget *parent = nullptr);
    ~TTovanelMain() override;

    bool ExitAllowed = false;
    IdleCounter IdleTicks;
    QTimer *Timer1 = nullptr; // idle counter, every second
    QTimer *Timer2 = nullptr; // wait bar, while a search runs
    // The countdown over the search screen before the idle reset.
    IdleNotice *palIdle = nullptr;

    bool isStartScreen() const;
    // The default input method's display name, empty for English input: the
    // settings' at first, changed by the input-method dialog.
    QString defaultImeName() const { return m_imeModes.defaultName(); }
    // What shows the input-method dialog: none for its own modal loop; a test
    // drives the dialog instead.
    void setImeDialogRunner(std::function<void(TChinese &)> runner) { m_imeDialogRunner = std::move(runner); }

    // Window events.
    void FormCreate();
    void FormShow();
    bool FormKeyDown(int key, Qt::KeyboardModifiers modifiers);
    void FormKeyPress(QWidget *control, QKeyEvent *event);
    void FormResize();
    // Any pointer, wheel or touch event in the program's windows, not only a
    // move over the window's own surface.
    void FormMouseMove();
    bool FormClose();

    void Timer1Timer();
    void Timer2Timer();

    // The start screen.
    void lbBeginClick();
    void imgBackClick();
    void lbExitClick();
    void lbBeginMouseEnter();
    void lbBeginMouseLeave();
    void lbBeginMouseDown();
    void lbBeginMouseUp();
    void lbExitMouseEnter();
    void lbExitMouseLeave();
    void lbExitMouseDown();
    void lbExitMouseUp();

    // The search screen.
    void btExitClick();
    void btFindBeginClick();
    void btSoftKeyClick();
    void btCloseKeyClick();
    void btClearClick();
    void btChineseClick();
    void ckbPinYinClick();
    void ckbSeqClick();
    void btDel1Click();
    void btDel2Click();
    void btDel3Click();
    void btDel4Click();
    void btDel5Click();
    void btDel6Click();
    void btDel7Click();
    bool cbJieZhiKeyPress(QKeyEvent *event);
    void qrMainAfterScroll();
    void pagFindChange();

    // The field focus and the input-method mode of the Chinese-text fields.
    void edBookNoExit();
    void edNameExit();
    void edAuthorExit();
    void edPublishExit();
    void edBookIdExit();
    void edSubjectExit();
    void edSeriousExit();
    void edCodeExit();
    void edPassExit();
    void SetChineseType();

    // The exit box.
    void Button2Click();
    void btUserExitClick();

    // The desktop-wide lock on the keys that switch or close programs: taken
    // while the window is created, lifted only by the authenticated close.
    void CloseFastKey();
    void OpenFastKey();

    static inline const QString kDoNotCloseText = QStringLiteral("别试图关闭此界面，否则，一切后果自负！");
    static inline const QString kWrongOperatorText = QStringLiteral("您的用户代码或密码有误，请重试！");

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    bool isKnownOperator() const;
    void connectHandlers();
    void coverScreen();
    void perform(FunctionKeys::Action action);
    void idleReset();
    void clearLastSearch();
    void showIdleWarning();
    void fillMediaTypes();
    // A database error while a search is read: a sentence for the reader,
    // the driver's text for the log.
    void reportSearchFailure(const OpacError &error);
    // The one connection; throws when there is none.
    LibConnection &catalogue() const;
    RecordDetailLoader &detailLoader();
    void reloadCurrentRow();

    LibConnection *const m_catalogue;
    const PlatformServices m_platform;
    StationSettings m_settings;
    std::function<void(TChinese &)> m_imeDialogRunner;
    KeyPreview *m_keyPreview = nullptr;
    bool m_shown = false;
    ScreenSwitch m_screens;
    FieldImeModes m_imeModes;
    std::unique_ptr<ResultSearch> m_search;
    std::unique_ptr<RecordDetailLoader> m_detailLoader;
    DetailReloadPolicy m_detailReload;
    // Owned here rather than as a child, so it is gone before the fields are:
    // a field losing the focus as it is deleted calls no handler of a window
    // that is half destroyed.
    std::unique_ptr<FieldEvents> m_fieldEvents;
};
