#include "RegistryStore.h"

#include <QSettings>

// The registry itself.

namespace {

// The 32-bit view of the registry, whatever this build's width: on 64-bit
// Windows a 32-bit program's HKEY_LOCAL_MACHINE\SOFTWARE is
// SOFTWARE\WOW6432Node, where the station's values stand from its 32-bit
// releases; one view for both widths keeps them found. The user hive's
// SOFTWARE has a single view.
constexpr QSettings::Format kRegistryFormat = QSettings::Registry32Format;

QString nativePath(RegistryStore::Hive hive, const QString &keyPath)
{
    return RegistryStore::hiveName(hive) + QLatin1Char('\\') + keyPath;
}

} // namespace

QString RegistryStore::location() const
{
    return hiveName(m_hive);
}

bool RegistryStore::keyExists(const QString &keyPath) const
{
    QSettings parent(hiveName(m_hive) + QLatin1Char('\\') + keyPath.section(QLatin1Char('\\'), 0, -2), kRegistryFormat);
    return parent.childGroups().contains(keyPath.section(QLatin1Char('\\'), -1), Qt::CaseInsensitive);
}

std::unique_ptr<QSettings> RegistryStore::readableKey(const QString &keyPath, Result &) const
{
    return std::make_unique<QSettings>(nativePath(m_hive, keyPath), kRegistryFormat);
}

RegistryStore::Result RegistryStore::createKey(const QString &keyPath)
{
    QSettings settings(nativePath(m_hive, keyPath), kRegistryFormat);
    settings.setValue(QStringLiteral(".opac-probe"), 1);
    settings.remove(QStringLiteral(".opac-probe"));
    settings.sync();
    if (settings.status() != QSettings::NoError)
        return failure(Status::Refused, QStringLiteral("Failed to create key %1").arg(keyPath));
    return {};
}

RegistryStore::Result RegistryStore::openForWriting(const QString &keyPath)
{
    return createKey(keyPath);
}

std::unique_ptr<QSettings> RegistryStore::writableKey(const QString &keyPath, Result &)
{
    // The write itself says whether the registry refused it.
    return std::make_unique<QSettings>(nativePath(m_hive, keyPath), kRegistryFormat);
}
