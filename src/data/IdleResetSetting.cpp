/*
 * Turns the machine hive's CLEARONIDLE text into whether an idle reset clears the search; only
 * "1", after trimming, clears.
 */
#include "IdleResetSetting.h"

#include "StationLog.h"
#include "unTools.h"

namespace IdleResetSetting {

bool clearsSearch(const RegistryStore &machine)
{
    // A missing key keeps the search without logging, whereas an unreadable value or any other
    // text also logs a warning.
    if (!machine.keyExists(RegistryStore::kKeyPath))
        return false;
    const RegistryStore::Result r = machine.readStringOrEmpty(RegistryStore::kKeyPath, kValueName);
    if (!r.ok()) {
        qCWarning(lcStation) << kValueName << "cannot be read:" << r.error << "- the search is kept";
        return false;
    }
    const QString value = unTools::trimBlanks(r.value);
    if (value == QLatin1String("1"))
        return true;
    if (!value.isEmpty() && value != QLatin1String("0"))
        qCWarning(lcStation) << kValueName << "is neither 1 nor 0:" << value << "- the search is kept";
    return false;
}

} // namespace IdleResetSetting
