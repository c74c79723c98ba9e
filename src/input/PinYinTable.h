#pragma once

#include <QByteArray>
#include <QtGlobal>

// The pinyin picker's syllable table: 8-byte GB2312 records, the syllable
// left-justified in six space-filled bytes, then the character's two bytes.
// One fixed width keeps record k at offset 8(k-1) of one contiguous string, so
// a selection is a single pass with no index, once per key press.

// All records back to back; its length is always 8 * PinYinCount.
extern QByteArray PinYinTable;
extern qint32 PinYinCount;
// Whole records copied from PinYinTable by the last SelectPinYin, in table order.
extern QByteArray SelectedPinYin;

// Builds the table from the station's own source list (a compiled-in resource).
void InitPinYinTable();

// Builds the table from `sourceList`: entries "syllable SPACE character|".
// A malformed entry (a syllable that is not 1 to 6 letters a-z, a missing
// space, or a character that is not one two-byte character) is skipped: it
// makes no record, so every record stays a real 8-byte pair and the records
// after it keep their offsets. Text after the last "|" is not used.
void InitPinYinTable(const QByteArray &sourceList);

// Selects every record whose syllable begins with `typed`, after bytes up to
// 0x20 are removed at both ends and A-Z lowered. Blank text selects nothing.
void SelectPinYin(const QByteArray &typed);

namespace PinYin {

inline constexpr qsizetype kRecordSize = 8;
inline constexpr qsizetype kSyllableSize = 6;

// The source list compiled into the program.
QByteArray sourceList();

// Number of selected records.
qint32 selectedCount();
// The two GB2312 bytes of selected record k, counted from 1; empty outside 1..count.
QByteArray selectedHanZi(qint32 k);

} // namespace PinYin
