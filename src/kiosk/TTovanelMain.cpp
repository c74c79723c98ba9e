#include "TTovanelMain.h"

#include "EnterKey.h"
#include "FieldEvents.h"
#include "IdleNotice.h"
#include "KeyPreview.h"
#include "OperatorCheck.h"
#include "PageControl.h"
#include "Pictures.h"
#include "PointerActivity.h"
#include "ResultSearch.h"
#include "ScreenLayout.h"
#include "StartPanel.h"
#include "controls/AccessibleRole.h"
#include "controls/LineEditAccessible.h"
#include "controls/TLbSpeedButton.h"
#include "data/LibConnection.h"
#include "data/OpacError.h"
#include "data/StationLog.h"
#include "data/unTools.h"
#include "input/ImeLineEdit.h"
#include "input/SoftKeyboardPanel.h"
#include "input/TChinese.h"
#include "platform/KeyboardLock.h"
#include "platform/NamedMutex.h"
#include "platform/WindowHints.h"
#include "search/FullRecordModel.h"
#include "search/MediaTypeList.h"
#include "search/QueryBuilder.h"
#include "search/RecordDetailLoader.h"
#include "search/ResultPage.h"
#include "search/SearchFailure.h"
#include "search/SearchResultModel.h"
#include "ui/ActiveWindowKeeper.h"
#include "ui/ButtonFocusStyle.h"
#include "ui/ExitStatus.h"
#include "ui/Fonts.h"
#include "ui/Messages.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QTimer>

#include <map>

