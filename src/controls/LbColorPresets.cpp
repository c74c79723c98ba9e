/*
 * Maps each colour style to one fixed row of colours plus flat and gradient flags, which the
 * button then copies over its own properties in a single step.
 */
#include "LbColorPresets.h"

std::optional<LbColorPreset> lbColorPreset(TLbColorStyle style)
{
    switch (style) {
    case lcsGold:
        return LbColorPreset{0x00C0C0, 0x00FFFF, 0x008080, clNone, 0x00DFDF, false, true};
    case lcsChrome:
        return LbColorPreset{0xC0C0C0, 0xFFFFFF, 0x808080, clNone, clNone, false, true};
    case lcsBlue:
        return LbColorPreset{0xFF8000, 0xFFFF00, 0xFF0000, clNone, clNone, false, true};
    case lcsRed:
        return LbColorPreset{0x0000FF, 0xC0C0FF, 0x0000C0, clNone, clNone, false, true};
    case lcsUltraFlat1:
        return LbColorPreset{clBtnFace, 0xB59284, 0xB59284, 0xB59284, 0xDED3D6, true, false};
    case lcsUltraFlat2:
        return LbColorPreset{clBtnFace, 0x000000, 0x000000, 0x24DABC, 0x8CF6E4, true, false};
    case lcsAqua:
        return LbColorPreset{0xECCE94, 0xFCE6D4, 0x000000, clNone, clNone, false, true};
    case lcsCustom:
        break;
    }
    // lcsCustom, like any value not listed above, gives no preset, so the caller keeps its current
    // colours.
    return std::nullopt;
}
