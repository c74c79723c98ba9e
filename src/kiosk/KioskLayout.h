#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

// Where the kiosk window puts its controls for a client area of W x H. The
// start screen keeps the proportions of an 800 x 600 design; the search
// screen stretches its pages and centres the groups on them. Every division
// truncates toward zero, so a page smaller than its group gives a small
// negative offset rather than one pixel more.
namespace KioskLayout {

inline constexpr int kBannerHeight = 60;
inline constexpr int kKeyboardBelowGroup = 270;

struct Input
{
    QSize client;
    QSize lbComp, lbWww, palExit, palBegin, btExit, grpExit;
    QSize grpFind, grpDetail;
    // How much smaller a page is than the page control holding it (tab row
    // and frame), which depends on the style.
    QSize pageFrame;
};

struct Result
{
    QRect imgBack;
    QPoint lbLine1, lbLine2, lbLine3, lbComp, lbWww, palExit, palBegin;
    QRect palFind, imgLeft, pagFind;
    QSize page;
    QPoint grpFind, grpDetail, palKeyboard;
    QPoint btExit, grpExit;
    QRect dbgList;
};

Result compute(const Input &in);

} // namespace KioskLayout
