/*
 * Exercises the search result page and the record detail page on live widgets. Their data is read
 * through ODBC from a fixture catalogue, installed once in a temporary directory and shared by all
 * tests through m_connection. Pages builds the three models, the loader and both pages for one
 * test, and connects row changes on the result page to the loader. A search therefore flows from
 * QueryBuilder into SearchResultModel, then through the current row into FullRecordModel and
 * CopiesModel, which DetailPage shows. The tests cover headings and widths, accessible names and
 * colours, the copy status vocabulary, layout stability, and the shelf-mark code, whose picture is
 * read back with zbarimg.
 */
#include "CatalogueFixture.h"
#include "TestEnv.h"

#include "data/LibConnection.h"
#include "data/unTools.h"
#include "search/CopiesModel.h"
#include "search/CopyStatus.h"
#include "search/DetailPage.h"
#include "search/FullRecordModel.h"
#include "search/QueryBuilder.h"
#include "search/RecordDetailLoader.h"
#include "search/ResultPage.h"
#include "search/SearchResultModel.h"
#include "search/ShelfMarkCode.h"
#include "ui/Colours.h"
#include "ui/Fonts.h"

#include <QApplication>
#include <QColor>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QSet>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>

// The result and detail pages on real widgets, fed through ODBC from the
// scenario catalogue, wired as the kiosk window wires them.
class TestSearchPages : public QObject
{
    Q_OBJECT

private:
    // Declared before m_connection so that it is destroyed after it, which keeps the fixture files
    // in place while the connection closes.
    QTemporaryDir m_dir;
    LibConnection m_connection;

    // Everything one test needs, built fresh for each test. Members are constructed in declaration
    // order, so the models exist before the loader and pages that receive their addresses, and the
    // pages are destroyed before the models they show.
    struct Pages
    {
        SearchResultModel result;
        FullRecordModel record;
        CopiesModel copies;
        RecordDetailLoader loader;
        ResultPage resultPage;
        DetailPage detailPage;

        explicit Pages(LibConnection &connection)
            : loader(connection, &record, &copies)
            , resultPage(&result)
            , detailPage(&record, &copies)
        {
            // The result page itself is the connection's context, so the link ends when the page
            // is destroyed; every row change reloads the detail for that row of the result.
            QObject::connect(&resultPage, &ResultPage::currentRowChanged, &resultPage,
                             [this](int row) { loader.reloadForRow(result, row); });
        }

        void search(LibConnection &connection, const SearchCriteria &criteria)
        {
            // Clearing comes before the new result opens, so a search that finds nothing leaves no
            // old record on the detail page, even though it emits no row change.
            loader.clear();
            const QueryBuilder builder(criteria, connection.dialect());
            result.open(connection, builder.statementLines());
            // The description comes from the same builder as the statement, so the caption above
            // the grid describes the search that actually ran.
            resultPage.setDescription(builder.description());
        }
    };

    // Criteria with only the title set; every other member keeps its default.
    static SearchCriteria title(const QString &value)
    {
        SearchCriteria criteria;
        criteria.title = value;
        return criteria;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // The fixture is installed under the given name inside m_dir; the SQLite connection opened
        // from it serves every test.
        CatalogueFixture::install(m_dir, QStringLiteral("opac_fx_searchpages"));
        m_connection.open(CatalogueFixture::sqlite());
    }

