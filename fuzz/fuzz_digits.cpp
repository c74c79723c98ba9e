// The digit decoder of the stored login on any stored value: a bad value is
// an error, never a crash; and what decodes to text encodes back to digits
// that decode to the same text.
#include "FuzzInput.h"
#include "data/OpacError.h"
#include "data/unTools.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString stored = QString::fromLatin1(reinterpret_cast<const char *>(data), qsizetype(size));
    QString text;
    try {
        text = unTools::DecodeDigits(stored);
    } catch (const OpacError &) {
        return 0;
    }
    if (text.contains(QChar(QChar::ReplacementCharacter)))
        return 0; // bytes that are no GBK text have no encoding to come back to
    const QString digits = unTools::EncodeDigits(text);
    if (digits.size() % 4 != 0 || unTools::DecodeDigits(digits) != text)
        std::abort();
    return 0;
}
