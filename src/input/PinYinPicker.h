#pragma once

#include <QByteArray>
#include <QString>

#include "PinYinTable.h"

#include <array>

// State of the pinyin candidate picker, apart from any widget: the mode, the
// typed pinyin, the first selected record on the page and the page's ten
// candidates, and its own selection of the table's records, so that two
// pickers never see each other's. The typed pinyin and the candidates are GB2312
// bytes, like the table they come from.
class PinYinPicker
{
public:
    static constexpr int kPageSize = 10;

    explicit PinYinPicker(const PinYinTable &table = PinYinTable::station());

    // Chinese mode: the letter keys build the pinyin. English mode at start.
    bool isChinese() const { return m_chinese; }
    // The mode key names the mode a press switches to.
    QString modeKeyCaption() const;
    // The typed pinyin, the selection and the page stay as they are, so they
    // show again when Chinese mode returns.
    void switchMode();

    // A letter key's Key "A" .. "Z" (byte-wise, both ends included) is added in
    // lower case and the selection starts again at its first page; any other
    // Key changes nothing.
    void addLetter(const QByteArray &key);
    // Drops the last byte of the (trimmed) typed pinyin.
    void deleteLetter();
    void previousPage();
    // Stays on the last page rather than showing an empty one.
    void nextPage();

    // The candidate text to type for a chosen candidate caption, trimmed. A
    // blank caption gives empty text and changes nothing; otherwise the picker
    // starts afresh for the next syllable, keeping Chinese mode.
    QByteArray takeCandidate(const QByteArray &caption);

    QByteArray typed() const { return m_typed; }
    qint32 pinYinStart() const { return m_pinYinStart; }
    qint32 selectedCount() const;
    // Candidate j of the page (0 .. 9): one two-byte character, or empty.
    QByteArray candidate(int j) const;
    QString candidateText(int j) const;
    QString typedText() const;

private:
    void select();
    void fillPage();

    const PinYinTable *m_table;
    QByteArray m_selected;
    bool m_chinese = false;
    QByteArray m_typed;
    qint32 m_pinYinStart = 1;
    std::array<QByteArray, kPageSize> m_page;
};
