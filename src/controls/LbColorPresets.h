#pragma once

#include "LbColor.h"
#include "LbSpeedButtonTypes.h"

#include <optional>

// One row of the colour presets a button can be given in one step.
struct LbColorPreset
{
    TColor color;
    TColor lightColor;
    TColor shadowColor;
    TColor colorWhenDown;
    TColor hotTrackColor;
    bool flat;
    bool gradient; // true: the button becomes bsModern, false: bsNormal
};

// The preset of a colour style; lcsCustom has none.
std::optional<LbColorPreset> lbColorPreset(TLbColorStyle style);
