// The ISBN normaliser on any text a field can hold: it never fails, its
// result is trimmed, and normalising again changes nothing.
#include "FuzzInput.h"
#include "data/unTools.h"
#include "search/IsbnNormaliser.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString typed = FuzzInput::utf16(data, size);
    const QString once = Isbn::normalise(typed);
    if (once != unTools::trimBlanks(once) || Isbn::normalise(once) != once)
        std::abort();
    return 0;
}
