#pragma once

#include "RegistryStore.h"

#include <QString>
#include <QStringList>

// The alias (ODBC data source name) and the parameter lines of the connection.
struct ConnectionParams
{
    static inline const QString kDefaultAlias = QStringLiteral("LibODBC");
    static inline const QString kUserLine = QStringLiteral("USER NAME=");
    static inline const QString kPasswordLine = QStringLiteral("PASSWORD=");

    // Seconds a statement may run before the station gives up on it; 0 waits
    // for ever. Stored beside the login as QUERYTIMEOUT, in plain digits.
    static constexpr int kDefaultQueryTimeoutSeconds = 30;

    // The values in force when the registry key is missing.
    QString alias = kDefaultAlias;
    QStringList lines = {kUserLine + QStringLiteral("sa")};
    int queryTimeoutSeconds = kDefaultQueryTimeoutSeconds;

    QString userName() const { return lineValue(kUserLine); }
    QString password() const { return lineValue(kPasswordLine); }
    bool hasPassword() const;

    // Reads ODBCNAME, USERNAME, PASSWORD and QUERYTIMEOUT from the machine
    // hive. Without the key the defaults stay. A value that is not a string, or
    // stored digits holding a non-digit, throws OpacError. A missing or empty
    // QUERYTIMEOUT is the default; one that is not a number of seconds is
    // logged and the default is used, so a typing slip does not stop the station.
    static ConnectionParams load(const RegistryStore &machine);

    enum class SaveOutcome { Saved, OpenRefused, Failed };
    struct SaveResult
    {
        SaveOutcome outcome = SaveOutcome::Saved;
        QString error;
    };
    // Stores the three values, login and password digit-encoded, creating the
    // keys first. OpenRefused: the key could not be opened for writing and
    // nothing was written. Failed: creating a key or writing a value failed;
    // values written before the failure stay written.
    static SaveResult save(RegistryStore &machine, const QString &odbcName, const QString &user, const QString &password);

private:
    QString lineValue(const QString &prefix) const;
};
