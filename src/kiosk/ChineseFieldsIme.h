#pragma once

// Whether the system input method may work in the fields that take Chinese
// text (title, author, publisher, subject, series).
enum class ChineseFieldsIme { Open, Closed };

// A reader searching by pinyin initials types Latin letters, and the
// on-screen pinyin strip commits finished characters itself; in both cases an
// open input method would catch the letters first. `pinYinStrip` counts only
// while the keyboard is open: a closed keyboard types nothing.
constexpr ChineseFieldsIme chineseFieldsIme(bool pinYinCodes, bool keyboardOpen, bool pinYinStrip)
{
    return pinYinCodes || (keyboardOpen && pinYinStrip) ? ChineseFieldsIme::Closed : ChineseFieldsIme::Open;
}
