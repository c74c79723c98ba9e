#pragma once

// The windows ask for "宋体" and "楷体_GB2312". fontconfig knows neither, and
// with LANG=C its fallback for Chinese is a Japanese font, so the station maps
// both names onto Simplified Chinese families itself.
namespace Fonts {
inline constexpr auto kSong = u"宋体";
inline constexpr auto kKai = u"楷体_GB2312";
void install();
} // namespace Fonts
