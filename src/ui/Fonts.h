#pragma once

// The windows ask for "宋体" and "楷体_GB2312". fontconfig knows neither, and
// with LANG=C its fallback for Chinese is a Japanese font, so the station maps
// both names onto Simplified Chinese families itself.
#include <QFont>

namespace Fonts {
inline constexpr auto kSong = u"宋体";
inline constexpr auto kKai = u"楷体_GB2312";
void install();
// The two faces at a size in pixels, as the windows ask for them.
QFont song(int pixelSize, bool bold = false);
QFont kai(int pixelSize, bool bold = false);
} // namespace Fonts
