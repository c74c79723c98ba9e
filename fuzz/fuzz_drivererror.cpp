// A driver's message cut free of the statement, on any message and statement
// (what a reader typed ends up in both): never a crash, and a statement of
// some length never survives whole in what the log gets.
#include "FuzzInput.h"
#include "data/DriverError.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    // The first byte says where the message ends and the statement begins.
    const size_t split = 1 + (size - 1) * data[0] / 255;
    const QString message = FuzzInput::utf16(data + 1, split - 1);
    const QString statement = FuzzInput::utf16(data + split, size - split);
    const QString logged = DriverError::withoutStatement(message, statement);
    const QString whole = statement.trimmed();
    if (whole.size() >= 12 && !whole.contains(QStringLiteral("…")) && logged.contains(whole))
        std::abort();
    DriverError::logText({QStringLiteral("08S01")}, logged);
    return 0;
}
