#pragma once

#include "RegistryStore.h"

#include <QString>

// Whether the return to the start screen after a reader walked away also
// clears the search, so the next reader does not see it. Kept beside the
// connection parameters in the machine hive as CLEARONIDLE: "1" clears, "0",
// empty or missing keeps the search as the last reader left it.
namespace IdleResetSetting {

inline const QString kValueName = QStringLiteral("CLEARONIDLE");

// Any other text, or a value that cannot be read, is logged and keeps the
// search: the station goes on either way.
bool clearsSearch(const RegistryStore &machine);

} // namespace IdleResetSetting
