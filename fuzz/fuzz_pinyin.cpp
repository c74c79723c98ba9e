// The pinyin selection and the candidate picker driven by any key sequence:
// every selected record begins with the typed text, the page start stays on
// a record, and every candidate is one two-byte character or nothing.
#include "FuzzInput.h"
#include "input/PinYinPicker.h"
#include "input/PinYinTable.h"

#include <cstdlib>

namespace {

void checkSelection(const QByteArray &typed, const QByteArray &selection)
{
    QByteArray wanted = typed.trimmed().toLower();
    // The selection trims bytes up to 0x20, QByteArray::trimmed() only blanks.
    while (!wanted.isEmpty() && static_cast<unsigned char>(wanted.front()) <= 0x20)
        wanted.remove(0, 1);
    while (!wanted.isEmpty() && static_cast<unsigned char>(wanted.back()) <= 0x20)
        wanted.chop(1);
    if (selection.size() != qsizetype(PinYin::selectedCount(selection)) * PinYin::kRecordSize)
        std::abort();
    for (qint32 k = 0; k < PinYin::selectedCount(selection); ++k) {
        // The whole record is compared: the syllable, its padding, the character.
        const QByteArray record = selection.mid(k * PinYin::kRecordSize, PinYin::kRecordSize);
        if (wanted.isEmpty() || !record.startsWith(wanted) || PinYin::selectedHanZi(selection, k + 1).size() != 2)
            std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // The first half of the bytes straight to the selection, as typed text.
    const QByteArray raw(reinterpret_cast<const char *>(data), qsizetype(size / 2));
    checkSelection(raw, PinYinTable::station().select(raw));

    // The rest as key presses on the picker.
    PinYinPicker picker;
    for (size_t i = size / 2; i < size; ++i) {
        const uint8_t b = data[i];
        switch (b % 8) {
        case 0:
            picker.switchMode();
            break;
        case 1:
            picker.deleteLetter();
            break;
        case 2:
            picker.previousPage();
            break;
        case 3:
            picker.nextPage();
            break;
        case 4:
            picker.takeCandidate(picker.candidate((b >> 3) % PinYinPicker::kPageSize));
            break;
        default:
            picker.addLetter(QByteArray(1, char('A' + (b >> 3) % 26)));
            break;
        }
        if (picker.pinYinStart() < 1 || (picker.selectedCount() > 0 && picker.pinYinStart() > picker.selectedCount()))
            std::abort();
        for (int j = 0; j < PinYinPicker::kPageSize; ++j) {
            const qsizetype n = picker.candidate(j).size();
            if (n != 0 && n != 2)
                std::abort();
        }
    }
    return 0;
}
