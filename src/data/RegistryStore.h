#pragma once

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class QSettings;

// The station's registry: string values under SOFTWARE\CorvaneSoft\Lib in the
// machine hive (connection parameters) and in the user hive (input method).
//
// On Windows these are the real registry keys. Elsewhere each key is an INI file
// and each key path a folder: the machine hive lives under the first entry of
// XDG_CONFIG_DIRS (default /etc/xdg, writable by root only, as HKLM is by
// administrators only), the user hive under XDG_CONFIG_HOME (default
// ~/.config). SOFTWARE\CorvaneSoft\Lib is then <hive>/CorvaneSoft/Lib.conf.
class RegistryStore
{
public:
    enum class Hive { LocalMachine, CurrentUser };

    enum class Status {
        Ok,
        KeyMissing, // the key does not exist
        ValueMissing, // the key exists but holds no such value
        WrongType, // the value is not a string
        Refused, // no permission (or the store cannot be written)
        Failed, // any other failure
    };

    struct Result
    {
        Status status = Status::Ok;
        QString value;
        QString error; // human-readable, set for every status but Ok
        bool ok() const { return status == Status::Ok; }
    };

    static inline const QString kKeyPath = QStringLiteral("SOFTWARE\\CorvaneSoft\\Lib");
    static inline const QString kParentPath = QStringLiteral("SOFTWARE\\CorvaneSoft");

    explicit RegistryStore(Hive hive);

    Hive hive() const { return m_hive; }
    // Where the hive lives: a folder on Linux, the registry root's name on Windows.
    QString location() const;
    // The hive's registry name, as errors name it on every platform.
    static QString hiveName(Hive hive);

    bool keyExists(const QString &keyPath) const;
    Result readString(const QString &keyPath, const QString &name) const;
    // As readString, but a missing value reads as empty text; a missing key
    // is still KeyMissing.
    Result readStringOrEmpty(const QString &keyPath, const QString &name) const;

    // Creates the key (and its parents). Fails when the hive refuses it.
    Result createKey(const QString &keyPath);
    // Creates each missing level of the path below SOFTWARE, top first, so a
    // failure names the level that could not be made.
    Result createMissingKeys(const QString &keyPath);
    // Whether the key can be opened for writing, creating it if needed.
    Result openForWriting(const QString &keyPath);
    // Writes a string value; the key must be writable. Verified on disk, so a
    // refused write is reported as one.
    Result writeString(const QString &keyPath, const QString &name, const QString &value);

private:
    // Each platform's file (RegistryStoreWin.cpp, RegistryStoreIni.cpp, chosen
    // by the build) says where a key's values are: the key's settings, or
    // null with `refusal` set when they cannot be opened.
    std::unique_ptr<QSettings> readableKey(const QString &keyPath, Result &refusal) const;
    std::unique_ptr<QSettings> writableKey(const QString &keyPath, Result &refusal);
    static Result failure(Status status, const QString &error);

    Hive m_hive;
};