TTovanelMain::TTovanelMain(LibConnection *catalogue, PlatformServices platform, StationSettings settings,
                           Messages::Recorder *messages, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
    , m_catalogue(catalogue)
    , m_platform(platform)
    , m_settings(std::move(settings))
{
    if (messages)
        messages->watch(this);
    // Every field of the window, the record's too, answers a screen reader
    // through the station's own text interface.
    LineEditAccessible::install();
    // The station's one window to a screen reader, which follows the focus
    // only inside a window it knows as one.
    AccessibleRole::install<TTovanelMain, QAccessible::Window>();
    setObjectName(QStringLiteral("TovanelMain"));
    setWindowTitle(unTools::kAppTitle);
    setFont(Fonts::song(12));
    resize(705, 529);
    setMouseTracking(true);
    Pictures::load();

    // Made in this order so that each screen lies above the one before it,
    // and the exit button and exit box above everything.
    setupStartScreen(this);
    setupSearchScreen(this);
    setupCriteriaPage(tabFind);
    setupExitButton(this);
    setupExitBox(this);
    for (ImeLineEdit *field : findChildren<ImeLineEdit *>())
        field->setInputMethods(&m_platform.inputMethods);
    palIdle = new IdleNotice(this);
    IdleTicks.onChange([this] { showIdleWarning(); });
    m_imeModes = FieldImeModes(this, {edName, edAuthor, edPublish, edSubject, edSerious}, m_settings.defaultImeName);
    m_search = std::make_unique<ResultSearch>(m_catalogue, qrMain, qrBianMa, qrTiaoMa, resultPage);
    // A focused button or check box is framed as clearly as a focused field.
    auto *focusStyle = new ButtonFocusStyle(this);
    for (QAbstractButton *button : findChildren<QAbstractButton *>()) {
        if (qobject_cast<QPushButton *>(button) || qobject_cast<QCheckBox *>(button))
            button->setStyle(focusStyle);
    }
    edTmp->setFocus();

    Timer1 = new QTimer(this);
    Timer1->setInterval(1000);
    Timer2 = new QTimer(this);
    Timer2->setInterval(200);
    m_screens = ScreenSwitch({palBegin, palExit, palFind, btExit, Timer1, pagFind, tabFind, edBookNo, edTmp});
    connectHandlers();
    Timer1->start();
    Timer2->start();

    new ActiveWindowKeeper(this);

    // An error in the creation steps is reported and the window is still made,
    // with the remaining steps not done.
    runGuarded(this, [this] { FormCreate(); });
    coverScreen();
}

TTovanelMain::~TTovanelMain() = default;

void TTovanelMain::connectHandlers()
{
    // Every action runs guarded: an error it raises is reported and the
    // station goes on.
    auto on = [this](auto *sender, auto signal, void (TTovanelMain::*handler)()) {
        connect(sender, signal, this, [this, handler] { runGuarded(this, [&] { (this->*handler)(); }); });
    };
    on(Timer1, &QTimer::timeout, &TTovanelMain::Timer1Timer);
    on(Timer2, &QTimer::timeout, &TTovanelMain::Timer2Timer);
    on(palIdle, &IdleNotice::touched, &TTovanelMain::FormMouseMove);

    on(imgBack, &ClickablePicture::clicked, &TTovanelMain::imgBackClick);
    on(lbBegin, &PanelTarget::clicked, &TTovanelMain::lbBeginClick);
    on(lbBegin, &PanelTarget::mouseEntered, &TTovanelMain::lbBeginMouseEnter);
    on(lbBegin, &PanelTarget::mouseLeft, &TTovanelMain::lbBeginMouseLeave);
    on(lbBegin, &PanelTarget::mouseDown, &TTovanelMain::lbBeginMouseDown);
    on(lbBegin, &PanelTarget::mouseUp, &TTovanelMain::lbBeginMouseUp);
    on(lbExit, &PanelTarget::clicked, &TTovanelMain::lbExitClick);
    on(lbExit, &PanelTarget::mouseEntered, &TTovanelMain::lbExitMouseEnter);
    on(lbExit, &PanelTarget::mouseLeft, &TTovanelMain::lbExitMouseLeave);
    on(lbExit, &PanelTarget::mouseDown, &TTovanelMain::lbExitMouseDown);
    on(lbExit, &PanelTarget::mouseUp, &TTovanelMain::lbExitMouseUp);

    on(btExit, &QPushButton::clicked, &TTovanelMain::btExitClick);
    on(btFindBegin, &QPushButton::clicked, &TTovanelMain::btFindBeginClick);
    on(resultPage, &ResultPage::currentRowChanged, &TTovanelMain::qrMainAfterScroll);
    on(pagFind, &QTabWidget::currentChanged, &TTovanelMain::pagFindChange);
    // A later batch that fails arrives while the grid scrolls; the report waits
    // until the scroll is done. The rows read so far stay.
    connect(
        qrMain, &CatalogueGridModel::readFailed, this,
        [this](const QString &message) { reportSearchFailure(OpacError(message)); }, Qt::QueuedConnection);
    on(btSoftKey, &QPushButton::clicked, &TTovanelMain::btSoftKeyClick);
    on(btCloseKey, &TLbSpeedButton::clicked, &TTovanelMain::btCloseKeyClick);
    on(palKeyboard, &SoftKeyboardPanel::chineseModeChanged, &TTovanelMain::SetChineseType);
    on(btClear, &QPushButton::clicked, &TTovanelMain::btClearClick);
    on(btDel1, &QPushButton::clicked, &TTovanelMain::btDel1Click);
    on(btDel2, &QPushButton::clicked, &TTovanelMain::btDel2Click);
    on(btDel3, &QPushButton::clicked, &TTovanelMain::btDel3Click);
    on(btDel4, &QPushButton::clicked, &TTovanelMain::btDel4Click);
    on(btDel5, &QPushButton::clicked, &TTovanelMain::btDel5Click);
    on(btDel6, &QPushButton::clicked, &TTovanelMain::btDel6Click);
    on(btDel7, &QPushButton::clicked, &TTovanelMain::btDel7Click);
    on(btChinese, &QPushButton::clicked, &TTovanelMain::btChineseClick);
    on(ckbPinYin, &QCheckBox::clicked, &TTovanelMain::ckbPinYinClick);
    on(ckbSeq, &QCheckBox::clicked, &TTovanelMain::ckbSeqClick);
    on(Button2, &QPushButton::clicked, &TTovanelMain::Button2Click);
    on(btUserExit, &QPushButton::clicked, &TTovanelMain::btUserExitClick);

    setFields({edBookNo, edName, edAuthor, edPublish, edBookId, edSubject, edSerious, edCode, edPass});
    m_fieldEvents = std::make_unique<FieldEvents>();
    FieldEvents *fieldEvents = m_fieldEvents.get();
    fieldEvents->watchKeys(cbJieZhi, [this](QKeyEvent *event) { return cbJieZhiKeyPress(event); });
    fieldEvents->watchField(edBookNo, [this] { edBookNoExit(); });
    fieldEvents->watchField(edName, [this] { edNameExit(); });
    fieldEvents->watchField(edAuthor, [this] { edAuthorExit(); });
    fieldEvents->watchField(edPublish, [this] { edPublishExit(); });
    fieldEvents->watchField(edBookId, [this] { edBookIdExit(); });
    fieldEvents->watchField(edSubject, [this] { edSubjectExit(); });
    fieldEvents->watchField(edSerious, [this] { edSeriousExit(); });
    fieldEvents->watchField(edCode, [this] { edCodeExit(); });
    fieldEvents->watchField(edPass, [this] { edPassExit(); });
    m_keyPreview = new KeyPreview(this, [this](QWidget *control, QKeyEvent *event) {
        bool discard = false;
        runGuarded(this, [&] {
            discard = FormKeyDown(event->key(), event->modifiers());
            if (!discard)
                FormKeyPress(control, event);
        });
        return discard;
    });
    new PointerActivity(this, [this] { FormMouseMove(); });
}

void TTovanelMain::coverScreen()
{
    // Without a window manager a full-screen request alone changes nothing,
    // so the window takes the screen's geometry itself.
    QScreen *shown = screen();
    if (!shown)
        return;
    setGeometry(shown->geometry());
    setWindowState(Qt::WindowFullScreen);
    connect(shown, &QScreen::geometryChanged, this, [this](const QRect &geometry) { setGeometry(geometry); });
}

bool TTovanelMain::isStartScreen() const
{
    return m_screens.isStart();
}

// ---- Window events ---------------------------------------------------------

void TTovanelMain::FormCreate()
{
    // The single-instance name and the key lock come before every step that
    // reads a stored value: a value that fails to load ends the creation
    // there, and must not leave the desktop's switching keys open.
    NamedMutex::create(NamedMutex::kStationMutexName);
    CloseFastKey();
    LastEditNo = 0;
    palKeyboard->lbInput->clear();
    qrBianMa->setDateFormat(m_settings.dateFormat);
    // An unreadable default input method ends the creation here, as it did
    // when the window read it itself.
    if (m_settings.unreadable)
        throw *m_settings.unreadable;
    m_imeModes.applyTags();
    btChinese->setToolTip(m_imeModes.tip());
    winId(); // the hint goes with the native window
    m_platform.windowHints.keepOutOfTaskbar(windowHandle());
    ExitAllowed = false;
    IdleTicks.reset();
    fillMediaTypes();
    imgBack->setGeometry(0, 0, width(), height());
}

void TTovanelMain::FormShow()
{
    // The keyboard is open the first time a reader reaches the search screen.
    btSoftKey->click();
}

bool TTovanelMain::FormKeyDown(int key, Qt::KeyboardModifiers modifiers)
{
    IdleTicks.reset();
    const auto screen = isStartScreen() ? FunctionKeys::Screen::Start : FunctionKeys::Screen::Search;
    const FunctionKeys::Plan plan = FunctionKeys::plan(key, modifiers, screen);
    for (FunctionKeys::Action action : plan.actions)
        perform(action);
    return plan.discard;
}

void TTovanelMain::perform(FunctionKeys::Action action)
{
    using A = FunctionKeys::Action;
    // Most keys press a control of the search screen, as a touch on it does.
    const std::map<A, QAbstractButton *> presses{{A::TogglePinYin, ckbPinYin}, {A::ToggleSeq, ckbSeq},
                                                 {A::ClearAll, btClear},       {A::ChooseIme, btChinese},
                                                 {A::FindBegin, btFindBegin},  {A::ExitButton, btExit}};
    const std::map<A, QWidget *> pages{{A::ShowCriteria, tabFind}, {A::ShowList, tabList}, {A::ShowDetail, tabDetail}};
    if (const auto button = presses.find(action); button != presses.end())
        button->second->click();
    else if (const auto page = pages.find(action); page != pages.end())
        pagFind->setCurrentWidget(page->second);
    else if (action == A::WarnClose)
        Messages::info(this, kDoNotCloseText);
    else if (action == A::Start)
        lbBeginClick();
    else if (action == A::ExitBoxFromStart)
        lbExitClick();
    // Whether the keyboard is open, not whether it can be seen now.
    else if (action == A::ToggleKeyboard && palKeyboard->isHidden())
        btSoftKey->click();
    else if (action == A::ToggleKeyboard)
        btCloseKey->click();
}

void TTovanelMain::FormKeyPress(QWidget *control, QKeyEvent *event)
{
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter)
        return;
    if (!EnterKey::act(control))
        focusNextChild();
}

