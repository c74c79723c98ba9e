/*
 * Reads and writes the per-user default input-method name under one registry key: a failed read
 * throws, while a failed save comes back as false.
 */
#include "DefaultImeSetting.h"

#include "data/OpacError.h"
#include "data/unTools.h"

namespace DefaultImeSetting {

QString load(const RegistryStore &user)
{
    if (!user.keyExists(RegistryStore::kKeyPath))
        return {};
    const RegistryStore::Result r = user.readStringOrEmpty(RegistryStore::kKeyPath, kValueName);
    // Only reached when the key exists, so a read error here is a real fault and is not folded
    // into empty.
    if (!r.ok())
        throw OpacError(r.error);
    return unTools::trimBlanks(r.value);
}

bool save(RegistryStore &user, const QString &name)
{
    if (!user.createMissingKeys(RegistryStore::kKeyPath).ok())
        return false;
    if (!user.openForWriting(RegistryStore::kKeyPath).ok())
        return false;
    return user.writeString(RegistryStore::kKeyPath, kValueName, name).ok();
}

} // namespace DefaultImeSetting
