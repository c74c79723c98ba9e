/*
 * Keeps registry keys as files where there is no registry. A hive is a configuration folder taken
 * from the XDG variables, each key path below SOFTWARE is a folder, and the key's values sit in an
 * INI file with the same name plus .conf. A key exists when either its file or its folder does.
 * createKey makes both folders, openForWriting then proves the file can be opened for writing, and
 * the shared RegistryStore code reads and writes values through the QSettings these functions
 * return.
 */
#include "RegistryStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

// Where there is no registry: each key is an INI file, each key path a folder.

namespace {

QString hiveFolder(RegistryStore::Hive hive)
{
    if (hive == RegistryStore::Hive::LocalMachine) {
        const QString dirs = qEnvironmentVariable("XDG_CONFIG_DIRS");
        // Only the first entry of the colon-separated list counts; an unset variable, or a list
        // that starts with a colon, falls back to /etc/xdg.
        const QString first = dirs.section(QLatin1Char(':'), 0, 0);
        return first.isEmpty() ? QStringLiteral("/etc/xdg") : first;
    }
    const QString home = qEnvironmentVariable("XDG_CONFIG_HOME");
    return home.isEmpty() ? QDir::homePath() + QStringLiteral("/.config") : home;
}

// "SOFTWARE\CorvaneSoft\Lib" -> "<hive>/CorvaneSoft/Lib": the SOFTWARE level is
// the hive folder itself.
QString keyBase(RegistryStore::Hive hive, const QString &keyPath)
{
    QStringList parts = keyPath.split(QLatin1Char('\\'), Qt::SkipEmptyParts);
    // SOFTWARE is matched in any case, and only as the first level.
    if (!parts.isEmpty() && parts.first().compare(QLatin1String("SOFTWARE"), Qt::CaseInsensitive) == 0)
        parts.removeFirst();
    return hiveFolder(hive) + QLatin1Char('/') + parts.join(QLatin1Char('/'));
}

// A key with children is a folder; a key with values is an INI file beside it.
QString keyFile(RegistryStore::Hive hive, const QString &keyPath)
{
    return keyBase(hive, keyPath) + QStringLiteral(".conf");
}

} // namespace

QString RegistryStore::location() const
{
    return hiveFolder(m_hive);
}

bool RegistryStore::keyExists(const QString &keyPath) const
{
    return QFileInfo(keyFile(m_hive, keyPath)).isFile() || QFileInfo(keyBase(m_hive, keyPath)).isDir();
}

std::unique_ptr<QSettings> RegistryStore::readableKey(const QString &keyPath, Result &refusal) const
{
    const QString file = keyFile(m_hive, keyPath);
    // Only an existing but unreadable file is refused; a missing file still yields settings, which
    // then hold no values.
    if (QFileInfo::exists(file) && !QFileInfo(file).isReadable()) {
        refusal = failure(Status::Refused, QStringLiteral("cannot read %1").arg(file));
        return nullptr;
    }
    return std::make_unique<QSettings>(file, QSettings::IniFormat);
}

RegistryStore::Result RegistryStore::createKey(const QString &keyPath)
{
    if (keyExists(keyPath))
        return {};
    // The folder that holds the .conf file, for example <hive>/CorvaneSoft for the Lib key.
    const QString folder = QFileInfo(keyFile(m_hive, keyPath)).absolutePath();
    if (!QDir().mkpath(folder))
        return failure(Status::Refused, QStringLiteral("Failed to create key %1 (%2)").arg(keyPath, folder));
    // A key without values is an empty folder of its own name.
    if (!QDir().mkpath(keyBase(m_hive, keyPath)))
        return failure(Status::Refused, QStringLiteral("Failed to create key %1").arg(keyPath));
    return {};
}

RegistryStore::Result RegistryStore::openForWriting(const QString &keyPath)
{
    const Result created = createKey(keyPath);
    if (!created.ok())
        return created;
    QFile file(keyFile(m_hive, keyPath));
    // Append opens the file without truncating it and creates it when missing, so a new key leaves
    // an empty .conf file behind.
    if (!file.open(QIODevice::ReadWrite | QIODevice::Append))
        return failure(Status::Refused,
                       QStringLiteral("cannot open %1 for writing: %2").arg(file.fileName(), file.errorString()));
    return {};
}

std::unique_ptr<QSettings> RegistryStore::writableKey(const QString &keyPath, Result &refusal)
{
    refusal = openForWriting(keyPath);
    if (!refusal.ok())
        return nullptr;
    return std::make_unique<QSettings>(keyFile(m_hive, keyPath), QSettings::IniFormat);
}
