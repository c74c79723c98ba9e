#include "IsbnNormaliser.h"

#include "data/Gbk.h"
#include "data/IsbnCheck.h"
#include "data/unTools.h"

namespace Isbn {

QString normalise(const QString &fieldText)
{
    const QString trimmed = unTools::trimBlanks(fieldText);
    QString s = trimmed;
    s.remove(QLatin1Char('-'));
    // Lengths are those of the GBK text: a Chinese character counts twice, so
    // nine digits and one Chinese character are not a ten-character ISBN.
    const qsizetype bytes = Gbk::encode(s).size();

    if (bytes == 10 && s.size() == 10 && unTools::isAllDigits(s.left(9))) {
        // The old check character (a digit or "X") is dropped unexamined; the
        // EAN-13 one is computed over "978" and the nine digits.
        const QString twelve = QStringLiteral("978") + s.left(9);
        return twelve + IsbnCheck::ean13(twelve);
    }
    // A thirteen-digit value keeps its check digit as typed, right or wrong.
    if (bytes == 13 && unTools::isAllDigits(s))
        return s;
    return trimmed;
}

} // namespace Isbn
