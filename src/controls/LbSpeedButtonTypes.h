#pragma once

#include <QObject>

// The button's enumerations. They live in a namespace known to Qt's meta
// system, so properties and test output show their names, and are brought
// into the global scope, where the keyboard code uses them as plain names.
namespace LbButtons {
Q_NAMESPACE

enum TLbSpeedButtonStyle { bsNormal, bsEncarta, bsModern };
Q_ENUM_NS(TLbSpeedButtonStyle)

enum TLbColorStyle { lcsCustom, lcsGold, lcsChrome, lcsBlue, lcsRed, lcsUltraFlat1, lcsUltraFlat2, lcsAqua };
Q_ENUM_NS(TLbColorStyle)

enum TLbSpeedButtonLayout { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom };
Q_ENUM_NS(TLbSpeedButtonLayout)

enum TAlignment { taLeftJustify, taRightJustify, taCenter };
Q_ENUM_NS(TAlignment)

} // namespace LbButtons

using LbButtons::TAlignment;
using LbButtons::TLbColorStyle;
using LbButtons::TLbSpeedButtonLayout;
using LbButtons::TLbSpeedButtonStyle;
using enum LbButtons::TAlignment;
using enum LbButtons::TLbColorStyle;
using enum LbButtons::TLbSpeedButtonLayout;
using enum LbButtons::TLbSpeedButtonStyle;
