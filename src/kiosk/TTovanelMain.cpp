#include "TTovanelMain.h"

#include "FieldEvents.h"
#include "IdleNotice.h"
#include "KeyPreview.h"
#include "KioskLayout.h"
#include "OperatorCheck.h"
#include "PageControl.h"
#include "Pictures.h"
#include "PointerActivity.h"
#include "StartPanel.h"
#include "controls/LineEditAccessible.h"
#include "controls/TLbSpeedButton.h"
#include "data/LibConnection.h"
#include "data/OpacError.h"
#include "data/StationLog.h"
#include "data/unTools.h"
#include "input/ImeLineEdit.h"
#include "input/ImeTags.h"
#include "input/TChinese.h"
#include "input/SoftKeyboardPanel.h"
#include "platform/KeyboardLock.h"
#include "platform/NamedMutex.h"
#include "platform/WindowHints.h"
#include "data/StreamConnection.h"
#include "search/CopiesModel.h"
#include "search/FullRecordModel.h"
#include "search/MediaTypeList.h"
#include "search/QueryBuilder.h"
#include "search/RecordDetailLoader.h"
#include "search/SearchFailure.h"
#include "search/ResultPage.h"
#include "search/SearchResultModel.h"
#include "ui/ActiveWindowKeeper.h"
#include "ui/ButtonFocusStyle.h"
#include "ui/ExitStatus.h"
#include "ui/Fonts.h"
#include "ui/Messages.h"

#include <QAccessibleWidget>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QSqlError>
#include <QTableView>
#include <QTimer>

namespace {

// The kiosk window is the station's one window to a screen reader, which
// follows the focus only inside a window it knows as one.
QAccessibleInterface *kioskWindowFactory(const QString &, QObject *object)
{
    if (auto *window = qobject_cast<TTovanelMain *>(object))
        return new QAccessibleWidget(window, QAccessible::Window);
    return nullptr;
}

} // namespace

TTovanelMain::TTovanelMain(LibConnection *catalogue, PlatformServices platform, StationSettings settings,
                           QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
    , m_catalogue(catalogue)
    , m_platform(platform)
    , m_settings(std::move(settings))
{
    // Every field of the window, the record's too, answers a screen reader
    // through the station's own text interface.
    LineEditAccessible::install();
    static const bool windowRoleInstalled = [] {
        QAccessible::installFactory(kioskWindowFactory);
        return true;
    }();
    Q_UNUSED(windowRoleInstalled);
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
    // A focused button or check box is framed as clearly as a focused field.
    for (QAbstractButton *button : findChildren<QAbstractButton *>()) {
        if (qobject_cast<QPushButton *>(button) || qobject_cast<QCheckBox *>(button))
            button->setStyle(ButtonFocusStyle::instance());
    }
    edTmp->setFocus();

    Timer1 = new QTimer(this);
    Timer1->setInterval(1000);
    Timer2 = new QTimer(this);
    Timer2->setInterval(200);
    connectHandlers();
    Timer1->start();
    Timer2->start();

    new ActiveWindowKeeper(this);

    // An error in the creation steps is reported and the window is still made,
    // with the remaining steps not done.
    runGuarded(this, [this] { FormCreate(); });
    coverScreen();
}

TTovanelMain::~TTovanelMain()
{
    // The result's statement goes before its session does.
    qrMain->close();
}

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
    connect(qrMain, &CatalogueGridModel::readFailed, this,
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
    return !palBegin->isHidden();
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
    applyImeTags();
    showDefaultImeTip();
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
    switch (action) {
    case A::WarnClose:
        Messages::info(this, kDoNotCloseText);
        break;
    case A::TogglePinYin:
        ckbPinYin->click();
        break;
    case A::ToggleSeq:
        ckbSeq->click();
        break;
    case A::ClearAll:
        btClear->click();
        break;
    case A::ChooseIme:
        btChinese->click();
        break;
    case A::FindBegin:
        btFindBegin->click();
        break;
    case A::ShowCriteria:
        pagFind->setCurrentWidget(tabFind);
        break;
    case A::ShowList:
        pagFind->setCurrentWidget(tabList);
        break;
    case A::ShowDetail:
        pagFind->setCurrentWidget(tabDetail);
        break;
    case A::Start:
        lbBeginClick();
        break;
    case A::ExitBoxFromStart:
        lbExitClick();
        break;
    case A::ExitButton:
        btExit->click();
        break;
    case A::ToggleKeyboard:
        // Whether the panel is open, not whether it can be seen now.
        if (palKeyboard->isHidden())
            btSoftKey->click();
        else
            btCloseKey->click();
        break;
    }
}

void TTovanelMain::FormKeyPress(QWidget *control, QKeyEvent *event)
{
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter)
        return;
    if (auto *grid = qobject_cast<QTableView *>(control)) {
        const QAbstractItemModel *model = grid->model();
        if (!model || model->rowCount() == 0)
            return;
        const QModelIndex current = grid->currentIndex();
        const int row = current.isValid() ? current.row() : 0;
        const int column = FunctionKeys::nextGridColumn(current.isValid() ? current.column() : 0, model->columnCount());
        grid->setCurrentIndex(model->index(row, column));
        return;
    }
    // Enter presses a focused button, and the focus stays where its action
    // put it; in an edit, a check box or a combo box it moves on as Tab does.
    if (qobject_cast<QPushButton *>(control) || qobject_cast<PanelTarget *>(control)) {
        static_cast<QAbstractButton *>(control)->click();
        return;
    }
    focusNextChild();
}

