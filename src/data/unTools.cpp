/*
 * Small text helpers: blank trimming, the supervisor check, a digit test, and a reversible digit
 * code for text.
 */
#include "unTools.h"

#include "Gbk.h"
#include "OpacError.h"

namespace unTools {

QString trimBlanks(const QString &text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    // Every code unit at or below 0x20, control characters as well as space, counts as blank; text
    // made only of blanks gives an empty string.
    while (begin < end && text.at(begin).unicode() <= 0x20)
        ++begin;
    while (end > begin && text.at(end - 1).unicode() <= 0x20)
        --end;
    return text.mid(begin, end - begin);
}

bool isSupervisor(const QString &code, const QString &password)
{
    return trimBlanks(code) == kSupervisorCode && trimBlanks(password) == kSupervisorPass;
}

bool isAllDigits(const QString &text)
{
    // Empty text passes.
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}

QString EncodeDigits(const QString &text)
{
    static constexpr char kDigit[4] = {'0', '3', '4', '7'};
    const QByteArray bytes = Gbk::encode(text);
    QString out;
    out.reserve(bytes.size() * 4);
    for (const char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        // Each GBK byte becomes four digits of two bits each, high bits first: 0x41 gives 3, 0, 0,
        // 3.
        for (int shift = 6; shift >= 0; shift -= 2)
            out.append(QLatin1Char(kDigit[(b >> shift) & 3]));
    }
    return out;
}

QString DecodeDigits(const QString &digits)
{
    // A length that is not a multiple of four decodes to empty text, with no error.
    if (digits.size() % 4 != 0)
        return {};
    QByteArray bytes;
    bytes.reserve(digits.size() / 4);
    for (qsizetype i = 0; i < digits.size(); i += 4) {
        unsigned acc = 0;
        // Dividing by two turns 0, 3, 4 and 7 back into 0 to 3, so 3003 builds 1, 4, 16, 65, which
        // is the byte 0x41.
        for (qsizetype k = i; k < i + 4; ++k) {
            const QChar c = digits.at(k);
            if (c < u'0' || c > u'9')
                throw OpacError(QStringLiteral("'%1' is not a valid integer value").arg(c));
            // Digits 8 and 9 carry into the next group; the byte is cut to 8 bits.
            acc = acc * 4 + unsigned(c.unicode() - u'0') / 2;
        }
        bytes.append(char(acc % 256));
    }
    return Gbk::decode(bytes);
}

} // namespace unTools
