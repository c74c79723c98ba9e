// The layout table of the kiosk window, as a pure function and on the window.

#include "KioskFixture.h"
#include "kiosk/KioskLayout.h"
#include "kiosk/PageControl.h"
#include "kiosk/StartPanel.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTableView>

// Checks KioskLayout::compute against fixed positions, then checks that a shown window puts its
// widgets where the same rules place them, at two client sizes.
class TestKioskLayout : public QObject
{
    Q_OBJECT

private slots:
    void startScreenProportions_data();
    void startScreenProportions();
    void centringTruncatesTowardZero();
    void windowFollowsTable_data();
    void windowFollowsTable();
};

namespace {

// Builds a layout input for the given client size with fixed widget sizes, so the expected
// positions below can be written as plain numbers, such as 150 for the width of lbComp.
KioskLayout::Input sampleInput(QSize client)
{
    KioskLayout::Input in;
    in.client = client;
    in.lbComp = QSize(150, 17);
    in.lbWww = QSize(231, 17);
    in.palExit = QSize(137, 33);
    in.palBegin = QSize(137, 33);
    in.btExit = QSize(75, 25);
    in.grpExit = QSize(185, 113);
    in.grpFind = QSize(657, 415);
    in.grpDetail = QSize(600, 400);
    // Taken off the page control's size to give the page: a 640 x 480 client has a page control of
    // 640 x 420 below the 60-pixel banner, and so a page of 636 x 390.
    in.pageFrame = QSize(4, 30);
    return in;
}

} // namespace

void TestKioskLayout::startScreenProportions_data()
{
    QTest::addColumn<QSize>("client");
    QTest::addColumn<QPoint>("line1");
    QTest::addColumn<QPoint>("line2");
    QTest::addColumn<QPoint>("line3");

    QTest::newRow("800x600 design") << QSize(800, 600) << QPoint(358, 390) << QPoint(330, 414) << QPoint(330, 438);
    QTest::newRow("1024x768") << QSize(1024, 768) << QPoint(450, 499) << QPoint(422, 523) << QPoint(422, 547);
    // 1366 * 330 / 800 = 563.475 and 768 * 390 / 600 = 499.2: both cut down.
    QTest::newRow("1366x768 fractions cut") << QSize(1366, 768) << QPoint(591, 499) << QPoint(563, 523) << QPoint(563, 547);
}

void TestKioskLayout::startScreenProportions()
{
    QFETCH(QSize, client);
    // Every position follows from the client size and the fixed input sizes alone, so no window is
    // needed here.
    const auto r = KioskLayout::compute(sampleInput(client));
    QFETCH(QPoint, line1);
    QCOMPARE(r.lbLine1, line1);
    QFETCH(QPoint, line2);
    QCOMPARE(r.lbLine2, line2);
    QFETCH(QPoint, line3);
    QCOMPARE(r.lbLine3, line3);
    // The two labels are centred across the width, 60 and 40 pixels above the bottom; the two
    // panels keep 16 pixels from the bottom and from their own side.
    QCOMPARE(r.lbComp, QPoint((client.width() - 150) / 2, client.height() - 60));
    QCOMPARE(r.lbWww, QPoint((client.width() - 231) / 2, client.height() - 40));
    QCOMPARE(r.palExit, QPoint(16, client.height() - 33 - 16));
    QCOMPARE(r.palBegin, QPoint(client.width() - 137 - 16, client.height() - 33 - 16));
}

void TestKioskLayout::centringTruncatesTowardZero()
{
    // A 640 x 480 screen: the page (636 x 390) is smaller than the criteria
    // group, and a negative half is cut toward zero (-21 / 2 is -10, -25 / 2
    // is -12), not down.
    const auto r = KioskLayout::compute(sampleInput(QSize(640, 480)));
    QCOMPARE(r.page, QSize(636, 390));
    QCOMPARE(r.grpFind, QPoint(-10, -12));
    // The keyboard panel keeps 270 pixels below the top of the criteria group, even when that top
    // is negative.
    QCOMPARE(r.palKeyboard, QPoint(-10, -12 + 270));
    // (636 - 600) / 2 is 18 and (390 - 400) / 2 is -5.
    QCOMPARE(r.grpDetail, QPoint(18, -5));
    // The result grid keeps 4 pixels on each side, 16 at the top and 4 at the bottom: 636 - 8 is
    // 628 and 390 - 20 is 370.
    QCOMPARE(r.dbgList, QRect(4, 16, 628, 370));
}

void TestKioskLayout::windowFollowsTable_data()
{
    QTest::addColumn<QSize>("client");
    QTest::addColumn<QPoint>("line1");
    QTest::newRow("800x600") << QSize(800, 600) << QPoint(358, 390);
    QTest::newRow("1024x768") << QSize(1024, 768) << QPoint(450, 499);
}

void TestKioskLayout::windowFollowsTable()
{
    QFETCH(QSize, client);
    const int W = client.width();
    const int H = client.height();
    auto w = showKiosk(client);
    QVERIFY(w);
    // Waits until the window really has the asked size, because every expected position below is
    // worked out from W and H.
    QTRY_COMPARE(w->size(), client);

    QCOMPARE(w->imgBack->geometry(), QRect(0, 0, W, H));
    QFETCH(QPoint, line1);
    QCOMPARE(w->lbLine1->pos(), line1);
    QCOMPARE(w->lbLine2->pos(), QPoint(W * 330 / 800, w->lbLine1->y() + 24));
    QCOMPARE(w->lbLine3->pos(), QPoint(W * 330 / 800, w->lbLine1->y() + 48));
    QCOMPARE(w->lbComp->pos(), QPoint((W - w->lbComp->width()) / 2, H - 60));
    QCOMPARE(w->lbWww->pos(), QPoint((W - w->lbWww->width()) / 2, H - 40));
    QCOMPARE(w->palExit->geometry(), QRect(16, H - 33 - 16, 137, 33));
    QCOMPARE(w->palBegin->geometry(), QRect(W - 137 - 16, H - 33 - 16, 137, 33));
    // The exit button and the exit group both keep 2 pixels from the top and the right edge.
    QCOMPARE(w->btExit->geometry(), QRect(W - 75 - 2, 2, 75, 25));
    QCOMPARE(w->grpExit->pos(), QPoint(W - 185 - 2, 2));

    // Laid out while the search screen was hidden: the page size used for the
    // centring must be the one Qt gives the pages once they show.
    w->lbBeginClick();
    QCOMPARE(w->palFind->geometry(), QRect(0, 0, W, H));
    QCOMPARE(w->imgLeft->geometry(), QRect(0, 0, W, 60));
    QCOMPARE(w->pagFind->geometry(), QRect(0, 60, W, H - 60));
    // The real size of tabFind, read after the search screen shows, is the reference: pageSizeFor
    // must predict it from the page control's size, or the centring checked next would be off.
    const QSize page = w->tabFind->size();
    QCOMPARE(w->pagFind->pageSizeFor(w->pagFind->size()), page);
    QCOMPARE(w->grpFind->geometry(), QRect((page.width() - 657) / 2, (page.height() - 415) / 2, 657, 415));
    QCOMPARE(w->palKeyboard->pos(), w->grpFind->pos() + QPoint(0, 270));
    QCOMPARE(w->dbgList->geometry(), QRect(4, 16, page.width() - 8, page.height() - 20));
}

QTEST_MAIN(TestKioskLayout)
#include "tst_kiosk_layout.moc"
