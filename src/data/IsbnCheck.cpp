/*
 * Computes ISBN check characters from weighted sums of ASCII digits.
 */
#include "IsbnCheck.h"

namespace IsbnCheck {

namespace {

int digitAt(QStringView digits, qsizetype i)
{
    return digits.at(i).unicode() - u'0';
}

} // namespace

QChar isbn10(QStringView nine)
{
    int sum = 0;
    for (qsizetype i = 0; i < 9; ++i)
        sum += int(10 - i) * digitAt(nine, i);
    // For 030640615 the sum is 130, 130 % 11 is 9, so the check is 2; the outer % 11 makes a
    // remainder of 0 give 0, not 11.
    const int check = (11 - sum % 11) % 11;
    return check == 10 ? QChar(u'X') : QChar(u'0' + check);
}

QChar ean13(QStringView twelve)
{
    int sum = 0;
    for (qsizetype i = 0; i < 12; ++i)
        sum += digitAt(twelve, i) * (i % 2 == 0 ? 1 : 3);
    return QChar(u'0' + (10 - sum % 10) % 10);
}

} // namespace IsbnCheck