void TTovanelMain::FormResize()
{
    ScreenLayout::apply(size(), *this, *this, *this, *this);
}

void TTovanelMain::FormMouseMove()
{
    IdleTicks.reset();
}

bool TTovanelMain::FormClose()
{
    if (ExitAllowed) {
        OpenFastKey();
        QCoreApplication::exit(ExitStatus::OperatorExit);
        return true;
    }
    Messages::info(this, kDoNotCloseText);
    return false;
}

void TTovanelMain::Timer1Timer()
{
    if (IdleTicks.tick())
        idleReset();
}

void TTovanelMain::idleReset()
{
    m_screens.showStart();
    // The library may have the last search cleared for the next reader.
    if (m_settings.clearSearchOnIdle)
        clearLastSearch();
}

void TTovanelMain::clearLastSearch()
{
    clearCriteria();
    edCode->clear();
    edPass->clear();
    m_search->clear();
}

void TTovanelMain::showIdleWarning()
{
    // Every change of the count passes here, whoever reset it, so any input
    // that keeps the reader also takes the notice away.
    if (IdleTicks.isWarning() && !isStartScreen())
        palIdle->showSeconds(IdleTicks.ticksLeft());
    else
        palIdle->hide();
}

void TTovanelMain::Timer2Timer()
{
    pBar->setValue(nextProgressPosition(pBar->value()));
}

