#pragma once

#include "data/RegistryStore.h"

#include <QString>

// The default input method's display name, kept per user as INPUTTYPE in the
// user hive; empty means English input.
namespace DefaultImeSetting {

inline const QString kValueName = QStringLiteral("INPUTTYPE");

// The stored name, trimmed. No key or no value: empty. A value that is not a
// string throws OpacError.
QString load(const RegistryStore &user);

// Stores the name, creating the keys first; an empty name is stored as an
// empty value. False when the key could not be written.
bool save(RegistryStore &user, const QString &name);

} // namespace DefaultImeSetting
