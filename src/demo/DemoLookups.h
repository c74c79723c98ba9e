#pragma once

// The rows of the demo catalogue's look-up tables, which the records refer to
// by number, and its operators.
namespace DemoLookups {

// Numbers 99 are used by records and a copy on purpose and have no row: such a
// record shows no detail, such a copy is not listed.

inline constexpr int kMissing = 99;

struct IdName
{
    int id;
    const char16_t *name;
};

// 3 keeps the trailing blanks it was typed with; 5 holds a colon, which the
// media type box must keep when it splits "5:CD:ROM" at the first colon; 4 has
// no records, so a search by it finds nothing.
inline constexpr IdName kMediaTypes[] = {{1, u"图书"},   {2, u"光盘"}, {3, u"期刊   "}, {4, u"报纸"},
                                         {5, u"CD:ROM"}, {6, u"磁带"}, {7, u"视频资料"}};
inline constexpr IdName kAudiences[] = {{1, u"成人"}, {2, u"少儿"}, {3, u"青少年"}, {4, u"专业人员"}};
inline constexpr IdName kBindings[] = {{1, u"平装"}, {2, u"精装"}, {3, u"线装"}, {4, u"简装"}};
inline constexpr IdName kLocations[] = {{1, u"中文图书借阅室"}, {2, u"中文图书阅览室"}, {3, u"外文书库"}, {4, u"少儿借阅室"},
                                        {5, u"电子阅览室"},     {6, u"过刊库"},         {7, u"保存本库"}};

struct Operator
{
    const char16_t *code;
    const char16_t *password;
};
// Plain-text passwords, as the operators table keeps them. "night" has a quote in
// its password, 张敏 a Chinese code.
inline constexpr Operator kOperators[] = {{u"lib01", u"123456"},
                                          {u"lib02", u"library"},
                                          {u"chenjing", u"cj2008"},
                                          {u"night", u"o'clock"},
                                          {u"张敏", u"zm1234"}};

} // namespace DemoLookups
