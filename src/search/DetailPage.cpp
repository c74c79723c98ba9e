#include "DetailPage.h"

#include "CopiesModel.h"
#include "CopyStatus.h"
#include "CopyStatusColours.h"
#include "FullRecordModel.h"
#include "PageStyle.h"
#include "RecordFieldStyle.h"
#include "ShelfMarkCode.h"
#include "ui/Colours.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

namespace {

struct Item
{
    const char16_t *caption;
    const char *column;
    // In a row of two, the field whose values run long: it takes the room
    // of three columns, and its partner, a short value, one.
    bool wide = false;
};

// The record's rows, left to right; a row holds one to three fields.
const QList<QList<Item>> kRows = {
    {{u"索书号", "bm_bookno"}, {u"附加分类号", "bm_allclass"}},
    {{u"正题名", "bm_name", true}, {u"册数", "bm_number"}},
    {{u"副题名", "bm_namefu", true}, {u"装订", "zd_zhd"}},
    {{u"并列题名", "bm_namesec", true}, {u"页数", "bm_pages"}},
    {{u"第一责任", "bm_author", true}, {u"图表", "bm_chart"}},
    {{u"其他责任", "bm_authorsec", true}, {u"价格", "bm_price"}},
    {{u"出版地", "bm_paddress"}, {u"出版者", "bm_publish", true}},
    {{u"出版日期", "bm_pdate"}, {u"版次版式", "bm_bcbs"}, {u"语种", "bm_country"}},
    {{u"规格开本", "bm_kaiben"}, {u"附件", "bm_appendix"}, {u"介质", "jz_type"}},
    {{u"编目日期", "bm_date"}, {u"编目人", "bm_user"}, {u"对象", "dz_dzlx"}},
    {{u"主题词", "bm_subject"}},
    {{u"丛编题名", "bm_serious"}},
    {{u"丛编责任", "bm_sauthor"}, {u"标准书号", "bm_bookid", true}},
    {{u"附注项", "bm_additional"}, {u"(ISBN)", "bm_isbn", true}},
    {{u"内容简介", "bm_summaary"}},
    {{u"相关连接", "bm_link"}},
};

// Where an item of a row goes in the grid of label and field columns
// (0 and 1, 2 and 3, 4 and 5): its label's column and its field's span.
struct Place
{
    int labelColumn;
    int fieldSpan;
};

Place placeOf(const QList<Item> &items, int i)
{
    // A single field spans the rest of its row.
    if (items.size() == 1)
        return {0, 5};
    if (items.size() == 2 && items.at(0).wide)
        return i == 0 ? Place{0, 3} : Place{4, 1};
    if (items.size() == 2 && items.at(1).wide)
        return i == 0 ? Place{0, 1} : Place{2, 3};
    return {i * 2, 1};
}

// The cataloguer's field is selected and kept, but not shown: its caption
// stands alone.
const QLatin1String kHiddenColumn("bm_user");
const QLatin1String kSummaryColumn("bm_summaary");

QLabel *caption(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Colours::kNavy);
    label->setPalette(palette);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

void styleField(QWidget *field)
{
    QPalette palette = field->palette();
    palette.setColor(QPalette::Base, Colours::kLightFace);
    palette.setColor(QPalette::Text, Colours::kPurple);
    field->setPalette(palette);
}

} // namespace

