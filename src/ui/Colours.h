#pragma once

#include "controls/LbColor.h"

#include <QColor>

class QWidget;

// The station's named colours, for the palettes of its windows. Each is the
// flat button's colour of the same name (controls/LbColor.h, the layer below,
// where the keys and buttons keep theirs as stored values), so a colour is
// written down once for the whole station.
namespace Colours {

inline constexpr QColor kBlack = LbColor::plain(clBlack);
inline constexpr QColor kWhite = LbColor::plain(clWhite);
inline constexpr QColor kNavy = LbColor::plain(clNavy);
inline constexpr QColor kBlue = LbColor::plain(clBlue);
inline constexpr QColor kGreen = LbColor::plain(clGreen);
inline constexpr QColor kOlive = LbColor::plain(clOlive);
inline constexpr QColor kMaroon = LbColor::plain(clMaroon);
inline constexpr QColor kPurple = LbColor::plain(clPurple);
inline constexpr QColor kRed = LbColor::plain(clRed);
inline constexpr QColor kSilver = LbColor::plain(clSilver);
inline constexpr QColor kMoneyGreen = LbColor::plain(clMoneyGreen);
// The classic 3-D light: the face the grids, the read-only record fields and
// the start screen's panels are drawn on. A theme colour for the buttons
// (cl3DLight), a fixed one here, so the pages look the same on every desktop.
inline constexpr QColor kLightFace(227, 227, 227);

// A control's text colour, without a style sheet, which would stop the fonts
// from being inherited.
void setTextColour(QWidget *widget, const QColor &colour);
// A control filled with a colour of its own.
void setBackground(QWidget *widget, const QColor &colour);

} // namespace Colours
