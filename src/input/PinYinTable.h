#pragma once

#include <QByteArray>
#include <QtGlobal>

namespace PinYin {

inline constexpr qsizetype kRecordSize = 8;
inline constexpr qsizetype kSyllableSize = 6;

// The source list compiled into the program.
QByteArray sourceList();

// Number of records in a selection (whole records, as PinYinTable::select
// gives them).
qint32 selectedCount(const QByteArray &selection);
// The two GB2312 bytes of record k of a selection, counted from 1; empty
// outside 1..count.
QByteArray selectedHanZi(const QByteArray &selection, qint32 k);

} // namespace PinYin

// The pinyin picker's syllable table: 8-byte GB2312 records, the syllable
// left-justified in six space-filled bytes, then the character's two bytes.
// One fixed width keeps record k at offset 8(k-1) of one contiguous string, so
// a selection is a single pass with no index, once per key press.
//
// A table never changes once built; each picker keeps its own selection.
class PinYinTable
{
public:
    // The station's own table, from the compiled-in source list, built once on
    // first use and read-only after.
    static const PinYinTable &station();

    // Builds the table from `sourceList`: entries "syllable SPACE character|".
    // A malformed entry (a syllable that is not 1 to 6 letters a-z, a missing
    // space, or a character that is not one two-byte character) is skipped: it
    // makes no record, so every record stays a real 8-byte pair and the records
    // after it keep their offsets. Text after the last "|" is not used.
    explicit PinYinTable(const QByteArray &sourceList);

    // All records back to back; its length is always 8 * count().
    const QByteArray &records() const { return m_records; }
    qint32 count() const { return qint32(m_records.size() / PinYin::kRecordSize); }

    // Every record whose syllable begins with `typed`, whole, in table order,
    // after bytes up to 0x20 are removed at both ends and A-Z lowered. Blank
    // text selects nothing.
    QByteArray select(const QByteArray &typed) const;

private:
    QByteArray m_records;
};