    void resultGridLayout()
    {
        Pages pages(m_connection);
        QTableView *grid = pages.resultPage.dbgList();
        QCOMPARE(grid->objectName(), QStringLiteral("dbgList"));
        QCOMPARE(grid->accessibleName(), QStringLiteral("查询结果"));
        QCOMPARE(pages.resultPage.lbWhere()->text(), QStringLiteral("查询条件："));
        QVERIFY(pages.resultPage.lbWhere()->accessibleName().isEmpty());
        QCOMPARE(pages.resultPage.lbWhere()->palette().color(QPalette::WindowText), Colours::kBlue);

        QStringList headings;
        for (int i = 0; i < pages.result.columnCount(); ++i)
            headings << pages.result.headerData(i, Qt::Horizontal).toString();
        QCOMPARE(headings, (QStringList{QStringLiteral("索书号"), QStringLiteral("正题名"), QStringLiteral("副题名"),
                                        QStringLiteral("责任者"), QStringLiteral("出版社"), QStringLiteral("出版日期"),
                                        QStringLiteral("出版地"), QStringLiteral("册数"), QStringLiteral("页数"),
                                        QStringLiteral("价格"), QStringLiteral("标准书号"), QStringLiteral("(ISBN)"),
                                        QStringLiteral("丛编题名"), QStringLiteral("编目员"), QStringLiteral("编目日期")}));
        // The price is as wide as eight digits: 41 pixels cut a price of a hundred.
        const QList<int> fixed{95, 167, 96, 102, 95, -1, -1, 33, 32, -1, 99, 109, 123, -1, 70};
        // A -1 entry marks a column sized from the font rather than fixed: date, place, price and
        // cataloguer, at positions 5, 6, 9 and 13, which are checked below by comparison.
        for (int i = 0; i < fixed.size(); ++i) {
            if (fixed.at(i) > 0)
                QCOMPARE(grid->columnWidth(i), fixed.at(i));
        }
        // Field-wide columns: ten characters for the date, eight for the others.
        QVERIFY(grid->columnWidth(5) > grid->columnWidth(6));
        // Both eight-character columns come out equal, and the place column must at least hold its
        // own heading in the grid's font.
        QCOMPARE(grid->columnWidth(6), grid->columnWidth(13));
        QVERIFY(grid->columnWidth(6) >= QFontMetrics(grid->font()).horizontalAdvance(QStringLiteral("出版地")));
        // The price column must hold "9,999.99" plus four pixels of margin.
        QVERIFY(grid->columnWidth(9) >= QFontMetrics(grid->font()).horizontalAdvance(QStringLiteral("9,999.99")) + 4);

        // Heading alignment differs by column: the standard number heading is right aligned, the
        // ISBN heading beside it is left aligned, and the call number heading is centred.
        QCOMPARE(pages.result.headerData(10, Qt::Horizontal, Qt::TextAlignmentRole).value<Qt::Alignment>(),
                 Qt::AlignRight | Qt::AlignVCenter);
        QCOMPARE(pages.result.headerData(11, Qt::Horizontal, Qt::TextAlignmentRole).value<Qt::Alignment>(),
                 Qt::AlignLeft | Qt::AlignVCenter);
        QCOMPARE(pages.result.headerData(0, Qt::Horizontal, Qt::TextAlignmentRole).value<Qt::Alignment>(),
                 Qt::Alignment(Qt::AlignCenter));
        QCOMPARE(grid->font().family(), QString::fromUtf16(Fonts::kSong));
        QCOMPARE(grid->font().pixelSize(), 12);
        QCOMPARE(grid->horizontalHeader()->palette().color(QPalette::ButtonText), Colours::kNavy);
        QCOMPARE(grid->palette().color(QPalette::Base), Colours::kLightFace);
    }

