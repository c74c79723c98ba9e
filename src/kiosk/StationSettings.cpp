/*
 * Reads the station's settings; a failed read of the default input method is kept for later, and
 * the idle option is still read.
 */
#include "StationSettings.h"

#include "data/IdleResetSetting.h"
#include "input/DefaultImeSetting.h"

StationSettings StationSettings::load(const RegistryStore &machine, const RegistryStore &user)
{
    StationSettings settings;
    try {
        settings.defaultImeName = DefaultImeSetting::load(user);
    } catch (const OpacError &e) {
        settings.unreadable = e;
    }
    settings.clearSearchOnIdle = IdleResetSetting::clearsSearch(machine);
    return settings;
}
