/*
 * Packs a '|'-separated source list into fixed 8-byte records and answers prefix queries by
 * scanning them. The constructor checks each entry, pads its syllable with spaces to six bytes and
 * appends the character's two bytes. select() trims and lowers the key and copies each record
 * whose leading bytes match it. The padded layout lets selectedHanZi find record k's character as
 * the two bytes ending at offset 8k.
 */
#include "PinYinTable.h"

#include <QByteArrayView>
#include <QFile>

namespace {

bool isLowerLetter(char c)
{
    return c >= 'a' && c <= 'z';
}

// Entry = syllable, one space, one double-byte character. Only such entries
// map onto an 8-byte record without cutting a syllable or a character in two.
bool isWellFormed(QByteArrayView entry)
{
    // The tail is always a space and two character bytes, so an 8-byte entry has a 5-letter
    // syllable; entries under 4 bytes give less than 1 and are rejected before any byte is read.
    const qsizetype syllableSize = entry.size() - 3;
    if (syllableSize < 1 || syllableSize > PinYin::kSyllableSize || entry.at(syllableSize) != ' ')
        return false;
    for (const char c : entry.first(syllableSize)) {
        if (!isLowerLetter(c))
            return false;
    }
    const auto lead = static_cast<unsigned char>(entry.at(syllableSize + 1));
    const auto trail = static_cast<unsigned char>(entry.at(syllableSize + 2));
    // Lead and trail byte ranges of one double-byte code; 0x7F is not accepted as a trail byte.
    return lead >= 0x81 && lead <= 0xFE && trail >= 0x40 && trail != 0x7F && trail <= 0xFE;
}

bool isBlank(char c)
{
    return static_cast<unsigned char>(c) <= 0x20;
}

} // namespace

const PinYinTable &PinYinTable::station()
{
    // A function-local static, built once on the first call under C++ static-initialisation rules
    // and then shared by every picker that uses the default table.
    static const PinYinTable table(PinYin::sourceList());
    return table;
}

PinYinTable::PinYinTable(const QByteArray &sourceList)
{
    // An upper bound of one record per bar; malformed entries only make fewer records.
    m_records.reserve(sourceList.count('|') * PinYin::kRecordSize);

    qsizetype start = 0;
    for (qsizetype bar; (bar = sourceList.indexOf('|', start)) >= 0; start = bar + 1) {
        const QByteArrayView entry(sourceList.constData() + start, bar - start);
        if (!isWellFormed(entry))
            continue;
        const qsizetype syllableSize = entry.size() - 3;
        m_records.append(entry.first(syllableSize));
        // The padding keeps every record at 8 bytes: the syllable "a" gets five spaces before its
        // two character bytes.
        m_records.append(PinYin::kSyllableSize - syllableSize, ' ');
        m_records.append(entry.last(2));
    }
}

QByteArray PinYinTable::select(const QByteArray &typed) const
{
    QByteArray selection;
    qsizetype begin = 0;
    qsizetype end = typed.size();
    while (begin < end && isBlank(typed.at(begin)))
        ++begin;
    while (end > begin && isBlank(typed.at(end - 1)))
        --end;
    // QByteArray::toLower() touches ASCII letters only, the one change wanted.
    const QByteArray key = typed.mid(begin, end - begin).toLower();
    if (key.isEmpty())
        return selection;

    const char *records = m_records.constData();
    const qint32 n = count();
    for (qint32 k = 0; k < n; ++k) {
        const QByteArrayView record(records + k * PinYin::kRecordSize, PinYin::kRecordSize);
        // A plain prefix test on the padded syllable: the key "zh" matches records beginning "zhi"
        // and "zhong" alike, in table order.
        if (record.startsWith(key))
            selection.append(record);
    }
    return selection;
}

namespace PinYin {

QByteArray sourceList()
{
    QFile file(QStringLiteral(":/input/pinyin-source.gb2312"));
    // The resource is compiled in; it cannot be missing from a built program.
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

qint32 selectedCount(const QByteArray &selection)
{
    return qint32(selection.size() / kRecordSize);
}

QByteArray selectedHanZi(const QByteArray &selection, qint32 k)
{
    if (k < 1 || k > selectedCount(selection))
        return {};
    // Record k spans bytes 8(k-1) to 8k-1, so its character starts at 8k-2: for k = 1, bytes 6 and
    // 7.
    return selection.mid(k * kRecordSize - 2, 2);
}

} // namespace PinYin