void TTovanelMain::FormResize()
{
    KioskLayout::Input in;
    in.client = size();
    in.lbComp = lbComp->size();
    in.lbWww = lbWww->size();
    in.palExit = palExit->size();
    in.palBegin = palBegin->size();
    in.btExit = btExit->size();
    in.grpExit = grpExit->size();
    in.grpFind = grpFind->size();
    in.grpDetail = grpDetail ? grpDetail->size() : QSize();
    const QSize pages(width(), height() - KioskLayout::kBannerHeight);
    in.pageFrame = pages - pagFind->pageSizeFor(pages);

    const KioskLayout::Result r = KioskLayout::compute(in);
    imgBack->setGeometry(r.imgBack);
    lbLine1->move(r.lbLine1);
    lbLine2->move(r.lbLine2);
    lbLine3->move(r.lbLine3);
    lbComp->move(r.lbComp);
    lbWww->move(r.lbWww);
    palExit->move(r.palExit);
    palBegin->move(r.palBegin);
    palFind->setGeometry(r.palFind);
    imgLeft->setGeometry(r.imgLeft);
    pagFind->setGeometry(r.pagFind);
    grpFind->move(r.grpFind);
    btExit->move(r.btExit);
    grpExit->move(r.grpExit);
    dbgList->setGeometry(r.dbgList);
    if (grpDetail)
        grpDetail->move(r.grpDetail);
    palKeyboard->move(r.palKeyboard);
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
    // Only the screens change: the next reader finds the fields, the modes,
    // the results, the page and the keyboard as the last one left them,
    // unless the library has the last search cleared.
    palFind->hide();
    btExit->hide();
    palBegin->show();
    palExit->show();
    Timer1->stop();
    // The field the reader was in is gone with its screen; an open exit box
    // keeps the focus it has.
    QWidget *focused = focusWidget();
    if (!focused || !focused->isVisible())
        edTmp->setFocus();
    if (m_settings.clearSearchOnIdle)
        clearLastSearch();
}

void TTovanelMain::clearLastSearch()
{
    for (int number = 1; number <= 9; ++number)
        editByNumber(number)->clear();
    cbJieZhi->setCurrentIndex(0);
    qrMain->close();
    qrBianMa->close();
    qrTiaoMa->close();
    resultPage->setDescription(QString());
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
    palFind->show();
    palBegin->hide();
    palExit->hide();
    btExit->show();
    if (!Timer1->isActive())
        Timer1->start();
    // A reader before may have left the result or detail page open, where
    // the first field cannot take the focus; a new search starts on the
    // criteria page.
    pagFind->setCurrentWidget(tabFind);
    edBookNo->setFocus();
}

void TTovanelMain::imgBackClick()
{
    lbBeginClick();
}

void TTovanelMain::lbExitClick()
{
    grpExit->move(ExitBoxPlace::fromStartScreen(palExit->geometry(), grpExit->size()));
    grpExit->show();
    grpExit->raise();
    edCode->setFocus();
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
    grpExit->move(ExitBoxPlace::fromSearchScreen(btExit->geometry(), grpExit->size()));
    grpExit->show();
    grpExit->raise();
    edCode->setFocus();
}

void TTovanelMain::btFindBeginClick()
{
    try {
        findBegin();
    } catch (const OpacError &e) {
        // A failed search must not look as if it were still running behind
        // the report.
        endWaitIndication();
        reportSearchFailure(e);
    }
}

void TTovanelMain::reportSearchFailure(const OpacError &error)
{
    qCWarning(lcStation).noquote() << "a search could not be read:" << error.logText();
    Messages::info(this, SearchFailure::forReader(error.cause()));
}

