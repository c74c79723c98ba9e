/*
 * Holds the picker's state as GB2312 bytes. Each edit to the typed pinyin selects again from the
 * shared table and goes back to page one. Paging only moves the 1-based start and refills the ten
 * candidate slots from the current selection. Decoding to QString happens only in the text
 * accessors.
 */
#include "PinYinPicker.h"

#include "data/Gbk.h"

#include <algorithm>

namespace {

const QString kToChinese = QStringLiteral("中文输入");
const QString kToEnglish = QStringLiteral("英文输入");

// Blanks and control bytes, as the typed pinyin and the captions are trimmed.
QByteArray trimmedBytes(const QByteArray &text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && static_cast<unsigned char>(text.at(begin)) <= 0x20)
        ++begin;
    while (end > begin && static_cast<unsigned char>(text.at(end - 1)) <= 0x20)
        --end;
    return text.mid(begin, end - begin);
}

} // namespace

PinYinPicker::PinYinPicker(const PinYinTable &table)
    : m_table(&table)
{
}

QString PinYinPicker::modeKeyCaption() const
{
    return m_chinese ? kToEnglish : kToChinese;
}

void PinYinPicker::switchMode()
{
    m_chinese = !m_chinese;
}

void PinYinPicker::addLetter(const QByteArray &key)
{
    // Compared as byte strings, so "AB" would pass as well; the letter keys
    // only ever send one letter.
    if (key < QByteArrayLiteral("A") || key > QByteArrayLiteral("Z"))
        return;
    m_typed += key.toLower();
    select();
}

void PinYinPicker::deleteLetter()
{
    const QByteArray trimmed = trimmedBytes(m_typed);
    // A single remaining letter, or nothing but blanks, clears the pinyin; trailing blanks are
    // trimmed first, so they are never the byte dropped.
    m_typed = trimmed.size() <= 1 ? QByteArray() : trimmed.chopped(1);
    select();
}

void PinYinPicker::previousPage()
{
    // Starts are always 1 + 10k, so this steps back one page (21 goes to 11) and stays at 1 on the
    // first page.
    m_pinYinStart = m_pinYinStart <= 1 ? 1 : m_pinYinStart - kPageSize;
    fillPage();
}

void PinYinPicker::nextPage()
{
    const qint32 n = selectedCount();
    // The start of the page holding the last record: with n = 23, 1 + 10 * (22 / 10) = 21; with no
    // records it is 1.
    const qint32 lastPageStart = n == 0 ? 1 : 1 + kPageSize * ((n - 1) / kPageSize);
    m_pinYinStart = std::min(m_pinYinStart + kPageSize, lastPageStart);
    fillPage();
}

QByteArray PinYinPicker::takeCandidate(const QByteArray &caption)
{
    const QByteArray text = trimmedBytes(caption);
    if (text.isEmpty())
        return {};
    // Clearing before select() leaves an empty selection and a blank page for the next syllable.
    m_typed.clear();
    select();
    return text;
}

qint32 PinYinPicker::selectedCount() const
{
    return PinYin::selectedCount(m_selected);
}

QByteArray PinYinPicker::candidate(int j) const
{
    return j >= 0 && j < kPageSize ? m_page[size_t(j)] : QByteArray();
}

QString PinYinPicker::candidateText(int j) const
{
    return Gbk::decode(candidate(j));
}

QString PinYinPicker::typedText() const
{
    return Gbk::decode(m_typed);
}

void PinYinPicker::select()
{
    m_selected = m_table->select(m_typed);
    m_pinYinStart = 1;
    fillPage();
}

void PinYinPicker::fillPage()
{
    const qint32 n = selectedCount();
    // Slots past the selection's end get empty bytes, so a short last page shows blank keys.
    for (int j = 0; j < kPageSize; ++j)
        m_page[size_t(j)] = m_pinYinStart + j <= n ? PinYin::selectedHanZi(m_selected, m_pinYinStart + j) : QByteArray();
}