    // A search with rows shows the first record and its copies without any
    // further action; each change of row reloads them; the grid takes no typing.
    void currentRowDrivesTheDetail()
    {
        Pages pages(m_connection);
        // The page must be shown and exposed before key clicks can reach the grid.
        pages.resultPage.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pages.resultPage));
        QSignalSpy rows(&pages.resultPage, &ResultPage::currentRowChanged);

        // In the fixture this title finds two records. Opening the result emits one row change, to
        // row 0, and that change already loads the first record into the detail.
        pages.search(m_connection, title(QStringLiteral("选集")));
        QCOMPARE(pages.result.rowCount(), 2);
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.at(0).at(0).toInt(), 0);
        QCOMPARE(pages.resultPage.lbWhere()->text(), QStringLiteral("查询条件：(题名 包含 选集)"));
        const QString first = pages.detailPage.field(QStringLiteral("bm_bookno"))->text().trimmed();
        // The detail's call number must equal the grid's first cell, both compared without
        // padding.
        QCOMPARE(first, pages.result.index(0, 0).data().toString().trimmed());

        QTableView *grid = pages.resultPage.dbgList();
        grid->setFocus();
        // Down moves to row 1, and the second row change reloads the detail for that row.
        QTest::keyClick(grid, Qt::Key_Down);
        QCOMPARE(rows.size(), 2);
        QCOMPARE(pages.detailPage.field(QStringLiteral("bm_bookno"))->text().trimmed(),
                 pages.result.index(1, 0).data().toString().trimmed());

        // Past the last row nothing moves and nothing reloads.
        QTest::keyClick(grid, Qt::Key_Down);
        QCOMPARE(rows.size(), 2);

        const QString before = pages.result.index(1, 1).data().toString();
        // Typing and F2 probe whether the grid can be edited: the cell text must stay the same and
        // no widget may sit on the current cell.
        QTest::keyClicks(grid, QStringLiteral("xyz"));
        QTest::keyClick(grid, Qt::Key_F2);
        QCOMPARE(pages.result.index(1, 1).data().toString(), before);
        QVERIFY(!grid->indexWidget(grid->currentIndex()));
    }

    void emptyResultLeavesTheDetailEmpty()
    {
        Pages pages(m_connection);
        QSignalSpy rows(&pages.resultPage, &ResultPage::currentRowChanged);
        pages.search(m_connection, title(QStringLiteral("红楼梦")));
        // A first search fills the detail, so that its clearing afterwards can be seen.
        QCOMPARE(pages.detailPage.field(QStringLiteral("bm_name"))->text().trimmed(), QStringLiteral("红楼梦"));
        pages.search(m_connection, title(QStringLiteral("不存在的书")));
        // Only the first search emitted a row change. The empty result emits none, so the emptied
        // fields, summary and copies come from loader.clear in Pages::search.
        QCOMPARE(rows.size(), 1);
        QCOMPARE(pages.result.rowCount(), 0);
        QCOMPARE(pages.detailPage.field(QStringLiteral("bm_name"))->text(), QString());
        QCOMPARE(pages.detailPage.summary()->toPlainText(), QString());
        QCOMPARE(pages.detailPage.dbgTiaoMa()->model()->rowCount(), 0);
    }

    void detailFieldsShowTheRecord()
    {
        Pages pages(m_connection);
        // reload takes a record code directly and bypasses the result grid; in the fixture, code 1
        // has two copies.
        pages.loader.reload(1);
        const DetailPage &page = pages.detailPage;
        const QList<std::pair<const char *, QString>> expected{
            {"bm_bookno", QStringLiteral("I242.4")},
            {"bm_allclass", QStringLiteral("I207.411")},
            {"bm_name", QStringLiteral("红楼梦")},
            {"bm_number", QStringLiteral("1234")},
            {"zd_zhd", QStringLiteral("平装")},
            {"bm_price", QStringLiteral("1234.5")},
            {"bm_date", QStringLiteral("2003-05-12")},
            {"dz_dzlx", QStringLiteral("成人")},
            {"jz_type", QStringLiteral("图书")},
            {"bm_isbn", QStringLiteral("7-02-003220-X")},
            {"bm_link", QStringLiteral("http://example.invalid/hlm")},
        };
        // Fields are looked up by column name and compared trimmed, so padding in the stored
        // values does not matter.
        for (const auto &[column, text] : expected)
            QCOMPARE(page.field(QString::fromLatin1(column))->text().trimmed(), text);
        QCOMPARE(page.summary()->toPlainText(), QStringLiteral("贾宝玉与林黛玉的故事。\n全书一百二十回。"));
        QCOMPARE(page.dbgTiaoMa()->model()->rowCount(), 2);

        // A record without its media type row: empty fields, copies listed.
        pages.loader.reload(4);
        // Record 4 has no media type row, so its record fields come out exactly empty, while its
        // one copy is still listed with its location in column 1.
        QCOMPARE(page.field(QStringLiteral("bm_name"))->text(), QString());
        QCOMPARE(page.field(QStringLiteral("bm_date"))->text(), QString());
        QCOMPARE(page.dbgTiaoMa()->model()->rowCount(), 1);
        QCOMPARE(page.dbgTiaoMa()->model()->index(0, 1).data().toString().trimmed(), QStringLiteral("二楼阅览室"));
    }

    // Every field is read-only and named by its caption for screen readers;
    // the captions are navy, the values purple.
    void detailFieldsAreNamedAndReadOnly()
    {
        Pages pages(m_connection);
        const DetailPage &page = pages.detailPage;
        QCOMPARE(page.grpDetail()->objectName(), QStringLiteral("grpDetail"));
        QVERIFY(!page.grpDetail()->accessibleName().isEmpty());
        const QList<QLabel *> labels = page.grpDetail()->findChildren<QLabel *>();
        // Thirty-four columns minus the three named in the trailing remark give one caption label
        // for each field shown.
        QCOMPARE(labels.size(), 34 - 3); // every column but bm_code, bm_mark and bm_cotinue
        for (QLabel *label : labels) {
            // Each caption must have a buddy, the field it names. The caption's text becomes the
            // buddy's accessible name, and the caption itself stays unnamed. A failure reports the
            // caption's text.
            QVERIFY2(label->buddy(), qPrintable(label->text()));
            QCOMPARE(label->buddy()->accessibleName(), label->text());
            QVERIFY(label->accessibleName().isEmpty());
            QCOMPARE(label->palette().color(QPalette::WindowText), Colours::kNavy);
        }
        // A failure names the offending edit by its object name; values are drawn in purple text.
        for (QLineEdit *edit : page.grpDetail()->findChildren<QLineEdit *>()) {
            QVERIFY2(edit->isReadOnly(), qPrintable(edit->objectName()));
            QCOMPARE(edit->palette().color(QPalette::Text), Colours::kPurple);
        }
        QVERIFY(page.summary()->isReadOnly());
        QCOMPARE(page.summary()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        // bm_user has a field widget, but it is hidden.
        QVERIFY(page.field(QStringLiteral("bm_user"))->isHidden());
        // Accessible names come from the captions, not the column names: bm_publish is named 出版者
        // and bm_author is named 第一责任.
        QCOMPARE(page.field(QStringLiteral("bm_publish"))->accessibleName(), QStringLiteral("出版者"));
        QCOMPARE(page.field(QStringLiteral("bm_author"))->accessibleName(), QStringLiteral("第一责任"));
    }

    void copiesGroup()
    {
        Pages pages(m_connection);
        pages.loader.reload(1);
        const DetailPage &page = pages.detailPage;
        // The title is indented by five spaces for display, while the accessible name carries the
        // bare words.
        QCOMPARE(page.grpTiaoMa()->title(), QStringLiteral("     每册书信息"));
        QCOMPARE(page.grpTiaoMa()->accessibleName(), QStringLiteral("每册书信息"));
        QTableView *grid = page.dbgTiaoMa();
        QCOMPARE(grid->objectName(), QStringLiteral("dbgTiaoMa"));
        QVERIFY(!grid->accessibleName().isEmpty());
        QCOMPARE(grid->editTriggers(), QAbstractItemView::NoEditTriggers);
        QStringList headings;
        for (int i = 0; i < grid->model()->columnCount(); ++i) {
            headings << grid->model()->headerData(i, Qt::Horizontal).toString();
            // Every cell of the first copy row is centred, checked column by column.
            QCOMPARE(grid->model()->index(0, i).data(Qt::TextAlignmentRole).value<Qt::Alignment>(),
                     Qt::Alignment(Qt::AlignCenter));
        }
        QCOMPARE(headings, (QStringList{QStringLiteral("条形码"), QStringLiteral("存放地方"), QStringLiteral("注册日期"),
                                        QStringLiteral("标志")}));
        // The widths follow the texts (tst_kiosk_search checks they fit).
        QStringList legend;
        for (QLabel *label : page.grpTiaoMa()->findChildren<QLabel *>())
            legend << label->text();
        // Sorting makes the comparison independent of the order in which findChildren returns the
        // labels.
        legend.sort();
        QCOMPARE(legend, (QStringList{QStringLiteral("4-丢失9-注销"), QStringLiteral("标志:0-正常1-借出3-不外借")}));
        // One vocabulary: each status is shown in the grid in the legend's word.
        const QString both = legend.join(QString());
        for (const char *code : {"0", "1", "3", "4", "9"}) {
            const QString shown = CopyStatus::shown(QLatin1String(code));
            QVERIFY2(both.contains(QString(shown).replace(u' ', u'-')), qPrintable(shown));
        }
    }

    // The status column keeps the stored code and puts the legend's meaning
    // beside it; each meaning has a colour of its own, an unknown code none.
    void copyStatusWords_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("coloured");
        QTest::newRow("0 on the shelf") << "0"
                                        << "0 正常" << true;
        QTest::newRow("1 lent") << "1"
                                << "1 借出" << true;
        QTest::newRow("3 not for loan") << "3"
                                        << "3 不外借" << true;
        QTest::newRow("4 lost") << "4"
                                << "4 丢失" << true;
        QTest::newRow("9 withdrawn") << "9"
                                     << "9 注销" << true;
        // A stored code may carry spaces; " 1 " is trimmed and reads as code 1.
        QTest::newRow("padded as stored") << " 1 "
                                          << "1 借出" << true;
        // Codes outside the legend, and the empty code, are shown as they are, with no meaning and
        // therefore no colour.
        QTest::newRow("unknown code") << "7"
                                      << "7" << false;
        QTest::newRow("code 2, between legend codes") << "2"
                                                      << "2" << false;
        QTest::newRow("empty") << ""
                               << "" << false;
    }

    void copyStatusWords()
    {
        QFETCH(QString, code);
        QFETCH(QString, shown);
        QFETCH(bool, coloured);
        QCOMPARE(CopyStatus::shown(code), shown);
        QCOMPARE(CopyStatus::meaning(code).has_value(), coloured);
    }

    void copyStatusInTheGrid()
    {
        // Five legend codes must give five different colours; any shared colour would shrink the
        // set.
        QSet<unsigned> colours;
        for (const char *code : {"0", "1", "3", "4", "9"})
            colours.insert(CopyStatus::meaning(QLatin1String(code))->rgb);
        QCOMPARE(colours.size(), 5);

        Pages pages(m_connection);
        pages.loader.reload(1);
        const QAbstractItemModel *grid = pages.detailPage.dbgTiaoMa()->model();
        const int status = CopiesModel::kStatusColumn;
        QCOMPARE(grid->index(0, status).data().toString(), QStringLiteral("0 正常"));
        QCOMPARE(grid->index(1, status).data().toString(), QStringLiteral("1 借出"));
        // QColor::rgb carries alpha in its top byte; masking with 0xFFFFFF keeps only red, green
        // and blue for comparison with the stored rgb.
        QCOMPARE(grid->index(0, status).data(Qt::DecorationRole).value<QColor>().rgb() & 0xFFFFFF,
                 CopyStatus::meaning(QStringLiteral("0"))->rgb);
        QCOMPARE(grid->index(1, status).data(Qt::DecorationRole).value<QColor>().rgb() & 0xFFFFFF,
                 CopyStatus::meaning(QStringLiteral("1"))->rgb);
        // Only the status column carries a colour.
        QVERIFY(!grid->index(0, 1).data(Qt::DecorationRole).isValid());
        // Record 4's single copy has status 3.
        pages.loader.reload(4);
        QCOMPARE(grid->index(0, status).data().toString(), QStringLiteral("3 不外借"));
    }

    // Going back and forth between records, the page keeps its layout: the
    // record fields do not shift sideways with each record's copies, and the
    // code keeps its square with or without a code in it.
    void detailLayoutStaysStill()
    {
        Pages pages(m_connection);
        // A fixed window size keeps the geometries comparable across reloads.
        pages.detailPage.resize(1000, 560);
        pages.detailPage.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pages.detailPage));
        // Events are processed first, so any pending layout has been applied before the three
        // geometries are read.
        const auto layout = [&pages] {
            QApplication::processEvents();
            return QList<QRect>{pages.detailPage.grpDetail()->geometry(), pages.detailPage.grpTiaoMa()->geometry(),
                                pages.detailPage.imgShelfCode()->geometry()};
        };
        const QList<qint64> codes{1, 2, CatalogueFixture::kBulkFirstCode, 3};
        // A first pass over all four records, record 2 among them with no copies, lets the layout
        // settle. The second pass must then find exactly that settled state for each record and
        // after clearing.
        for (const qint64 code : codes)
            pages.loader.reload(code);
        const QList<QRect> settled = layout();
        for (const qint64 code : codes) {
            pages.loader.reload(code);
            QCOMPARE(layout(), settled);
        }
        pages.loader.clear();
        QCOMPARE(layout(), settled);
        // Even after clearing, when the code is hidden, its label keeps at least the box side as
        // its height.
        QVERIFY(pages.detailPage.imgShelfCode()->height() >= ShelfMarkCode::kBoxSide);
    }

    // A row change repaints what changed, not the page: records with other
    // numbers of copies (three, one) ask no new layout of the page, and the
    // code is not hidden and shown again on the way; the record's captions
    // are not painted again.
    void rowChangeLeavesThePageLaidOut()
    {
        Pages pages(m_connection);
        pages.detailPage.resize(1000, 560);
        pages.detailPage.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pages.detailPage));
        // A warm-up pass runs first, so that the watched pass starts from a settled page; the
        // records alternate between code 1 and two bulk records.
        const QList<qint64> codes{1, CatalogueFixture::kBulkFirstCode, 1, CatalogueFixture::kBulkFirstCode + 1};
        for (const qint64 code : codes)
            pages.loader.reload(code);
        QApplication::processEvents();

        // Records layout requests, hides and paints of unnamed labels, taken here as the captions,
        // for any object in the application. Returning false lets every event through, so watching
        // changes nothing. Each entry holds the event type number, the class name and the object
        // name for the failure message.
        struct Watch : QObject
        {
            QStringList seen;
            bool eventFilter(QObject *watched, QEvent *event) override
            {
                const bool caption = event->type() == QEvent::Paint && qobject_cast<QLabel *>(watched)
                                     && watched->objectName().isEmpty();
                if (event->type() == QEvent::LayoutRequest || event->type() == QEvent::Hide || caption)
                    seen << QStringLiteral("%1 %2 %3")
                                .arg(int(event->type()))
                                .arg(QString::fromLatin1(watched->metaObject()->className()), watched->objectName());
                return false;
            }
        } watch;
        qApp->installEventFilter(&watch);
        for (const qint64 code : codes) {
            pages.loader.reload(code);
            QApplication::processEvents();
        }
        qApp->removeEventFilter(&watch);
        // Any recorded event fails the test, and the message lists every event that was seen.
        QVERIFY2(watch.seen.isEmpty(), qPrintable(watch.seen.join(QLatin1Char('\n'))));
    }

    // The code as a phone reads it: the rendered picture decoded by zbar.
    static QString decoded(const QLabel *code)
    {
        // The temporary directory and the picture saved in it are removed when this function
        // returns.
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("code.png"));
        if (!code->pixmap().save(file))
            return QStringLiteral("<not saved>");
        // Only standard output: zbar talks of D-Bus on its error output.
        QProcess zbar;
        zbar.start(QStringLiteral("zbarimg"), {QStringLiteral("--raw"), QStringLiteral("-q"), file});
        // Failures return a marker carrying zbar's error text instead of an empty string, so the
        // caller's comparison shows why decoding failed; thirty seconds bounds the wait.
        if (!zbar.waitForFinished(30000) || zbar.exitStatus() != QProcess::NormalExit || zbar.exitCode() != 0)
            return QStringLiteral("<not read> ") + QString::fromUtf8(zbar.readAllStandardError());
        const QString out = QString::fromUtf8(zbar.readAllStandardOutput());
        // A trailing newline, if present, is dropped; the payload's inner newlines stay.
        return out.endsWith(QLatin1Char('\n')) ? out.chopped(1) : out;
    }

    // The shelf mark of the selected copy, redrawn for every record and every
    // copy chosen; a record without copies has no code.
    void shelfCodeFollowsRecordAndCopy()
    {
        Pages pages(m_connection);
        const QLabel *code = pages.detailPage.imgShelfCode();
        QTableView *grid = pages.detailPage.dbgTiaoMa();
        // Before any record is loaded, no code is shown.
        QVERIFY(code->isHidden());

        pages.loader.reload(1);
        QVERIFY(!code->isHidden());
        // Loading a record selects its first copy, and the code describes that copy: call number,
        // title and location, each on its own line.
        QCOMPARE(grid->currentIndex().row(), 0);
        QCOMPARE(decoded(code), QStringLiteral("索书号：I242.4\n题名：红楼梦\n存放地方：一楼书库"));

        // Selecting any cell in the second copy's row, here column 2, redraws the code with that
        // copy's location.
        grid->setCurrentIndex(grid->model()->index(1, 2));
        QCOMPARE(decoded(code), QStringLiteral("索书号：I242.4\n题名：红楼梦\n存放地方：二楼阅览室"));

        pages.loader.reload(CatalogueFixture::kBulkFirstCode);
        QCOMPARE(grid->currentIndex().row(), 0);
        QCOMPARE(decoded(code), QStringLiteral("索书号：P1\n题名：批量 1\n存放地方：一楼书库"));

        // Record 2 has no copies, so the label is hidden and its pixmap dropped; loading record 1
        // again shows it.
        pages.loader.reload(2);
        QVERIFY(code->isHidden());
        QVERIFY(code->pixmap().isNull());
        pages.loader.reload(1);
        QVERIFY(!code->isHidden());
        pages.loader.clear();
        QVERIFY(code->isHidden());
    }

    // Modules of three pixels: the finder pattern in the top left corner,
    // seven modules wide, starts after the four-module quiet zone.
    void shelfCodeModuleSize()
    {
        const QImage image = ShelfMarkCode::render(
            ShelfMarkCode::payload(QStringLiteral("I242.4"), QStringLiteral("红楼梦"), QStringLiteral("一楼书库")));
        QCOMPARE(ShelfMarkCode::kModuleSize, 3);
        QCOMPARE(image.width() % 3, 0);
        // The quiet zone is 4 modules of 3 pixels, 12 pixels in all; pixel row 13 lies inside the
        // dark top edge of the finder pattern.
        const int quiet = 4 * 3;
        int dark = 0;
        // Counting dark pixels, grey below 128, from x = 12 along that row must give 7 × 3 = 21.
        while (qGray(image.pixel(quiet + dark, quiet + 1)) < 128)
            ++dark;
        QCOMPARE(dark, 7 * 3);
        // The pixel just left of the pattern, at x = 11, lies in the quiet zone and must be pure
        // white.
        QCOMPARE(qGray(image.pixel(quiet - 1, quiet + 1)), 255);
        // An empty payload renders no image.
        QVERIFY(ShelfMarkCode::render(QString()).isNull());
        // payload trims each part and leaves out a line whose part is blank: the title made of two
        // spaces disappears, and " A1 " becomes "A1".
        QCOMPARE(ShelfMarkCode::payload(QStringLiteral(" A1 "), QStringLiteral("  "), QStringLiteral("书库")),
                 QStringLiteral("索书号：A1\n存放地方：书库"));
    }
};

// These tests build widgets, so they need a full QApplication.
QTEST_MAIN(TestSearchPages)
#include "tst_searchpages.moc"