DetailPage::DetailPage(FullRecordModel *record, CopiesModel *copies, QWidget *parent)
    : QWidget(parent)
    , m_record(record)
    , m_grpDetail(new QGroupBox(this))
    , m_grpTiaoMa(new QGroupBox(QStringLiteral("     每册书信息"), this))
    , m_dbgTiaoMa(new QTableView(m_grpTiaoMa))
    , m_summary(new QPlainTextEdit(m_grpDetail))
{
    setObjectName(QStringLiteral("tabDetail"));
    setFont(PageStyle::songFont());

    m_grpDetail->setObjectName(QStringLiteral("grpDetail"));
    m_grpDetail->setAccessibleName(QStringLiteral("图书明细"));
    auto *grid = new QGridLayout(m_grpDetail);
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(2);
    // At 800 x 600 every pixel across goes to the fields.
    const QMargins frame = grid->contentsMargins();
    grid->setContentsMargins(4, frame.top(), 4, frame.bottom());
    auto *fieldStyle = new RecordFieldStyle(this);
    for (int row = 0; row < kRows.size(); ++row) {
        const QList<Item> &items = kRows.at(row);
        for (int i = 0; i < items.size(); ++i) {
            const QString text = QString::fromUtf16(items.at(i).caption);
            const QString column = QString::fromLatin1(items.at(i).column);
            QLabel *label = caption(text, m_grpDetail);
            QWidget *field = nullptr;
            if (column == kSummaryColumn) {
                m_summary->setObjectName(column);
                m_summary->setReadOnly(true);
                m_summary->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
                m_summary->setFixedHeight(60);
                m_summary->setStyle(fieldStyle);
                field = m_summary;
            } else {
                auto *edit = new QLineEdit(m_grpDetail);
                edit->setObjectName(column);
                edit->setReadOnly(true);
                edit->setStyle(fieldStyle);
                m_fields.insert(column, edit);
                field = edit;
            }
            styleField(field);
            field->setAccessibleName(text);
            label->setBuddy(field);
            const Place place = placeOf(items, i);
            grid->addWidget(label, row, place.labelColumn);
            grid->addWidget(field, row, place.labelColumn + 1, 1, place.fieldSpan);
            if (column == kHiddenColumn)
                field->hide();
        }
    }
    grid->setColumnStretch(1, 4);
    grid->setColumnStretch(3, 2);
    grid->setColumnStretch(5, 1);
    // The last column holds short values only (counts, a price, a language
    // code), but all of each: a price of a hundred or a four-digit page count
    // with the field's frame and margins.
    grid->setColumnMinimumWidth(5, QFontMetrics(PageStyle::songFont()).horizontalAdvance(QStringLiteral("9999.9")) + 12);

    m_grpTiaoMa->setObjectName(QStringLiteral("grpTiaoMa"));
    m_grpTiaoMa->setAccessibleName(QStringLiteral("每册书信息"));
    m_dbgTiaoMa->setObjectName(QStringLiteral("dbgTiaoMa"));
    m_dbgTiaoMa->setAccessibleName(QStringLiteral("每册书信息"));
    PageStyle::styleGrid(m_dbgTiaoMa);
    m_dbgTiaoMa->setModel(copies);
    m_dbgTiaoMa->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    // The shelf location is what a reader walks to the shelf with: every
    // column is as wide as its longest text, heading included, and the group
    // as wide as the grid then is, so nothing is cut and nothing scrolls
    // sideways. The vertical bar is always there, so a long list of copies
    // does not take its width from the columns.
    // A column widens for a longer text and does not narrow again, so the
    // record beside the grid does not shift from one record to the next.
    // The grid's width is set by widenCopyColumns alone, not taken from its
    // contents: a size that follows the rows (their count, the numbers'
    // column) asks the whole page to be laid out and painted again on every
    // row change.
    m_dbgTiaoMa->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_dbgTiaoMa->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The row numbers' column is as wide for 1 copy as for 99: it took its
    // width from the number of copies, and each record with another count
    // moved the grid, and with it every field of the record beside it.
    QHeaderView *numbers = m_dbgTiaoMa->verticalHeader();
    numbers->setMinimumWidth(numbers->fontMetrics().horizontalAdvance(QStringLiteral("99"))
                             + 2 * numbers->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, numbers) + 2);
    auto *copiesLayout = new QVBoxLayout(m_grpTiaoMa);
    // The group's side margins are the record's loss at 800 x 600.
    const QMargins copiesFrame = copiesLayout->contentsMargins();
    copiesLayout->setContentsMargins(4, copiesFrame.top(), 4, copiesFrame.bottom());
    copiesLayout->addWidget(m_dbgTiaoMa, 1);
    for (const QString &legend : CopyStatus::legendLines()) {
        auto *label = new QLabel(legend, m_grpTiaoMa);
        label->setObjectName(legend.startsWith(QLatin1Char('4')) ? QStringLiteral("lbMark2") : QStringLiteral("lbMark1"));
        copiesLayout->addWidget(label);
    }

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(2, 4, 2, 4);
    layout->setSpacing(4);
    layout->addWidget(m_grpDetail, 1);
    layout->addWidget(m_grpTiaoMa);

    connect(record, &QAbstractItemModel::modelReset, this, &DetailPage::showRecord);
    showRecord();
    setupReaderAids(copies);
}

