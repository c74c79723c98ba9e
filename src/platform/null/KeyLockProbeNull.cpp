#include "platform/KeyLockProbe.h"

// Where the lock is a low-level keyboard hook (or there is none): nothing
// another program holds can refuse it.
namespace KeyLockProbe {

QStringList defaultXorgConfigFiles()
{
    return {};
}

Report run(const QStringList &)
{
    Report report;
    report.outcome = Report::Outcome::NotApplicable;
    return report;
}

} // namespace KeyLockProbe
