#include "ResultPage.h"

#include "GridTextDelegate.h"
#include "PageStyle.h"
#include "QueryBuilder.h"
#include "SearchResultModel.h"
#include "TouchScrollBarStyle.h"
#include "ui/Colours.h"

#include <QCursor>
#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QScrollBar>
#include <QTableView>
#include <QTimer>

#include <utility>

namespace {

// Widths in pixels; 0 means "as wide as the field", in characters below.
struct Width
{
    const char *field;
    int pixels;
    int characters;
};
constexpr Width kWidths[] = {
    {"bm_bookno", 95, 0}, {"bm_name", 167, 0},   {"bm_namefu", 96, 0},   {"bm_author", 102, 0}, {"bm_publish", 95, 0},
    {"bm_pdate", 0, 10},  {"bm_paddress", 0, 8}, {"bm_number", 33, 0},   {"bm_pages", 32, 0},   {"bm_price", 0, 8},
    {"bm_bookid", 99, 0}, {"bm_isbn", 109, 0},   {"bm_serious", 123, 0}, {"bm_user", 0, 8},     {"bm_date", 70, 0},
};

// A column as wide as its field: that many digit widths, and never narrower
// than its heading. The price is one too, eight digit widths ("9,999.99"):
// at 41 pixels a price of a hundred lost its last digits.
int fieldWidth(const QFontMetrics &metrics, int characters, const QString &heading)
{
    return qMax(metrics.horizontalAdvance(QLatin1Char('0')) * characters, metrics.horizontalAdvance(heading)) + 4;
}

} // namespace

ResultPage::ResultPage(SearchResultModel *result, QWidget *parent)
    : QWidget(parent)
    , m_result(result)
    , m_lbWhere(new QLabel(QueryBuilder::kWherePrefix, this))
    , m_dbgList(new QTableView(this))
    , m_lbWait(new QLabel(QStringLiteral("请等待......"), this))
{
    setObjectName(QStringLiteral("tabList"));
    m_lbWhere->setObjectName(QStringLiteral("lbWhere"));
    m_lbWhere->setFont(PageStyle::songFont());
    QPalette palette = m_lbWhere->palette();
    palette.setColor(QPalette::WindowText, Colours::kBlue);
    m_lbWhere->setPalette(palette);

    m_dbgList->setObjectName(QStringLiteral("dbgList"));
    m_dbgList->setAccessibleName(QStringLiteral("查询结果"));
    PageStyle::styleGrid(m_dbgList);
    m_dbgList->setModel(result);
    m_dbgList->setItemDelegate(new GridTextDelegate(m_dbgList));
    const QFontMetrics metrics(m_dbgList->horizontalHeader()->font());
    const auto &columns = result->columns();
    for (int i = 0; i < columns.size(); ++i) {
        for (const Width &w : kWidths) {
            if (columns.at(i).field == QLatin1String(w.field))
                m_dbgList->setColumnWidth(i, w.pixels ? w.pixels : fieldWidth(metrics, w.characters, columns.at(i).heading));
        }
    }

    // The description is one line across the top; the window places the grid
    // below it with the rest of its layout.
    m_lbWhere->setWordWrap(false);
    m_lbWhere->setGeometry(4, 0, width() - 8, 16);
    m_dbgList->setGeometry(4, 16, width() - 8, height() - 20);

    connect(m_dbgList->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex &current) {
        if (current.isValid())
            emit currentRowChanged(current.row());
    });
    m_dbgList->installEventFilter(this);
    QScrollBar *scrollBar = m_dbgList->verticalScrollBar();
    // Wide enough to drag with a finger.
    scrollBar->setStyle(new TouchScrollBarStyle(this));
    connect(scrollBar, &QScrollBar::valueChanged, this, [this, scrollBar](int value) {
        if (!scrollBar->isSliderDown() || value < scrollBar->maximum() || m_result->allRead())
            return;
        m_walkEnd = WalkEnd::Bottom;
        m_result->walkToEnd();
        m_draggedToEnd = true;
    });
    // The rest read makes the thumb small, and the drag then puts it where the
    // pointer holds it, short of the end; let go in the lower part of the bar,
    // the drag meant the end.
    connect(scrollBar, &QScrollBar::sliderReleased, this, [this, scrollBar] {
        if (std::exchange(m_draggedToEnd, false) && scrollBar->mapFromGlobal(QCursor::pos()).y() >= scrollBar->height() / 2)
            m_dbgList->scrollToBottom();
    });
    // Connected after the view's own handler, so the view is reset first.
    connect(result, &QAbstractItemModel::modelReset, this, &ResultPage::selectFirstRow);
    // A new result's first screen goes on the screen before any further
    // batch is read: the grid would otherwise read one as it is shown (its
    // scroll bar still at the end of a walked result, or room for more rows)
    // and the reader would wait for 256 rows instead of a screen.
    connect(result, &QAbstractItemModel::modelReset, this, [this] {
        m_result->holdBatches(true);
        m_firstPaintPending = true;
    });
    m_dbgList->viewport()->installEventFilter(this);

    // The rest of a long result is read while the grid goes on painting; the
    // reader sees it is being read, and Escape stops it.
    m_lbWait->setObjectName(QStringLiteral("lbListWait"));
    m_lbWait->setFont(PageStyle::songFont());
    m_lbWait->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_lbWait->setAutoFillBackground(true);
    QPalette waitPalette = m_lbWait->palette();
    waitPalette.setColor(QPalette::WindowText, Colours::kRed);
    m_lbWait->setPalette(waitPalette);
    m_lbWait->hide();
    connect(result, &CatalogueGridModel::walkStarted, m_lbWait, &QWidget::show);
    connect(result, &CatalogueGridModel::walkEnded, this, &ResultPage::walkEnded);
}

