#include "KioskFixture.h"
#include "TestEnv.h"
#include "search/SearchFailure.h"

#include "data/LibConnection.h"
#include "kiosk/PageControl.h"
#include "search/DetailPage.h"
#include "search/ResultPage.h"
#include "search/SearchResultModel.h"

#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>

// The search from the criteria page to the detail page, in the real window,
// against the demo catalogue through ODBC.
class TestKioskSearch : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    std::unique_ptr<LibConnection> m_connection;
    std::unique_ptr<TTovanelMain> m_window;

    void openCatalogue(const QString &file)
    {
        m_window.reset();
        m_connection.reset();
        ConnectionParams params;
        if (file != TestEnv::demoCatalogue())
            params.alias = QStringLiteral("Lib_") + QFileInfo(file).baseName();
        TestEnv::useOdbcConfig(m_dir, file, params.alias);
        m_connection = std::make_unique<LibConnection>();
        m_connection->open(params);
    }

    // A copy of the demo catalogue with one statement run on it.
    QString alteredCatalogue(const QString &name, const QString &statement)
    {
        const QString file = m_dir.filePath(name);
        QFile::remove(file);
        if (!QFile::copy(TestEnv::demoCatalogue(), file))
            return {};
        QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
        if (TestEnv::run(QStringLiteral("sqlite3"), {file, statement}) != 0)
            return {};
        return file;
    }

    QString detail(const char *column) const { return m_window->detailPage->field(QLatin1String(column))->text(); }
    void showDetail() { QTest::keyClick(m_window->dbgList, Qt::Key_F4); }

    void search(QLineEdit *field, const QString &text)
    {
        field->setText(text);
        m_window->btFindBegin->click();
    }