void DetailPage::setupReaderAids(CopiesModel *copies)
{
    m_copies = copies;
    auto *shown = new CopyStatusColours(this);
    shown->setSourceModel(copies);
    m_dbgTiaoMa->setModel(shown);
    // The columns start as wide as their headings.
    QHeaderView *header = m_dbgTiaoMa->horizontalHeader();
    for (int column = 0; column < header->count(); ++column)
        header->resizeSection(column, header->sectionSizeHint(column));
    widenCopyColumns();

    // Under the copies group, in the column it heads: the grid keeps the
    // whole width of its group, and the record keeps its side.
    m_imgShelfCode = new QLabel(this);
    m_imgShelfCode->setObjectName(QStringLiteral("imgShelfCode"));
    m_imgShelfCode->setAlignment(Qt::AlignCenter);
    // The same square for every code, and kept while there is none: the
    // copies above do not move as the reader goes from record to record.
    // A fixed size also keeps each new code from asking the page to be laid
    // out again.
    m_imgShelfCode->setFixedSize(ShelfMarkCode::kBoxSide, ShelfMarkCode::kBoxSide);
    QSizePolicy keep = m_imgShelfCode->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    m_imgShelfCode->setSizePolicy(keep);
    m_imgShelfCode->hide();
    auto *page = static_cast<QHBoxLayout *>(layout());
    page->removeWidget(m_grpTiaoMa);
    auto *column = new QVBoxLayout;
    column->addWidget(m_grpTiaoMa, 1);
    column->addWidget(m_imgShelfCode, 0, Qt::AlignHCenter);
    page->addLayout(column);

    // A new list of copies starts on its first copy, so the code is there
    // without a touch; each copy touched then gets its own code.
    // While the copies are replaced the grid has no current copy for a
    // moment; the code stays until the new first copy is current, instead of
    // being hidden and shown again, which lays the page out anew.
    connect(shown, &QAbstractItemModel::modelAboutToBeReset, this, [this] { m_copiesResetting = true; });
    connect(shown, &QAbstractItemModel::modelReset, this, [this, shown] {
        m_copiesResetting = false;
        widenCopyColumns();
        if (shown->rowCount() > 0)
            m_dbgTiaoMa->setCurrentIndex(shown->index(0, 0));
        showShelfCode();
    });
    // The record is always read before its copies, so the copies' reset
    // alone brings the code up to date; a record that fails to load leaves
    // the copies, and the code, of the record before.
    connect(m_dbgTiaoMa->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &DetailPage::showShelfCode);
    showShelfCode();
}

void DetailPage::widenCopyColumns()
{
    QHeaderView *header = m_dbgTiaoMa->horizontalHeader();
    const QAbstractItemView *view = m_dbgTiaoMa;
    for (int column = 0; column < header->count(); ++column) {
        const int needed = qMax(header->sectionSizeHint(column), view->sizeHintForColumn(column));
        if (needed > header->sectionSize(column))
            header->resizeSection(column, needed);
    }
    // As wide as its columns, numbers and scroll bar: nothing cut, nothing
    // scrolling sideways. Set only when it changes.
    const QHeaderView *numbers = m_dbgTiaoMa->verticalHeader();
    const int width = 2 * m_dbgTiaoMa->frameWidth() + qMax(numbers->minimumWidth(), numbers->sizeHint().width())
                      + header->length() + m_dbgTiaoMa->verticalScrollBar()->sizeHint().width();
    if (width != m_dbgTiaoMa->minimumWidth())
        m_dbgTiaoMa->setFixedWidth(width);
}

QString DetailPage::shelfCodeText() const
{
    const QModelIndex current = m_dbgTiaoMa->currentIndex();
    if (!current.isValid() || current.row() >= m_copies->rowCount())
        return {};
    return ShelfMarkCode::payload(m_record->text(QStringLiteral("bm_bookno")), m_record->text(QStringLiteral("bm_name")),
                                  m_copies->value(current.row(), QStringLiteral("cf_place")).toString());
}

void DetailPage::showShelfCode()
{
    if (m_copiesResetting)
        return;
    // Encoding picks the best of eight masks, a good part of a row change:
    // the same text is not encoded twice.
    const QString text = shelfCodeText();
    if (text == m_shelfCodeText)
        return;
    m_shelfCodeText = text;
    const QImage code = ShelfMarkCode::renderWithin(text, ShelfMarkCode::kBoxSide);
    m_imgShelfCode->setPixmap(QPixmap::fromImage(code));
    m_imgShelfCode->setVisible(!code.isNull());
}

void DetailPage::showRecord()
{
    for (auto it = m_fields.cbegin(); it != m_fields.cend(); ++it) {
        it.value()->setText(m_record->text(it.key()));
        it.value()->setCursorPosition(0);
    }
    m_summary->setPlainText(m_record->text(kSummaryColumn));
}