void TTovanelMain::findBegin()
{
    // The grids and the detail go empty at once, whatever happens next.
    qrMain->close();
    qrBianMa->close();
    qrTiaoMa->close();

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
    // Whether anything was asked does not depend on the server.
    const QueryBuilder builder(criteria, m_catalogue ? m_catalogue->dialect() : Dialect());
    if (!builder.hasCriterion()) {
        Messages::info(this, QueryBuilder::kNoCriterionMessage);
        edBookNo->setFocus();
        return;
    }
    StreamConnection &session = resultSession();

    // The query blocks painting until it returns, so the wait label is
    // painted now.
    Timer2->start();
    pBar->show();
    pBar->setValue(10);
    lbWait->show();
    lbWait->repaint();
    qrMain->open(session, builder.statementLines());
    resultPage->setDescription(builder.resultDescription(qrMain->rowCount() > 0));
    endWaitIndication();
    pagFind->setCurrentWidget(tabList);
}

void TTovanelMain::endWaitIndication()
{
    Timer2->stop();
    pBar->hide();
    lbWait->hide();
}

void TTovanelMain::qrMainAfterScroll()
{
    // Nobody sees the record while another page is shown: it is read when
    // its page is, for the row current then. Scrolling the result costs no
    // statement per row passed.
    if (pagFind->currentWidget() != tabDetail) {
        m_detailStale = true;
        return;
    }
    // A held arrow key passes rows faster than their details load. The reload
    // then waits until the repeats already queued are through and loads the
    // row they reached, instead of one row after another behind the key.
    if (resultPage->keyHeld()) {
        if (!m_reloadQueued) {
            m_reloadQueued = true;
            QTimer::singleShot(0, this, [this] {
                m_reloadQueued = false;
                runGuarded(this, [this] { reloadCurrentRow(); });
            });
        }
        return;
    }
    reloadCurrentRow();
}

void TTovanelMain::pagFindChange()
{
    if (pagFind->currentWidget() == tabDetail && m_detailStale)
        reloadCurrentRow();
}

void TTovanelMain::reloadCurrentRow()
{
    // Cleared first: a reload that fails is reported once, not again at
    // every visit of the page.
    m_detailStale = false;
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
        throw OpacError(QStringLiteral("The database connection is not open."), OpacError::Cause::NoConnection);
    return *m_catalogue;
}

RecordDetailLoader &TTovanelMain::detailLoader()
{
    if (!m_detailLoader)
        m_detailLoader = std::make_unique<RecordDetailLoader>(catalogue(), qrBianMa, qrTiaoMa);
    return *m_detailLoader;
}

StreamConnection &TTovanelMain::resultSession()
{
    if (!m_resultSession)
        m_resultSession = std::make_unique<StreamConnection>(catalogue());
    return *m_resultSession;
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
    edBookNo->clear();
    edName->clear();
    edAuthor->clear();
    edPublish->clear();
    edBookId->clear();
    edSubject->clear();
    edSerious->clear();
    cbJieZhi->setCurrentIndex(0);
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
        TChinese dialog(m_settings.defaultImeName, m_platform.inputMethods, this);
        TChinese::runModal(dialog);
        m_settings.defaultImeName = dialog.chosen();
    }
    // The new name reaches the Chinese-text fields even while pinyin codes or
    // the pinyin strip keep them closed; the next SetChineseType corrects that.
    applyImeTags();
    SetOneFocus();
    showDefaultImeTip();
}

void TTovanelMain::applyImeTags()
{
    for (QObject *component : findChildren<QObject *>())
        ApplyImeByTag(component, m_settings.defaultImeName);
}

void TTovanelMain::showDefaultImeTip()
{
    btChinese->setToolTip(QStringLiteral("默认输入法：")
                          + (m_settings.defaultImeName.isEmpty() ? TChinese::kEnglishEntry : m_settings.defaultImeName));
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
    const bool open = chineseFieldsIme(ckbPinYin->isChecked(), !palKeyboard->isHidden(), palKeyboard->isChineseMode())
                      == ChineseFieldsIme::Open;
    for (ImeLineEdit *field : {edName, edAuthor, edPublish, edSubject, edSerious}) {
        if (open)
            field->setIme(ImeLineEdit::Mode::Open, m_settings.defaultImeName);
        else
            field->setIme(ImeLineEdit::Mode::Closed, QString());
    }
}

// ---- Exit box --------------------------------------------------------------

void TTovanelMain::Button2Click()
{
    if (!isKnownOperator()) {
        // Who tried to leave, for the administrator; the password never. The
        // code goes in quotes and escaped, so that it cannot forge a line.
        QString code = unTools::trimBlanks(edCode->text());
        code.replace(QLatin1Char('\\'), QLatin1String("\\\\")).replace(QLatin1Char('"'), QLatin1String("\\\""));
        for (QChar &c : code) {
            if (c.unicode() < 0x20)
                c = QChar(0xfffd);
        }
        qCWarning(lcStation).noquote() << QStringLiteral("exit box: operator code \"%1\" refused (wrong code or password)").arg(code);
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