// ---- Start screen ----------------------------------------------------------

void TTovanelMain::lbBeginClick()
{
    m_screens.showSearch();
}

void TTovanelMain::imgBackClick()
{
    lbBeginClick();
}

void TTovanelMain::lbExitClick()
{
    openExitBox(ExitBoxPlace::fromStartScreen(palExit->geometry(), grpExit->size()));
}

void TTovanelMain::lbBeginMouseEnter()
{
    palBegin->setHot(true);
}

void TTovanelMain::lbBeginMouseLeave()
{
    palBegin->setHot(false);
}

void TTovanelMain::lbBeginMouseDown()
{
    palBegin->setLowered(true);
}

void TTovanelMain::lbBeginMouseUp()
{
    palBegin->setLowered(false);
}

void TTovanelMain::lbExitMouseEnter()
{
    palExit->setHot(true);
}

void TTovanelMain::lbExitMouseLeave()
{
    palExit->setHot(false);
}

void TTovanelMain::lbExitMouseDown()
{
    palExit->setLowered(true);
}

void TTovanelMain::lbExitMouseUp()
{
    palExit->setLowered(false);
}

// ---- Search screen ---------------------------------------------------------

void TTovanelMain::btExitClick()
{
    openExitBox(ExitBoxPlace::fromSearchScreen(btExit->geometry(), grpExit->size()));
}

