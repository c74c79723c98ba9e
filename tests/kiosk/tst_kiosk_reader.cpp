// What the station does for the reader in front of it, in the real window
// against the demo catalogue: a search that finds nothing says so, the
// countdown before the return to the start screen, and the search cleared
// by that return when the library asks for it.

#include "KioskFixture.h"
#include "TestEnv.h"

#include "data/LibConnection.h"
#include "kiosk/IdleNotice.h"
#include "kiosk/PageControl.h"
#include "search/DetailPage.h"
#include "search/RecordDetailLoader.h"
#include "search/ResultPage.h"
#include "search/SearchFailure.h"
#include "search/SearchResultModel.h"

#include <QAccessible>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSqlQuery>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTableView>
#include <QTimer>

// Drives a real kiosk window against the demo catalogue through one connection shared by the
// tests; the idle countdown is driven by calling the timer handler directly, so no test waits for
// Timer1.
class TestKioskReader : public QObject
{
    Q_OBJECT

private:
    // Holds the registry and ODBC configuration, so resetClearsTheSearchWhenAsked can write its
    // key there.
    QTemporaryDir m_dir;
    // Opened once with default parameters in initTestCase and released in cleanupTestCase; every
    // window here uses it, apart from the one built with nullptr.
    std::unique_ptr<LibConnection> m_connection;

    // Calls the timer handler count times in a row, so 1201 ticks reach the return to the start
    // screen without waiting for Timer1 to fire.
    static void ticks(TTovanelMain *w, int count)
    {
        for (int i = 0; i < count; ++i)
            w->Timer1Timer();
    }

    // Types the title and clicks the search button; the callers check the outcome straight after
    // the click.
    static void search(TTovanelMain *w, const QString &title)
    {
        w->edName->setText(title);
        w->btFindBegin->click();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // Points the registry and the ODBC configuration into m_dir before the connection below is
        // opened.
        TestEnv::useRegistryIn(m_dir);
        TestEnv::useOdbcConfig(m_dir);
        m_connection = std::make_unique<LibConnection>();
        m_connection->open(ConnectionParams());
    }

    void cleanupTestCase() { m_connection.reset(); }

    // A database error while a search is read reaches the reader as a
    // sentence in Chinese; the driver's text goes to the log only.
    void databaseErrorsInWords_data()
    {
        QTest::addColumn<QString>("failure");
        QTest::addColumn<int>("cause");
        QTest::addColumn<QString>("logged");
        // The batch row fakes a failure while later rows are fetched, by emitting readFailed with
        // a driver's text; the other row runs a search on a window with no connection at all.
        QTest::newRow("more rows fail: database locked")
            << "batch" << int(OpacError::Cause::Other) << "QODBC: 无法执行语句 [SQLite]database is locked (5)";
        QTest::newRow("no connection at all") << "search" << int(OpacError::Cause::NoConnection) << "not open";
    }

