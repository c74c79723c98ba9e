/*
 * Checks and reports registry values the same way on every platform, leaving where a key lives to
 * keyExists, readableKey, writableKey and createKey from the platform's own file. Each call
 * returns a Result instead of throwing: Ok with the value, or a Status with a readable error. A
 * read tests the key, then the settings, then the value, then its type, so each failure gets its
 * own status. A write goes through writableKey and is judged after a sync.
 */
#include "RegistryStore.h"

#include <QSettings>

// What every platform shares: the checks of a value read and written. Where
// keys live is the platform's own file (RegistryStoreWin.cpp for the
// registry, RegistryStoreIni.cpp for INI files elsewhere).

RegistryStore::Result RegistryStore::failure(Status status, const QString &error)
{
    // Only status and error are set; value stays empty.
    Result r;
    r.status = status;
    r.error = error;
    return r;
}

QString RegistryStore::hiveName(Hive hive)
{
    return hive == Hive::LocalMachine ? QStringLiteral("HKEY_LOCAL_MACHINE") : QStringLiteral("HKEY_CURRENT_USER");
}

RegistryStore::RegistryStore(Hive hive)
    : m_hive(hive)
{
}

RegistryStore::Result RegistryStore::readString(const QString &keyPath, const QString &name) const
{
    // Tested first because a key's settings still open when the key is absent, and would then
    // report a missing value instead.
    if (!keyExists(keyPath))
        return failure(Status::KeyMissing, QStringLiteral("%1\\%2 does not exist").arg(hiveName(m_hive), keyPath));
    Result refusal;
    const std::unique_ptr<QSettings> settings = readableKey(keyPath, refusal);
    if (!settings)
        return refusal;
    if (settings->status() != QSettings::NoError)
        return failure(Status::Failed, QStringLiteral("%1\\%2 cannot be read").arg(hiveName(m_hive), keyPath));
    if (!settings->contains(name))
        return failure(Status::ValueMissing, QStringLiteral("value %1 does not exist").arg(name));
    const QVariant v = settings->value(name);
    // An unquoted comma makes a list, @ByteArray(...) binary data, @Variant(...)
    // anything else: the counterparts of the registry's non-string types.
    if (v.typeId() != QMetaType::QString)
        return failure(Status::WrongType, QStringLiteral("Invalid data type for '%1'").arg(name));
    Result r;
    r.value = v.toString();
    return r;
}

RegistryStore::Result RegistryStore::readStringOrEmpty(const QString &keyPath, const QString &name) const
{
    // An empty Result is Ok with an empty value, so only ValueMissing becomes success; every other
    // failure passes through.
    Result r = readString(keyPath, name);
    if (r.status == Status::ValueMissing)
        return {};
    return r;
}

RegistryStore::Result RegistryStore::createMissingKeys(const QString &keyPath)
{
    const QStringList levels = keyPath.split(QLatin1Char('\\'), Qt::SkipEmptyParts);
    // Starting at two skips the bare first level: SOFTWARE\CorvaneSoft\Lib tries
    // SOFTWARE\CorvaneSoft, then the whole path. A path of a single level makes nothing and
    // returns Ok.
    for (qsizetype n = 2; n <= levels.size(); ++n) {
        const QString level = levels.mid(0, n).join(QLatin1Char('\\'));
        if (keyExists(level))
            continue;
        const Result created = createKey(level);
        if (!created.ok())
            return created;
    }
    return {};
}

RegistryStore::Result RegistryStore::writeString(const QString &keyPath, const QString &name, const QString &value)
{
    Result refusal;
    const std::unique_ptr<QSettings> settings = writableKey(keyPath, refusal);
    if (!settings)
        return refusal;
    settings->setValue(name, value);
    // Flushed before the status is read, so a refused write shows up here as AccessError.
    settings->sync();
    if (settings->status() == QSettings::AccessError)
        return failure(Status::Refused, QStringLiteral("Failed to set data for '%1'").arg(name));
    if (settings->status() != QSettings::NoError)
        return failure(Status::Failed, QStringLiteral("Failed to set data for '%1'").arg(name));
    return {};
}
