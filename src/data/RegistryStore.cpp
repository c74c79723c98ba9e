#include "RegistryStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace {

using Status = RegistryStore::Status;
using Result = RegistryStore::Result;

Result failure(Status status, const QString &error)
{
    Result r;
    r.status = status;
    r.error = error;
    return r;
}

QString hiveName(RegistryStore::Hive hive)
{
    return hive == RegistryStore::Hive::LocalMachine ? QStringLiteral("HKEY_LOCAL_MACHINE")
                                                     : QStringLiteral("HKEY_CURRENT_USER");
}

#ifdef Q_OS_WIN

// The 32-bit view of the registry, whatever this build's width: on 64-bit
// Windows a 32-bit program's HKEY_LOCAL_MACHINE\SOFTWARE is
// SOFTWARE\WOW6432Node, where the station's values stand from its 32-bit
// releases; one view for both widths keeps them found. The user hive's
// SOFTWARE has a single view.
constexpr QSettings::Format kRegistryFormat = QSettings::Registry32Format;

QString nativePath(RegistryStore::Hive hive, const QString &keyPath)
{
    return hiveName(hive) + QLatin1Char('\\') + keyPath;
}

#else

QString hiveFolder(RegistryStore::Hive hive)
{
    if (hive == RegistryStore::Hive::LocalMachine) {
        const QString dirs = qEnvironmentVariable("XDG_CONFIG_DIRS");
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
    if (!parts.isEmpty() && parts.first().compare(QLatin1String("SOFTWARE"), Qt::CaseInsensitive) == 0)
        parts.removeFirst();
    return hiveFolder(hive) + QLatin1Char('/') + parts.join(QLatin1Char('/'));
}

// A key with children is a folder; a key with values is an INI file beside it.
QString keyFile(RegistryStore::Hive hive, const QString &keyPath)
{
    return keyBase(hive, keyPath) + QStringLiteral(".conf");
}

#endif

} // namespace

RegistryStore::RegistryStore(Hive hive)
    : m_hive(hive)
{
}

QString RegistryStore::location() const
{
#ifdef Q_OS_WIN
    return hiveName(m_hive);
#else
    return hiveFolder(m_hive);
#endif
}

bool RegistryStore::keyExists(const QString &keyPath) const
{
#ifdef Q_OS_WIN
    QSettings parent(hiveName(m_hive) + QLatin1Char('\\') + keyPath.section(QLatin1Char('\\'), 0, -2),
                     kRegistryFormat);
    return parent.childGroups().contains(keyPath.section(QLatin1Char('\\'), -1), Qt::CaseInsensitive);
#else
    return QFileInfo(keyFile(m_hive, keyPath)).isFile() || QFileInfo(keyBase(m_hive, keyPath)).isDir();
#endif
}

RegistryStore::Result RegistryStore::readString(const QString &keyPath, const QString &name) const
{
    if (!keyExists(keyPath))
        return failure(Status::KeyMissing, QStringLiteral("%1\\%2 does not exist").arg(hiveName(m_hive), keyPath));
#ifdef Q_OS_WIN
    QSettings settings(nativePath(m_hive, keyPath), kRegistryFormat);
#else
    const QString file = keyFile(m_hive, keyPath);
    if (QFileInfo::exists(file) && !QFileInfo(file).isReadable())
        return failure(Status::Refused, QStringLiteral("cannot read %1").arg(file));
    QSettings settings(file, QSettings::IniFormat);
#endif
    if (settings.status() != QSettings::NoError)
        return failure(Status::Failed, QStringLiteral("%1\\%2 cannot be read").arg(hiveName(m_hive), keyPath));
    if (!settings.contains(name))
        return failure(Status::ValueMissing, QStringLiteral("value %1 does not exist").arg(name));
    const QVariant v = settings.value(name);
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
    Result r = readString(keyPath, name);
    if (r.status == Status::ValueMissing)
        return {};
    return r;
}

RegistryStore::Result RegistryStore::createMissingKeys(const QString &keyPath)
{
    const QStringList levels = keyPath.split(QLatin1Char('\\'), Qt::SkipEmptyParts);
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

RegistryStore::Result RegistryStore::createKey(const QString &keyPath)
{
#ifdef Q_OS_WIN
    QSettings settings(nativePath(m_hive, keyPath), kRegistryFormat);
    settings.setValue(QStringLiteral(".opac-probe"), 1);
    settings.remove(QStringLiteral(".opac-probe"));
    settings.sync();
    if (settings.status() != QSettings::NoError)
        return failure(Status::Refused, QStringLiteral("Failed to create key %1").arg(keyPath));
    return {};
#else
    if (keyExists(keyPath))
        return {};
    const QString folder = QFileInfo(keyFile(m_hive, keyPath)).absolutePath();
    if (!QDir().mkpath(folder))
        return failure(Status::Refused, QStringLiteral("Failed to create key %1 (%2)").arg(keyPath, folder));
    // A key without values is an empty folder of its own name.
    if (!QDir().mkpath(keyBase(m_hive, keyPath)))
        return failure(Status::Refused, QStringLiteral("Failed to create key %1").arg(keyPath));
    return {};
#endif
}

RegistryStore::Result RegistryStore::openForWriting(const QString &keyPath)
{
#ifdef Q_OS_WIN
    return createKey(keyPath);
#else
    const Result created = createKey(keyPath);
    if (!created.ok())
        return created;
    QFile file(keyFile(m_hive, keyPath));
    if (!file.open(QIODevice::ReadWrite | QIODevice::Append))
        return failure(Status::Refused, QStringLiteral("cannot open %1 for writing: %2").arg(file.fileName(), file.errorString()));
    return {};
#endif
}

RegistryStore::Result RegistryStore::writeString(const QString &keyPath, const QString &name, const QString &value)
{
#ifdef Q_OS_WIN
    QSettings settings(nativePath(m_hive, keyPath), kRegistryFormat);
#else
    const Result writable = openForWriting(keyPath);
    if (!writable.ok())
        return writable;
    QSettings settings(keyFile(m_hive, keyPath), QSettings::IniFormat);
#endif
    settings.setValue(name, value);
    settings.sync();
    if (settings.status() == QSettings::AccessError)
        return failure(Status::Refused, QStringLiteral("Failed to set data for '%1'").arg(name));
    if (settings.status() != QSettings::NoError)
        return failure(Status::Failed, QStringLiteral("Failed to set data for '%1'").arg(name));
    return {};
}
