#include "DefaultImeSetting.h"

#include "data/OpacError.h"
#include "data/unTools.h"

namespace DefaultImeSetting {

QString load(const RegistryStore &user)
{
    if (!user.keyExists(RegistryStore::kKeyPath))
        return {};
    const RegistryStore::Result r = user.readString(RegistryStore::kKeyPath, kValueName);
    if (r.ok())
        return unTools::trimBlanks(r.value);
    if (r.status == RegistryStore::Status::ValueMissing)
        return {};
    throw OpacError(r.error);
}

bool save(RegistryStore &user, const QString &name)
{
    for (const QString &key : {RegistryStore::kParentPath, RegistryStore::kKeyPath}) {
        if (!user.keyExists(key) && !user.createKey(key).ok())
            return false;
    }
    if (!user.openForWriting(RegistryStore::kKeyPath).ok())
        return false;
    return user.writeString(RegistryStore::kKeyPath, kValueName, name).ok();
}

} // namespace DefaultImeSetting
