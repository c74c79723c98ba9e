/*
 * Turns a composed demo record into the values of one lib_bianma row, fills its two ISBN fields,
 * and formats the catalogue's date-time text. Empty texts and initials, and a page count of zero,
 * become null QVariants, so rows store null rather than empty strings.
 */
#include "DemoRecord.h"

#include "data/IsbnCheck.h"

namespace {

// An empty or null string gives an invalid QVariant, which the writers store as NULL.
QVariant text(const QString &value)
{
    return value.isEmpty() ? QVariant() : QVariant(value);
}

QVariant initials(const Phrase &phrase)
{
    return text(phrase.initials);
}

} // namespace

// The writers bind value i to column i of the schema, so reordering this list shifts every later
// value into the wrong column. The copy count is written as a double.
QVariantList DemoRecord::bianmaRow() const
{
    const DemoRecord &r = *this;
    return {r.code,
            text(r.bookno),
            text(r.name.text),
            text(r.namefu.text),
            text(r.namesec),
            initials(r.name),
            initials(r.namefu),
            text(r.author.text),
            text(r.authorsec.text),
            initials(r.author),
            initials(r.authorsec),
            text(r.publish),
            text(r.paddress),
            text(r.pdate),
            text(r.bcbs),
            r.pages > 0 ? QVariant(r.pages) : QVariant(),
            text(r.chart),
            text(r.kaiben),
            text(r.appendix),
            double(r.copies.size()),
            r.price,
            text(r.bookid),
            text(r.isbn),
            text(r.serious.text),
            initials(r.serious),
            text(r.sauthor),
            text(r.subject),
            text(r.allclass),
            text(r.additional),
            text(r.summary),
            text(r.link),
            text(r.country),
            text(r.user),
            text(r.date),
            text(r.mark),
            text(r.cotinue),
            r.jiezhi,
            r.dzlx,
            r.zhd};
}

// Worked example: registrant "5063" leaves 4 item digits, so item 12 becomes "0012", nine is
// "750630012" and twelve is "978750630012", and the EAN-13 check digit completes isbn.
// rightJustified pads but never cuts, so item must fit in 8 minus the registrant's length digits.
void DemoRecord::setIsbn(const QString &registrant, int item, IsbnStyle style)
{
    const int itemDigits = 8 - int(registrant.size());
    const QString itemText = QString::number(item).rightJustified(itemDigits, u'0');
    const QString nine = QStringLiteral("7") + registrant + itemText;
    const QString twelve = QStringLiteral("978") + nine;
    isbn = twelve + IsbnCheck::ean13(twelve);
    // The ten-digit form takes its own check from the nine digits; the thirteen-digit form reuses
    // the last digit of isbn.
    if (style == IsbnStyle::Isbn10)
        bookid = QStringLiteral("7-%1-%2-%3").arg(registrant, itemText).arg(IsbnCheck::isbn10(nine));
    else
        bookid = QStringLiteral("978-7-%1-%2-%3").arg(registrant, itemText).arg(isbn.back());
}

// Written by hand: QDate::toString and arg() were a tenth of the time of a
// large catalogue.
QString DemoRecord::dateTime(const QDate &date, int hour, int minute, int second)
{
    // Exactly 19 UTF-16 units with no terminator; the QString below is built with an explicit
    // length.
    char16_t buf[19];
    // Writes the low `digits` digits of value from right to left, zero-padded: put(5, 3, 2) writes
    // "03", while a larger value loses its high digits.
    auto put = [&buf](int at, int value, int digits) {
        for (int i = digits - 1; i >= 0; --i, value /= 10)
            buf[at + i] = char16_t(u'0' + value % 10);
    };
    put(0, date.year(), 4);
    buf[4] = u'-';
    put(5, date.month(), 2);
    buf[7] = u'-';
    put(8, date.day(), 2);
    buf[10] = u' ';
    put(11, hour, 2);
    buf[13] = u':';
    put(14, minute, 2);
    buf[16] = u':';
    put(17, second, 2);
    // QChar and char16_t are both one 16-bit code unit, so the buffer reads as QChars unchanged.
    return QString(reinterpret_cast<const QChar *>(buf), 19);
}
