#include "CopyStatus.h"

#include "data/unTools.h"

namespace CopyStatus {

std::optional<Meaning> meaning(const QString &code)
{
    const QString c = unTools::trimBlanks(code);
    if (c == QLatin1String("0"))
        return Meaning{QStringLiteral("在架"), 0x2E8B57};
    if (c == QLatin1String("1"))
        return Meaning{QStringLiteral("借出"), 0xE07B00};
    if (c == QLatin1String("3"))
        return Meaning{QStringLiteral("不外借"), 0x1E64C8};
    if (c == QLatin1String("4"))
        return Meaning{QStringLiteral("丢失"), 0xC62828};
    if (c == QLatin1String("9"))
        return Meaning{QStringLiteral("注销"), 0x808080};
    return std::nullopt;
}

QString shown(const QString &code)
{
    const QString c = unTools::trimBlanks(code);
    const std::optional<Meaning> m = meaning(c);
    return m ? c + QLatin1Char(' ') + m->words : c;
}

} // namespace CopyStatus