    void databaseErrorsInWords()
    {
        QFETCH(QString, failure);
        QFETCH(int, cause);
        QFETCH(QString, logged);
        // A window without a connection, for the search that finds none.
        auto w = searchScreen(failure == QLatin1String("batch") ? m_connection.get() : nullptr);
        QVERIFY(w);
        // Drops any message shown while the window was built, so exactly one message is left to
        // count below.
        testMessages().take();
        // The warning must end with the driver's text, escaped so it matches literally; QTest
        // fails the test if that warning is never logged.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("a search could not be read: .*")
                                                              + QRegularExpression::escape(logged)));
        if (failure == QLatin1String("batch")) {
            emit w->qrMain->readFailed(logged);
            QCoreApplication::processEvents();
        } else {
            w->edName->setText(QStringLiteral("红楼梦"));
            w->btFindBegin->click();
            // The wait label is hidden again although the search failed.
            QVERIFY(w->lbWait->isHidden());
        }
        const QList<Messages::Shown> shown = testMessages().take();
        QCOMPARE(shown.size(), 1);
        // The expected text comes from SearchFailure for the same cause, so this test does not
        // repeat the wording.
        const QString sentence = SearchFailure::forReader(OpacError::Cause(cause));
        QCOMPARE(shown.first().text, sentence);
        QCOMPARE(shown.first().caption, QStringLiteral("提示信息"));
        // What happened and what to do, and nothing of the driver's text.
        QVERIFY(sentence.contains(QStringLiteral("再试")) && sentence.contains(QStringLiteral("工作人员")));
        // Every character lies above 0x7f, which leaves no room for the ASCII of a driver message,
        // an SQLSTATE or Latin punctuation.
        for (const QChar c : sentence)
            QVERIFY2(c.unicode() > 0x7f, qPrintable(sentence));
    }

    // The record page with the demo catalogue's widest value of each field a
    // reader copies down or walks to the shelf with: the whole text fits in
    // its field, measured in the field's own font, at both screen sizes.
    void longestValuesShowWhole_data()
    {
        QTest::addColumn<QSize>("client");
        QTest::addColumn<QString>("column");
        for (const QSize size : {QSize(800, 600), QSize(1024, 768)}) {
            // Two sizes times eleven columns make 22 rows; each column name is also the object
            // name of its line edit on the detail page.
            for (const char *column : {"bm_name", "bm_namesec", "bm_publish", "bm_bookid", "bm_isbn", "bm_bookno",
                                       "bm_author", "bm_serious", "bm_subject", "bm_pages", "bm_price"})
                QTest::addRow("%dx%d %s", size.width(), size.height(), column) << size << QString::fromLatin1(column);
        }
    }

    void longestValuesShowWhole()
    {
        QFETCH(QSize, client);
        QFETCH(QString, column);
        auto w = showKiosk(m_connection.get(), client);
        QVERIFY(w);
        w->lbBeginClick();
        // Shows the detail tab so the field is laid out at its real size before its room is
        // measured.
        w->pagFind->setCurrentWidget(w->tabDetail);
        auto *field = w->tabDetail->findChild<QLineEdit *>(column);
        QVERIFY(field);

        // The record whose value is widest in the field's font.
        const QFontMetrics metrics(field->font());
        // Scans every record and keeps the bm_code of the one whose trimmed value is widest in
        // pixels; the strict greater-than keeps the first of equal widths.
        QSqlQuery rows = m_connection->exec({QStringLiteral("select bm_code, %1 from lib_bianma").arg(column)}, true);
        qint64 widest = -1;
        int widestPixels = 0;
        QString widestText;
        while (rows.next()) {
            const QString text = rows.value(1).toString().trimmed();
            const int pixels = metrics.horizontalAdvance(text);
            if (pixels > widestPixels) {
                widest = rows.value(0).toLongLong();
                widestPixels = pixels;
                widestText = text;
            }
        }
        // widest stays -1 unless some value is wider than 0 pixels, so a column of only empty
        // values fails here.
        QVERIFY(widest >= 0);
        // Loads the chosen record into the detail page, and the next line checks that the field
        // holds that same text.
        RecordDetailLoader(*m_connection, w->qrBianMa, w->qrTiaoMa).reload(widest);
        QCOMPARE(field->text().trimmed(), widestText);
        QVERIFY(field->isVisible());

        // The room the field has for its text: inside its frame, less the
        // margin a line edit keeps on either side.
        QStyleOptionFrame option;
        option.initFrom(field);
        option.lineWidth = field->hasFrame() ? field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, field) : 0;
        const QMargins margins = field->textMargins();
        // Room is the contents rectangle less the text margins and the 2 pixels a line edit keeps
        // on each side: a 300-pixel contents rectangle with no text margins leaves 296.
        const int room = field->style()->subElementRect(QStyle::SE_LineEditContents, &option, field).width() - margins.left()
                         - margins.right() - 2 * 2;
        QVERIFY2(widestPixels <= room,
                 qPrintable(QStringLiteral("%1 (%2 px) in %3 px").arg(widestText).arg(widestPixels).arg(room)));
        // And the field lies whole on the page.
        const QRect onPage(field->mapTo(w->tabDetail, QPoint()), field->size());
        QVERIFY(w->tabDetail->rect().contains(onPage));
    }

    // The price column of the result grid shows the whole price.
    void resultGridShowsWholePrices_data()
    {
        QTest::addColumn<QSize>("client");
        QTest::newRow("800x600") << QSize(800, 600);
        QTest::newRow("1024x768") << QSize(1024, 768);
    }

    void resultGridShowsWholePrices()
    {
        QFETCH(QSize, client);
        auto w = showKiosk(m_connection.get(), client);
        QVERIFY(w);
        w->lbBeginClick();
        // A % in the book number field is expected to find more than 100 records, as checked
        // below.
        w->edBookNo->setText(QStringLiteral("%"));
        w->btFindBegin->click();
        QVERIFY2(testMessages().take().isEmpty(), "the search failed");
        // Loads every row, not only the first fetched batch, so the widest price is found over all
        // of them.
        w->qrMain->fetchAll();
        const QAbstractItemModel *model = w->dbgList->model();
        int price = -1;
        // The column is found by its header text, so the test does not hang on the column order.
        for (int c = 0; c < model->columnCount(); ++c) {
            if (model->headerData(c, Qt::Horizontal).toString() == QStringLiteral("价格"))
                price = c;
        }
        QVERIFY(price >= 0);
        const QFontMetrics metrics(w->dbgList->font());
        int widest = 0;
        QString widestText;
        for (int r = 0; r < model->rowCount(); ++r) {
            const QString text = model->index(r, price).data().toString();
            if (metrics.horizontalAdvance(text) > widest) {
                widest = metrics.horizontalAdvance(text);
                widestText = text;
            }
        }
        QVERIFY(model->rowCount() > 100);
        // A cell keeps a few pixels of margin on either side of its text.
        const int room = w->dbgList->columnWidth(price)
                         - 2 * (w->dbgList->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1);
        QVERIFY2(widest <= room, qPrintable(QStringLiteral("%1 (%2 px) in %3 px").arg(widestText).arg(widest).arg(room)));
    }

    void nothingFoundIsSaidAfterTheCriteria()
    {
        auto w = searchScreen(m_connection.get());
        QVERIFY(w);
        // Clears the messages left from the set-up, so the later check sees only what the search
        // showed.
        testMessages().take();
        search(w.get(), QStringLiteral("没有这样的书名"));
        QCOMPARE(w->qrMain->rowCount(), 0);
        // An empty result shows no message box: the result page opens and the criteria line ends
        // with the not-found note.
        QCOMPARE(w->lbWhere->text(), QStringLiteral("查询条件：(题名 包含 没有这样的书名)——没有找到符合条件的图书"));
        QVERIFY(testMessages().take().isEmpty());
        QCOMPARE(w->pagFind->currentWidget(), w->tabList);

        search(w.get(), QStringLiteral("红楼梦"));
        QVERIFY(w->qrMain->rowCount() > 0);
        // A search that finds rows drops the note again, so it is not left over from the search
        // before.
        QCOMPARE(w->lbWhere->text(), QStringLiteral("查询条件：(题名 包含 红楼梦)"));
    }

    // The shelf code beside the copies, whole on the page at both screen
    // sizes, clear of the record and the copies.
    void shelfCodeOnTheDetailPage_data()
    {
        QTest::addColumn<QSize>("client");
        QTest::newRow("800x600") << QSize(800, 600);
        QTest::newRow("1024x768") << QSize(1024, 768);
    }

    void shelfCodeOnTheDetailPage()
    {
        QFETCH(QSize, client);
        auto w = showKiosk(m_connection.get(), client);
        QVERIFY(w);
        w->lbBeginClick();
        search(w.get(), QStringLiteral("红楼梦"));
        // F4 on the result grid opens the detail page of the current row.
        QTest::keyClick(w->dbgList, Qt::Key_F4);
        QCOMPARE(w->pagFind->currentWidget(), w->tabDetail);
        QVERIFY(w->dbgTiaoMa->model()->rowCount() > 0);
        const QLabel *code = w->detailPage->imgShelfCode();
        QVERIFY(code->isVisible());
        const QRect onPage(code->mapTo(w->tabDetail, QPoint(0, 0)), code->size());
        QVERIFY(w->tabDetail->rect().contains(onPage));
        // The label is at least as large as its picture, so the shelf code is shown whole.
        QVERIFY(code->width() >= code->pixmap().width());
        QVERIFY(code->height() >= code->pixmap().height());
        const QRect group(w->detailPage->grpTiaoMa()->mapTo(w->tabDetail, QPoint(0, 0)), w->detailPage->grpTiaoMa()->size());
        // Both rectangles are in the tab's coordinates; the shelf code must not overlap the copies
        // group.
        QVERIFY(!onPage.intersects(group));
        QVERIFY(!onPage.intersects(w->detailPage->grpDetail()->geometry()));
        // The grid still shows its rows.
        QVERIFY(w->dbgTiaoMa->viewport()->height() > 3 * w->dbgTiaoMa->rowHeight(0));
    }

    void countdownBeforeTheReset()
    {
        auto w = searchScreen(m_connection.get());
        QVERIFY(w);
        // Tick 1171 is the first to show the notice, with 30 seconds left; each later tick takes
        // one second off, so tick 1200 reads 1 and tick 1201 returns to the start screen.
        ticks(w.get(), 1170);
        QVERIFY(w->palIdle->isHidden());
        ticks(w.get(), 1);
        QVERIFY(w->palIdle->isVisible());
        QCOMPARE(w->palIdle->geometry(), w->rect());
        QCOMPARE(w->palIdle->lbIdleNotice()->text(), QStringLiteral("30 秒后返回首页，触摸屏幕或按任意键继续"));
        // To a screen reader a notification, which it reads out when it appears.
        QCOMPARE(QAccessible::queryAccessibleInterface(w->palIdle)->role(), QAccessible::Notification);
        ticks(w.get(), 1);
        QCOMPARE(w->palIdle->lbIdleNotice()->text(), QStringLiteral("29 秒后返回首页，触摸屏幕或按任意键继续"));
        ticks(w.get(), 28);
        QCOMPARE(w->palIdle->lbIdleNotice()->text(), QStringLiteral("1 秒后返回首页，触摸屏幕或按任意键继续"));
        QVERIFY(!w->isStartScreen());

        ticks(w.get(), 1);
        QVERIFY(w->isStartScreen());
        QVERIFY(w->palIdle->isHidden());
        // Once back on the start screen Timer1 is stopped, so the countdown does not run there.
        QVERIFY(!w->Timer1->isActive());
    }

    void noCountdownOnTheStartScreen()
    {
        auto w = showKiosk(m_connection.get());
        QVERIFY(w);
        // 1200 ticks would show the notice on the search screen; on the start screen it stays
        // hidden.
        ticks(w.get(), 1200);
        QVERIFY(w->palIdle->isHidden());
    }

    void inputTakesTheNoticeAway_data()
    {
        QTest::addColumn<QString>("input");
        QTest::newRow("key") << "key";
        QTest::newRow("pointer move") << "move";
        QTest::newRow("touch") << "touch";
    }

    void inputTakesTheNoticeAway()
    {
        QFETCH(QString, input);
        auto w = searchScreen(m_connection.get());
        QVERIFY(w);
        ticks(w.get(), 1180);
        QVERIFY(w->palIdle->isVisible());

        if (input == QLatin1String("key")) {
            // The key both takes the notice away and still reaches the field under it, so the
            // reader's typing is kept.
            QTest::keyClick(w->edName, Qt::Key_A);
            QCOMPARE(w->edName->text(), QStringLiteral("a"));
        } else if (input == QLatin1String("move")) {
            // A move 7 pixels from the cursor counts as the reader's, unlike the report at the
            // same place in pointerAtRestKeepsTheNotice.
            const QPoint at = QCursor::pos() + QPoint(7, 7);
            QMouseEvent move(QEvent::MouseMove, w->palIdle->mapFromGlobal(QPointF(at)), QPointF(at), Qt::NoButton,
                             Qt::NoButton, Qt::NoModifier);
            QCoreApplication::sendEvent(w->palIdle, &move);
        } else {
            // A click on the notice itself stands for a touch.
            QTest::mouseClick(w->palIdle, Qt::LeftButton, {}, QPoint(10, 10));
        }
        QVERIFY(w->palIdle->isHidden());
        // Each of the three inputs also sets IdleTicks back to zero, not only hides the notice.
        QCOMPARE(w->IdleTicks.value(), 0);

        // The count starts again: a full 1170 ticks before the next notice.
        ticks(w.get(), 1170);
        QVERIFY(w->palIdle->isHidden());
        ticks(w.get(), 1);
        QCOMPARE(w->palIdle->lbIdleNotice()->text(), QStringLiteral("30 秒后返回首页，触摸屏幕或按任意键继续"));
    }

    // The notice slides under a pointer at rest: the window system's report
    // of the pointer where it already was is no reader's move.
    void pointerAtRestKeepsTheNotice()
    {
        auto w = searchScreen(m_connection.get());
        QVERIFY(w);
        ticks(w.get(), 1180);
        const QPoint at = QCursor::pos();
        // The same event as the move case of inputTakesTheNoticeAway, but at the cursor's present
        // place, which must not count as input.
        QMouseEvent move(QEvent::MouseMove, w->palIdle->mapFromGlobal(QPointF(at)), QPointF(at), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QCoreApplication::sendEvent(w->palIdle, &move);
        QVERIFY(w->palIdle->isVisible());
    }

    void resetClearsTheSearchWhenAsked_data()
    {
        QTest::addColumn<QByteArray>("key");
        QTest::addColumn<bool>("cleared");
        // Only a CLEARONIDLE of exactly 1 clears; a missing key, 0 or any other text keeps the
        // search.
        QTest::newRow("no value") << QByteArray("[General]\nODBCNAME=LibODBC\n") << false;
        QTest::newRow("off") << QByteArray("[General]\nCLEARONIDLE=0\n") << false;
        QTest::newRow("neither 1 nor 0") << QByteArray("[General]\nCLEARONIDLE=yes\n") << false;
        QTest::newRow("on") << QByteArray("[General]\nCLEARONIDLE=1\n") << true;
    }

    void resetClearsTheSearchWhenAsked()
    {
        QFETCH(QByteArray, key);
        QFETCH(bool, cleared);
        // The key is written before searchScreen builds the window.
        QVERIFY(TestEnv::writeRegistryKey(m_dir, TestEnv::Hive::Machine, key));
        auto w = searchScreen(m_connection.get());
        QVERIFY(w);
        w->edAuthor->setText(QStringLiteral("曹雪芹"));
        w->cbJieZhi->setCurrentIndex(1);
        search(w.get(), QStringLiteral("红楼梦"));
        QVERIFY(w->qrMain->rowCount() > 0);
        w->pagFind->setCurrentWidget(w->tabDetail);
        QVERIFY(!w->detailPage->field(QStringLiteral("bm_name"))->text().isEmpty());
        // Opens the operator panel and fills it, so the checks below also cover what the return
        // does to the code field.
        w->btExitClick();
        w->edCode->setText(QStringLiteral("op1"));
        w->edPass->setText(QStringLiteral("secret"));
        const QString where = w->lbWhere->text();

        // 1201 ticks run the whole countdown and reach the start screen.
        ticks(w.get(), 1201);
        QVERIFY(w->isStartScreen());
        if (cleared) {
            // Each of the nine numbered entry fields must be empty; the object name in the failure
            // text says which one was not.
            for (int number = 1; number <= 9; ++number)
                QVERIFY2(w->editByNumber(number)->text().isEmpty(), qPrintable(w->editByNumber(number)->objectName()));
            QCOMPARE(w->cbJieZhi->currentIndex(), 0);
            QCOMPARE(w->qrMain->rowCount(), 0);
            // The criteria line falls back to its bare prefix, and the detail page loses its
            // record, its copies and its shelf code.
            QCOMPARE(w->lbWhere->text(), QStringLiteral("查询条件："));
            QVERIFY(w->detailPage->field(QStringLiteral("bm_name"))->text().isEmpty());
            QCOMPARE(w->dbgTiaoMa->model()->rowCount(), 0);
            QVERIFY(w->detailPage->imgShelfCode()->isHidden());
        } else {
            // Without clearing, the inputs, the result rows, the criteria line and the open record
            // all survive the return to the start screen.
            QCOMPARE(w->edName->text(), QStringLiteral("红楼梦"));
            QCOMPARE(w->edAuthor->text(), QStringLiteral("曹雪芹"));
            QCOMPARE(w->edCode->text(), QStringLiteral("op1"));
            QCOMPARE(w->cbJieZhi->currentIndex(), 1);
            QVERIFY(w->qrMain->rowCount() > 0);
            QCOMPARE(w->lbWhere->text(), where);
            QVERIFY(!w->detailPage->field(QStringLiteral("bm_name"))->text().isEmpty());
        }
    }
};

QTEST_MAIN(TestKioskReader)
#include "tst_kiosk_reader.moc"