private slots:
    void init()
    {
        openCatalogue(TestEnv::demoCatalogue());
        m_window = showKiosk(m_connection.get());
        QVERIFY(m_window);
        QVERIFY(testMessages().take().isEmpty());
    }

    void cleanup()
    {
        m_window.reset();
        m_connection.reset();
    }

    void mediaTypesAreListed()
    {
        QComboBox *box = m_window->cbJieZhi;
        QCOMPARE(box->currentText(), QStringLiteral("全部"));
        QStringList lines;
        for (int i = 0; i < box->count(); ++i)
            lines << box->itemText(i);
        QVERIFY2(lines.contains(QStringLiteral("5:CD:ROM")), qPrintable(lines.join(QLatin1Char(' '))));
        QVERIFY(lines.contains(QStringLiteral("3:期刊"))); // stored with trailing blanks
    }

    // A pasted megabyte is no search and cost the server minutes: each of the
    // nine fields keeps a few hundred characters, and the search runs.
    void fieldsKeepAFewHundredCharacters()
    {
        const QString huge(1 << 20, QLatin1Char('x'));
        for (int number = 1; number <= 9; ++number) {
            QLineEdit *field = m_window->editByNumber(number);
            field->clear();
            field->insert(huge);
            QVERIFY2(field->text().size() >= 200 && field->text().size() <= 500, qPrintable(field->objectName()));
        }
        m_window->lbBeginClick();
        m_window->btFindBegin->click();
        QVERIFY(testMessages().take().isEmpty());
        QCOMPARE(m_window->qrMain->rowCount(), 0);
    }

    void firstRecordIsLoadedWithTheResult()
    {
        m_window->lbBeginClick();
        search(m_window->edName, QStringLiteral("红楼梦"));
        QCOMPARE(m_window->pagFind->currentWidget(), m_window->tabList);
        QCOMPARE(m_window->lbWhere->text(), QStringLiteral("查询条件：(题名 包含 红楼梦)"));
        QVERIFY(m_window->qrMain->rowCount() >= 1);
        QCOMPARE(m_window->qrMain->value(0, QStringLiteral("bm_name")).toString().trimmed(), QStringLiteral("红楼梦"));
        // The record is read when its page is shown, and it is the first row's.
        QVERIFY(detail("bm_name").isEmpty());
        showDetail();
        QCOMPARE(m_window->pagFind->currentWidget(), m_window->tabDetail);
        QCOMPARE(detail("bm_name"), QStringLiteral("红楼梦"));
        QCOMPARE(m_window->dbgTiaoMa->model()->rowCount(), 5); // a copy in every status
        QVERIFY(!m_window->lbWait->isVisible());
        QVERIFY(!m_window->pBar->isVisible());
        QVERIFY(testMessages().take().isEmpty());
    }

    void everyRowChangeReloadsTheDetail()
    {
        m_window->lbBeginClick();
        search(m_window->edName, QStringLiteral("计算机"));
        QVERIFY(m_window->qrMain->rowCount() >= 2);
        const QString second = m_window->qrMain->value(1, QStringLiteral("bm_name")).toString().trimmed();
        const QString third = m_window->qrMain->value(2, QStringLiteral("bm_name")).toString().trimmed();
        // Rows passed on the result page are not read; the page of the record
        // shows the row reached.
        m_window->dbgList->setFocus();
        QTest::keyClick(m_window->dbgList, Qt::Key_Down);
        QCOMPARE(m_window->dbgList->currentIndex().row(), 1);
        QVERIFY(detail("bm_name").isEmpty());
        showDetail();
        QCOMPARE(detail("bm_name"), second);
        // With the record's page shown, a row change reloads it at once.
        m_window->dbgList->setCurrentIndex(m_window->qrMain->index(2, 0));
        QCOMPARE(detail("bm_name"), third);
        // Back on the result page and back again: the same record stays.
        QTest::keyClick(m_window->dbgList, Qt::Key_F3);
        showDetail();
        QCOMPARE(detail("bm_name"), third);
    }

    // Repeats of a held key that arrive faster than the reloads do not each
    // load a record: the record of the row reached is loaded once they are through.
    void heldKeyLoadsTheRowItReaches()
    {
        m_window->lbBeginClick();
        search(m_window->edName, QStringLiteral("计算机"));
        QVERIFY(m_window->qrMain->rowCount() >= 4);
        showDetail();
        const QString first = detail("bm_name");
        QVERIFY(!first.isEmpty());
        const QString fourth = m_window->qrMain->value(3, QStringLiteral("bm_name")).toString().trimmed();
        m_window->dbgList->setFocus();
        for (int i = 0; i < 3; ++i) {
            QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier, QString(), true);
            QCoreApplication::sendEvent(m_window->dbgList, &repeat);
        }
        QCOMPARE(m_window->dbgList->currentIndex().row(), 3);
        QCOMPARE(detail("bm_name"), first);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Down, Qt::NoModifier);
        QCoreApplication::sendEvent(m_window->dbgList, &release);
        QTRY_COMPARE(detail("bm_name"), fourth);
    }

    void recordWithoutCopiesAndEmptyResult()
    {
        m_window->lbBeginClick();
        search(m_window->edName, QStringLiteral("数据结构"));
        QVERIFY(m_window->qrMain->rowCount() >= 1);
        showDetail();
        QCOMPARE(detail("bm_name"), QStringLiteral("数据结构"));
        QCOMPARE(m_window->dbgTiaoMa->model()->rowCount(), 0);

        search(m_window->edName, QStringLiteral("没有这样的书名"));
        QCOMPARE(m_window->pagFind->currentWidget(), m_window->tabList);
        QCOMPARE(m_window->qrMain->rowCount(), 0);
        QVERIFY(detail("bm_name").isEmpty());
        QCOMPARE(m_window->dbgTiaoMa->model()->rowCount(), 0);
    }

    void noCriterionIsRefusedAndEmptiesTheGrids()
    {
        m_window->lbBeginClick();
        search(m_window->edName, QStringLiteral("红楼梦"));
        const QString where = m_window->lbWhere->text();
        m_window->pagFind->setCurrentWidget(m_window->tabFind);
        search(m_window->edName, QStringLiteral("   "));
        const auto shown = testMessages().take();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown.first().text, QStringLiteral("请输入要查询图书的条件"));
        QCOMPARE(shown.first().caption, QStringLiteral("提示信息"));
        QCOMPARE(QApplication::focusWidget(), m_window->edBookNo);
        QCOMPARE(m_window->qrMain->rowCount(), 0);
        QVERIFY(detail("bm_name").isEmpty());
        QCOMPARE(m_window->lbWhere->text(), where);
        QCOMPARE(m_window->pagFind->currentWidget(), m_window->tabFind);
    }

    // The media type table cannot be read: the error is reported, the window
    // still opens, and a search goes out as if "全部" were chosen.
    void missingMediaTypesStillSearch()
    {
        const QString file = alteredCatalogue(QStringLiteral("nomedia.db"), QStringLiteral("drop table lib_jiezhilx;"));
        QVERIFY(!file.isEmpty());
        openCatalogue(file);
        testMessages().take();
        m_window = showKiosk(m_connection.get());
        const auto shown = testMessages().take();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown.first().icon, QMessageBox::Critical);
        QCOMPARE(shown.first().caption, QStringLiteral("公共书目查询系统"));
        QCOMPARE(m_window->cbJieZhi->count(), 0);
        m_window->lbBeginClick();
        search(m_window->edName, QStringLiteral("围城"));
        // The full record joins the missing table too, so its reload says so;
        // the search itself went out.
        for (const auto &m : testMessages().take())
            QVERIFY2(m.text.contains(QLatin1String("lib_jiezhilx")), qPrintable(m.text));
        QVERIFY(m_window->qrMain->rowCount() >= 1);
        QCOMPARE(m_window->lbWhere->text(), QStringLiteral("查询条件：(题名 包含 围城)"));
    }

    // A window reads the connection it is given, whatever other connection is
    // open: beside the station's connection to the demo catalogue, a window
    // on a second session to a catalogue without media types lists none and
    // says so, while the window on the station's connection lists them.
    void eachWindowReadsTheConnectionItIsGiven()
    {
        const QString file = alteredCatalogue(QStringLiteral("othermedia.db"), QStringLiteral("drop table lib_jiezhilx;"));
        QVERIFY(!file.isEmpty());
        QVERIFY(TestEnv::addOdbcSource(QStringLiteral("LibOther"), QStringLiteral("SQLite3"),
                                       {QStringLiteral("Database=") + file}));
        LibConnection other(QStringLiteral("OtherSession"));
        ConnectionParams params;
        params.alias = QStringLiteral("LibOther");
        other.open(params);
        testMessages().take();
        auto onOther = showKiosk(&other);
        QVERIFY(onOther);
        QCOMPARE(testMessages().take().size(), 1);
        QCOMPARE(onOther->cbJieZhi->count(), 0);
        QVERIFY(m_window->cbJieZhi->count() > 1);
        onOther.reset();
    }

    // A search the server refuses: reported, and nothing keeps looking busy.
    void failedSearchIsReportedAndEndsTheWait()
    {
        const QString broken = alteredCatalogue(QStringLiteral("nobooks.db"), QStringLiteral("drop table lib_bianma;"));
        openCatalogue(broken);
        m_window = showKiosk(m_connection.get());
        testMessages().take();
        m_window->lbBeginClick();
        m_window->resultPage->setDescription(QStringLiteral("(之前的条件)"));
        // The driver's text goes to the log, a sentence in words to the reader.
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QStringLiteral("a search could not be read: .*no such table")));
        search(m_window->edName, QStringLiteral("围城"));
        const auto shown = testMessages().take();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown.first().text, SearchFailure::forReader(OpacError::Cause::Other));
        QVERIFY(!m_window->lbWait->isVisible());
        QVERIFY(!m_window->pBar->isVisible());
        QVERIFY(!m_window->Timer2->isActive());
        QCOMPARE(m_window->lbWhere->text(), QStringLiteral("查询条件：(之前的条件)"));
        QCOMPARE(m_window->pagFind->currentWidget(), m_window->tabFind);
    }

    // The copies grid at both screen sizes shows every column's whole text,
    // the catalogue's longest shelf location included, and does not scroll
    // sideways: the location is what the reader walks to the shelf with.
    void copiesShowWholeTexts_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::newRow("800x600") << QSize(800, 600);
        QTest::newRow("1024x768") << QSize(1024, 768);
    }

    void copiesShowWholeTexts()
    {
        QFETCH(QSize, screen);
        // The record with the most copies among those with a copy in the
        // longest location.
        QString found;
        QCOMPARE(TestEnv::run(QStringLiteral("sqlite3"),
                              {QStringLiteral("-separator"), QStringLiteral("|"), TestEnv::demoCatalogue(),
                               QStringLiteral("select b.bm_code, b.bm_bookno, c.cf_place from lib_bianma b, lib_tiaoma t, "
                                              "lib_cunfang c where t.tm_code = b.bm_code and t.tm_place = c.cf_id "
                                              "order by length(c.cf_place) desc, (select count(*) from lib_tiaoma u "
                                              "where u.tm_code = b.bm_code) desc, b.bm_code limit 1;")},
                              &found),
                 0);
        const QStringList record = found.trimmed().split(QLatin1Char('|'));
        QCOMPARE(record.size(), 3);
        const QString longestPlace = record.at(2).trimmed();

        m_window = showKiosk(m_connection.get(), screen);
        QVERIFY(m_window);
        m_window->lbBeginClick();
        search(m_window->edBookNo, record.at(1).trimmed());
        int row = 0;
        while (row < m_window->qrMain->rowCount()
               && m_window->qrMain->value(row, QStringLiteral("bm_code")).toString() != record.at(0))
            ++row;
        QVERIFY(row < m_window->qrMain->rowCount());
        m_window->dbgList->setCurrentIndex(m_window->qrMain->index(row, 0));
        m_window->pagFind->setCurrentWidget(m_window->tabDetail);

        QTableView *grid = m_window->dbgTiaoMa;
        const QAbstractItemModel *copies = grid->model();
        const auto places = [copies] {
            QStringList texts;
            for (int r = 0; r < copies->rowCount(); ++r)
                texts << copies->index(r, 1).data().toString().trimmed();
            return texts;
        };
        QTRY_VERIFY2(places().contains(longestPlace), qPrintable(places().join(QLatin1Char(' '))));

        // A cell's text fits when it and the style's margins on both sides
        // are no wider than the column; a heading likewise in its section.
        const int cellMargins = 2 * (grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1);
        QHeaderView *header = grid->horizontalHeader();
        const int headingMargins = 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
        for (int c = 0; c < copies->columnCount(); ++c) {
            const QString heading = copies->headerData(c, Qt::Horizontal).toString();
            QVERIFY2(header->fontMetrics().horizontalAdvance(heading) + headingMargins <= grid->columnWidth(c),
                     qPrintable(heading));
            for (int r = 0; r < copies->rowCount(); ++r) {
                const QString text = copies->index(r, c).data().toString();
                QVERIFY2(grid->fontMetrics().horizontalAdvance(text) + cellMargins <= grid->columnWidth(c),
                         qPrintable(QStringLiteral("%1 in a column %2 wide").arg(text).arg(grid->columnWidth(c))));
            }
        }
        QVERIFY(!grid->horizontalScrollBar()->isVisible());
        QVERIFY2(header->length() <= grid->viewport()->width(),
                 qPrintable(QStringLiteral("columns %1 wide in %2").arg(header->length()).arg(grid->viewport()->width())));
        // And the grid lies inside the page.
        const QRect onPage(grid->mapTo(m_window->tabDetail, QPoint()), grid->size());
        QVERIFY(m_window->tabDetail->rect().contains(onPage));
    }
};

QTEST_MAIN(TestKioskSearch)
#include "tst_kiosk_search.moc"
