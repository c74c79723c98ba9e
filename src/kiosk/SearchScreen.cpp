#include "SearchScreen.h"

#include "KioskLayout.h"
#include "PageControl.h"
#include "Pictures.h"
#include "search/CopiesModel.h"
#include "search/DetailPage.h"
#include "search/FullRecordModel.h"
#include "search/ResultPage.h"
#include "search/SearchResultModel.h"
#include "ui/Colours.h"
#include "ui/Fonts.h"

#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTableView>

void SearchScreenUi::setupSearchScreen(QWidget *window)
{
    // A plain panel: a screen reader takes a frame for a window of its own
    // and would not follow the focus into it.
    palFind = new QWidget(window);
    palFind->setObjectName(QStringLiteral("palFind"));
    palFind->setAutoFillBackground(true);
    palFind->hide();

    imgLeft = new QLabel(palFind);
    imgLeft->setObjectName(QStringLiteral("imgLeft"));
    imgLeft->setPixmap(QPixmap(Pictures::kBanner));
    imgLeft->setScaledContents(true);
    imgLeft->setGeometry(0, 0, window->width(), KioskLayout::kBannerHeight);

    pagFind = new PageControl(palFind);
    pagFind->setObjectName(QStringLiteral("pagFind"));
    pagFind->setFont(Fonts::song(15));
    pagFind->move(0, KioskLayout::kBannerHeight);
    pagFind->setIconSize(QSize(16, 16));

    tabFind = new QWidget;
    tabFind->setObjectName(QStringLiteral("tabFind"));
    qrMain = new SearchResultModel(window);
    qrBianMa = new FullRecordModel(window);
    qrTiaoMa = new CopiesModel(window);
    resultPage = new ResultPage(qrMain);
    tabList = resultPage;
    lbWhere = resultPage->lbWhere();
    dbgList = resultPage->dbgList();
    // A reader hears the grid by the caption of its page.
    dbgList->setAccessibleName(QStringLiteral("查询结果(F3)"));
    detailPage = new DetailPage(qrBianMa, qrTiaoMa);
    tabDetail = detailPage;
    tabDetail->setObjectName(QStringLiteral("tabDetail"));
    dbgTiaoMa = detailPage->dbgTiaoMa();
    pagFind->addTab(tabFind, QIcon(Pictures::kTabFind), QStringLiteral("查询条件(F2)"));
    pagFind->addTab(tabList, QIcon(Pictures::kTabList), QStringLiteral("查询结果(F3)"));
    pagFind->addTab(tabDetail, QIcon(Pictures::kTabDetail), QStringLiteral("图书明细(F4)"));
    pagFind->setCurrentWidget(tabFind);

    // In the tab row, right of the tabs; made after the page control so it
    // lies on top of it. Where the style draws wider tabs than 392 pixels it
    // moves right rather than cover the last one.
    Panel2 = new QLabel(QStringLiteral("最佳屏幕分辨率：800x600"), palFind);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->setFont(Fonts::song(12));
    Colours::setTextColour(Panel2, Colours::kNavy);
    Panel2->adjustSize();
    Panel2->move(qMax(392, pagFind->tabBar()->sizeHint().width() + 8), 64);
}

void SearchScreenUi::setupExitButton(QWidget *window)
{
    btExit = new QPushButton(QStringLiteral("退出(F12)"), window);
    btExit->setObjectName(QStringLiteral("btExit"));
    btExit->resize(75, 25);
    btExit->hide();
}
