/*
 * Drops each "&" and keeps the character after it as is, so "&File" gives "File", "a&&b" gives
 * "a&b", and a trailing "&" vanishes.
 */
#include "LbCaption.h"

namespace LbCaption {

QString withoutAccelerator(const QString &caption)
{
    QString shown;
    shown.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption.at(i) == QLatin1Char('&')) {
            ++i;
            if (i == caption.size())
                break;
        }
        shown.append(caption.at(i));
    }
    return shown;
}

} // namespace LbCaption
