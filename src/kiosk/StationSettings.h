#pragma once

#include "data/OpacError.h"
#include "data/RegistryStore.h"
#include "search/FullRecordModel.h"

#include <QString>

#include <optional>

// What the kiosk window is set up with, read once at start-up from the
// registry store and handed to the window: the date format of the record, the
// default input method and whether the idle return clears the search.
struct StationSettings
{
    QString dateFormat = FullRecordModel::kDefaultDateFormat;
    // The default input method's display name; empty means English input.
    QString defaultImeName;
    bool clearSearchOnIdle = false;
    // A stored value that could not be read (the default input method's). The
    // window reports it while it is made, as it would an error of its own;
    // the other settings are read all the same.
    std::optional<OpacError> unreadable;

    // The default input method from the user hive, the idle option from the
    // machine hive. Never throws.
    static StationSettings load(const RegistryStore &machine, const RegistryStore &user);
};
