/*
 * Reads the current sizes of the fixed-size controls into KioskLayout::Input and measures the page
 * frame from the page control. It then computes the layout and applies it: fixed-size controls are
 * only moved, and the banner, panels, page control and grid get full geometries. Both screens are
 * laid out, whichever is showing.
 */
#include "ScreenLayout.h"

#include "CriteriaPage.h"
#include "ExitBox.h"
#include "KioskLayout.h"
#include "PageControl.h"
#include "SearchScreen.h"
#include "StartPanel.h"
#include "StartScreen.h"
#include "input/SoftKeyboardPanel.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTableView>

void ScreenLayout::apply(QSize client, StartScreenUi &start, SearchScreenUi &search, CriteriaPageUi &criteria,
                         ExitBoxUi &exitBox)
{
    KioskLayout::Input in;
    in.client = client;
    in.lbComp = start.lbComp->size();
    in.lbWww = start.lbWww->size();
    in.palExit = start.palExit->size();
    in.palBegin = start.palBegin->size();
    in.btExit = search.btExit->size();
    in.grpExit = exitBox.grpExit->size();
    in.grpFind = criteria.grpFind->size();
    // Without a detail group an invalid size goes in; its computed position is never applied,
    // because the move below is skipped.
    in.grpDetail = search.grpDetail ? search.grpDetail->size() : QSize();
    // This is the rectangle below the banner that the page control receives in
    // KioskLayout::compute.
    const QSize pages(client.width(), client.height() - KioskLayout::kBannerHeight);
    // Frame = page control size minus page size. If an 800 x 540 control yields 796 x 510 pages,
    // the frame is 4 x 30.
    in.pageFrame = pages - search.pagFind->pageSizeFor(pages);

    const KioskLayout::Result r = KioskLayout::compute(in);
    start.imgBack->setGeometry(r.imgBack);
    start.lbLine1->move(r.lbLine1);
    start.lbLine2->move(r.lbLine2);
    start.lbLine3->move(r.lbLine3);
    start.lbComp->move(r.lbComp);
    start.lbWww->move(r.lbWww);
    start.palExit->move(r.palExit);
    start.palBegin->move(r.palBegin);
    search.palFind->setGeometry(r.palFind);
    search.imgLeft->setGeometry(r.imgLeft);
    search.pagFind->setGeometry(r.pagFind);
    criteria.grpFind->move(r.grpFind);
    search.btExit->move(r.btExit);
    exitBox.grpExit->move(r.grpExit);
    search.dbgList->setGeometry(r.dbgList);
    // Only a detail group that exists is moved; the other positions do not depend on it.
    if (search.grpDetail)
        search.grpDetail->move(r.grpDetail);
    criteria.palKeyboard->move(r.palKeyboard);
}