void TTovanelMain::btFindBeginClick()
{
    try {
        if (m_search->run(readCriteria(), {Timer2, pBar, lbWait}) == ResultSearch::Outcome::NoCriterion) {
            Messages::info(this, QueryBuilder::kNoCriterionMessage);
            edBookNo->setFocus();
            return;
        }
        pagFind->setCurrentWidget(tabList);
    } catch (const OpacError &e) {
        reportSearchFailure(e);
    }
}

void TTovanelMain::reportSearchFailure(const OpacError &error)
{
    qCWarning(lcStation).noquote() << "a search could not be read:" << error.logText();
    Messages::info(this, SearchFailure::forReader(error.cause()));
}

void TTovanelMain::qrMainAfterScroll()
{
    switch (m_detailReload.rowChanged(pagFind->currentWidget() == tabDetail, resultPage->keyHeld())) {
    case DetailReloadPolicy::Step::None:
        break;
    case DetailReloadPolicy::Step::ReloadNow:
        reloadCurrentRow();
        break;
    case DetailReloadPolicy::Step::ReloadLater:
        QTimer::singleShot(0, this, [this] {
            m_detailReload.laterReloadDue();
            runGuarded(this, [this] { reloadCurrentRow(); });
        });
        break;
    }
}

void TTovanelMain::pagFindChange()
{
    if (m_detailReload.pageChanged(pagFind->currentWidget() == tabDetail))
        reloadCurrentRow();
}

void TTovanelMain::reloadCurrentRow()
{
    const QModelIndex current = dbgList->currentIndex();
    if (!current.isValid())
        return;
    try {
        detailLoader().reloadForRow(*qrMain, current.row());
    } catch (const OpacError &e) {
        reportSearchFailure(e);
    }
}

void TTovanelMain::fillMediaTypes()
{
    cbJieZhi->clear();
    MediaTypeList::read(catalogue(), [this](const QString &line) { cbJieZhi->addItem(line); });
    cbJieZhi->setCurrentIndex(0);
}

LibConnection &TTovanelMain::catalogue() const
{
    if (!m_catalogue)
        throw OpacError::connectionNotOpen();
    return *m_catalogue;
}

RecordDetailLoader &TTovanelMain::detailLoader()
{
    if (!m_detailLoader)
        m_detailLoader = std::make_unique<RecordDetailLoader>(catalogue(), qrBianMa, qrTiaoMa);
    return *m_detailLoader;
}

void TTovanelMain::btSoftKeyClick()
{
    // While the keyboard is open its own close key stands in for this one.
    palKeyboard->show();
    btSoftKey->setEnabled(false);
    SetChineseType();
    // Pressing the button took the caret out of the field the reader was in.
    SetOneFocus();
}

void TTovanelMain::btCloseKeyClick()
{
    palKeyboard->hide();
    btSoftKey->setEnabled(true);
    SetChineseType();
    // The keyboard always reopens in English mode. The mode is asked of the
    // panel: its strip reads as invisible once the panel is hidden.
    if (palKeyboard->isChineseMode())
        palKeyboard->btChineseEngClick();
}

void TTovanelMain::btClearClick()
{
    clearCriteria();
    // Back to the field the reader was in; with none yet, the first field.
    noteFocusedField();
    if (LastEditNo == 0 && canTakeFocus(edBookNo))
        edBookNo->setFocus();
    SetOneFocus();
}

// The "清空" buttons keep the focus: the reader touches the field to type next.
void TTovanelMain::btDel1Click()
{
    edBookNo->clear();
}

void TTovanelMain::btDel2Click()
{
    edName->clear();
}

