#include "CopyStatus.h"

#include "data/unTools.h"

#include <iterator>

namespace CopyStatus {

namespace {

struct Code
{
    const char *code;
    const char16_t *words;
    unsigned rgb;
};

// The one list of the codes, in the legend's order: the grid's words and the
// legend under it are both made from it, so they say the same.
constexpr Code kCodes[] = {
    {"0", u"正常", 0x2E8B57}, {"1", u"借出", 0xE07B00}, {"3", u"不外借", 0x1E64C8},
    {"4", u"丢失", 0xC62828}, {"9", u"注销", 0x808080},
};

QString legendPart(const Code &code)
{
    return QLatin1String(code.code) + QLatin1Char('-') + QString::fromUtf16(code.words);
}

} // namespace

std::optional<Meaning> meaning(const QString &code)
{
    const QString c = unTools::trimBlanks(code);
    for (const Code &known : kCodes) {
        if (c == QLatin1String(known.code))
            return Meaning{QString::fromUtf16(known.words), known.rgb};
    }
    return std::nullopt;
}

QStringList legendLines()
{
    // Two lines under the grid: the first three codes after "标志:", the
    // last two on a line of their own.
    QString first = QStringLiteral("标志:");
    QString second;
    for (size_t i = 0; i < std::size(kCodes); ++i)
        (i < 3 ? first : second) += legendPart(kCodes[i]);
    return {first, second};
}

QString shown(const QString &code)
{
    const QString c = unTools::trimBlanks(code);
    const std::optional<Meaning> m = meaning(c);
    return m ? c + QLatin1Char(' ') + m->words : c;
}

} // namespace CopyStatus
