/*
 * Turns the client size and the current sizes of the fixed-size controls into their positions.
 * Start-screen points scale from the 800 x 600 design. The search screen fills the area below the
 * banner, and its groups are centred on the page size that remains once the page control's frame
 * is taken off.
 */
#include "KioskLayout.h"

namespace KioskLayout {

namespace {

// Top-left corner that centres `group` on `page`: a 740 x 480 page and a 600 x 300 group give (70,
// 90).
QPoint centred(QSize page, QSize group)
{
    return {(page.width() - group.width()) / 2, (page.height() - group.height()) / 2};
}

} // namespace

Result compute(const Input &in)
{
    const int W = in.client.width();
    const int H = in.client.height();
    Result r;
    r.imgBack = QRect(0, 0, W, H);
    // At 1024 x 768: x = 337920 / 800 = 422, plus 28 is 450; y = 299520 / 600 = 499. At 800 x 600
    // it is (358, 390).
    r.lbLine1 = QPoint(W * 330 / 800 + 28, H * 390 / 600);
    r.lbLine2 = QPoint(W * 330 / 800, r.lbLine1.y() + 24);
    r.lbLine3 = QPoint(W * 330 / 800, r.lbLine1.y() + 48);
    r.lbComp = QPoint((W - in.lbComp.width()) / 2, H - 60);
    r.lbWww = QPoint((W - in.lbWww.width()) / 2, H - 40);
    r.palExit = QPoint(16, H - in.palExit.height() - 16);
    r.palBegin = QPoint(W - in.palBegin.width() - 16, r.palExit.y());

    r.palFind = QRect(0, 0, W, H);
    r.imgLeft = QRect(0, 0, W, kBannerHeight);
    r.pagFind = QRect(0, kBannerHeight, W, H - kBannerHeight);
    // `pageFrame` is measured by the caller from the style, so the page size here matches the one
    // Qt will give the pages.
    r.page = r.pagFind.size() - in.pageFrame;
    r.grpFind = centred(r.page, in.grpFind);
    r.btExit = QPoint(W - in.btExit.width() - 2, 2);
    r.grpExit = QPoint(W - in.grpExit.width() - 2, 2);
    // The grid sits inset on the page: 4 pixels at the sides and bottom, 16 at the top.
    r.dbgList = QRect(4, 16, r.page.width() - 8, r.page.height() - 20);
    r.grpDetail = centred(r.page, in.grpDetail);
    // The keyboard follows the find group, left-aligned with it and a fixed distance below its
    // top.
    r.palKeyboard = QPoint(r.grpFind.x(), r.grpFind.y() + kKeyboardBelowGroup);
    return r;
}

} // namespace KioskLayout