void ResultPage::walkEnded()
{
    m_lbWait->hide();
    switch (std::exchange(m_walkEnd, WalkEnd::None)) {
    case WalkEnd::None:
        break;
    case WalkEnd::LastRow:
        goToLastRow();
        break;
    case WalkEnd::Bottom:
        m_dbgList->scrollToBottom();
        break;
    }
}

void ResultPage::goToLastRow()
{
    // In the column the reader is in: the call number and the title stay in
    // view, where the grid's own move would go to the last column too.
    const int last = m_result->rowCount() - 1;
    if (last < 0)
        return;
    const QModelIndex current = m_dbgList->currentIndex();
    const QModelIndex target = m_result->index(last, current.isValid() ? current.column() : 0);
    m_dbgList->setCurrentIndex(target);
    m_dbgList->scrollTo(target);
}

void ResultPage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_lbWhere->setGeometry(4, 0, width() - 8, 16);
    const int waitWidth = m_lbWait->sizeHint().width() + 8;
    m_lbWait->setGeometry(width() - 4 - waitWidth, 0, waitWidth, 16);
}

bool ResultPage::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_dbgList->viewport() && event->type() == QEvent::Paint && std::exchange(m_firstPaintPending, false)) {
        // Queued behind the paint, so the pixels are out first.
        QTimer::singleShot(0, this, [this] {
            m_result->holdBatches(false);
            const QScrollBar *bar = m_dbgList->verticalScrollBar();
            if (bar->value() == bar->maximum() && m_result->canFetchMore())
                m_result->fetchMore();
        });
    }
    if (watched == m_dbgList && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        m_keyHeld = key->isAutoRepeat();
        if (key->key() == Qt::Key_End && (key->modifiers() & Qt::ControlModifier)) {
            m_walkEnd = WalkEnd::LastRow;
            if (m_result->allRead())
                walkEnded();
            else
                m_result->walkToEnd();
            return true;
        }
        if (key->key() == Qt::Key_Escape && m_result->isWalking()) {
            m_result->stopWalk();
            return true;
        }
    } else if (watched == m_dbgList && event->type() == QEvent::KeyRelease
               && !static_cast<QKeyEvent *>(event)->isAutoRepeat()) {
        m_keyHeld = false;
    }
    return QWidget::eventFilter(watched, event);
}

void ResultPage::setDescription(const QString &description)
{
    m_lbWhere->setText(QueryBuilder::kWherePrefix + description);
    // A screen reader reaches the grid, not the line above it: the grid
    // carries the line along, and it is heard with the number of rows.
    m_dbgList->setAccessibleDescription(description.isEmpty() ? QString() : m_lbWhere->text());
}

void ResultPage::selectFirstRow()
{
    if (m_result->rowCount() > 0)
        m_dbgList->setCurrentIndex(m_result->index(0, 0));
}