void TTovanelMain::btDel3Click()
{
    edAuthor->clear();
}

void TTovanelMain::btDel4Click()
{
    edPublish->clear();
}

void TTovanelMain::btDel5Click()
{
    edBookId->clear();
}

void TTovanelMain::btDel6Click()
{
    edSubject->clear();
}

void TTovanelMain::btDel7Click()
{
    edSerious->clear();
}

void TTovanelMain::btChineseClick()
{
    {
        TChinese dialog(m_imeModes.defaultName(), m_platform.inputMethods, this);
        TChinese::runModal(dialog, m_imeDialogRunner);
        m_imeModes.setDefaultName(dialog.chosen());
    }
    SetOneFocus();
    btChinese->setToolTip(m_imeModes.tip());
}

void TTovanelMain::ckbPinYinClick()
{
    SetChineseType();
    SetOneFocus();
}

void TTovanelMain::ckbSeqClick()
{
    // The mode itself is read when a search starts; the reader goes on typing.
    SetOneFocus();
}

bool TTovanelMain::cbJieZhiKeyPress(QKeyEvent *event)
{
    return mediaTypeBoxRefuses(event->text());
}

// ---- Field focus -----------------------------------------------------------

void TTovanelMain::edBookNoExit()
{
    LastEditNo = 1;
}

void TTovanelMain::edNameExit()
{
    LastEditNo = 2;
}

void TTovanelMain::edAuthorExit()
{
    LastEditNo = 3;
}

void TTovanelMain::edPublishExit()
{
    LastEditNo = 4;
}

void TTovanelMain::edBookIdExit()
{
    LastEditNo = 5;
}

void TTovanelMain::edSubjectExit()
{
    LastEditNo = 6;
}

void TTovanelMain::edSeriousExit()
{
    LastEditNo = 7;
}

void TTovanelMain::edCodeExit()
{
    LastEditNo = 8;
}

void TTovanelMain::edPassExit()
{
    LastEditNo = 9;
}

void TTovanelMain::SetChineseType()
{
    // The panel's strip is part of the keyboard while Chinese mode is on,
    // whether or not the keyboard is showing.
    m_imeModes.setChineseType(
        chineseFieldsIme(ckbPinYin->isChecked(), !palKeyboard->isHidden(), palKeyboard->isChineseMode()));
}

// ---- Exit box --------------------------------------------------------------

void TTovanelMain::Button2Click()
{
    if (!isKnownOperator()) {
        // Who tried to leave, for the administrator; the password never.
        qCWarning(lcStation).noquote() << QStringLiteral("exit box: operator code %1 refused (wrong code or password)")
                                              .arg(OperatorCheck::codeForLog(edCode->text()));
        Messages::info(this, kWrongOperatorText);
        edCode->setFocus();
        return;
    }
    ExitAllowed = true;
    qCInfo(lcStation).noquote() << "operator" << unTools::trimBlanks(edCode->text()) << "left through the exit box";
    close();
}

bool TTovanelMain::isKnownOperator() const
{
    // An error asking the table is reported as it is, and the operator tries again.
    return OperatorCheck::isOperator(m_catalogue, edCode->text(), edPass->text());
}

void TTovanelMain::btUserExitClick()
{
    grpExit->hide();
}

void TTovanelMain::CloseFastKey()
{
    m_platform.keyLock.engage();
}

void TTovanelMain::OpenFastKey()
{
    m_platform.keyLock.release();
}

// ---- Qt events -------------------------------------------------------------

void TTovanelMain::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!m_shown) {
        m_shown = true;
        runGuarded(this, [this] { FormShow(); });
    }
}

void TTovanelMain::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    runGuarded(this, [this] { FormResize(); });
}

void TTovanelMain::closeEvent(QCloseEvent *event)
{
    bool allowed = false;
    runGuarded(this, [&] { allowed = FormClose(); });
    if (allowed)
        event->accept();
    else
        event->ignore();
}
