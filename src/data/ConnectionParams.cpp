/*
 * Reads and writes the station's database login in one machine registry key. load() turns the
 * stored alias, digit-decoded user name and password, and query timeout into a ConnectionParams.
 * That struct keeps the login as "USER NAME=" and "PASSWORD=" lines, which userName(), password()
 * and hasPassword() find by prefix. save() writes the alias and the login back, digit-encoded.
 * Read failures throw OpacError, while save() returns its failures in a SaveResult.
 */
#include "ConnectionParams.h"

#include "OpacError.h"
#include "StationLog.h"
#include "unTools.h"

namespace {

// A missing value reads as empty text; any other failure is an error.
QString readValue(const RegistryStore &store, const QString &name)
{
    const RegistryStore::Result r = store.readStringOrEmpty(RegistryStore::kKeyPath, name);
    if (!r.ok())
        throw OpacError(r.error);
    return r.value;
}

} // namespace

bool ConnectionParams::hasPassword() const
{
    for (const QString &line : lines) {
        if (line.startsWith(kPasswordLine, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

// Returns what follows the prefix on the first line that starts with it, ignoring case. With the
// default lines, userName() is "sa" and password() is empty.
QString ConnectionParams::lineValue(const QString &prefix) const
{
    for (const QString &line : lines) {
        if (line.startsWith(prefix, Qt::CaseInsensitive))
            return line.mid(prefix.size());
    }
    return {};
}

ConnectionParams ConnectionParams::load(const RegistryStore &machine)
{
    ConnectionParams params;
    if (!machine.keyExists(RegistryStore::kKeyPath))
        return params;
    params.alias = unTools::trimBlanks(readValue(machine, QStringLiteral("ODBCNAME")));
    // The default user line is dropped so that the loaded values replace it. The password line is
    // added even when the stored value is empty, so hasPassword() is true after any load from an
    // existing key.
    params.lines.clear();
    params.lines << kUserLine + unTools::DecodeDigits(unTools::trimBlanks(readValue(machine, QStringLiteral("USERNAME"))));
    params.lines << kPasswordLine
                        + unTools::DecodeDigits(unTools::trimBlanks(readValue(machine, QStringLiteral("PASSWORD"))));
    const QString timeout = unTools::trimBlanks(readValue(machine, QStringLiteral("QUERYTIMEOUT")));
    if (!timeout.isEmpty()) {
        bool ok = false;
        const int seconds = timeout.toInt(&ok);
        // toInt must succeed, the digit check must pass and the value must not be negative. "-5"
        // fails the sign test and keeps the default.
        if (ok && seconds >= 0 && unTools::isAllDigits(timeout))
            params.queryTimeoutSeconds = seconds;
        else
            qCWarning(lcStation) << "QUERYTIMEOUT is not a number of seconds:" << timeout << "- using"
                                 << kDefaultQueryTimeoutSeconds;
    }
    return params;
}

ConnectionParams::SaveResult ConnectionParams::save(RegistryStore &machine, const QString &odbcName, const QString &user,
                                                    const QString &password)
{
    auto failed = [](SaveOutcome outcome, const QString &error) {
        SaveResult r;
        r.outcome = outcome;
        r.error = error;
        return r;
    };
    // The steps run in order: create, open, then write each value. The first failure returns at
    // once, and values already written stay written.
    const RegistryStore::Result created = machine.createMissingKeys(RegistryStore::kKeyPath);
    if (!created.ok())
        return failed(SaveOutcome::Failed, created.error);
    const RegistryStore::Result opened = machine.openForWriting(RegistryStore::kKeyPath);
    if (!opened.ok())
        return failed(SaveOutcome::OpenRefused, opened.error);
    const QList<std::pair<QString, QString>> values = {
        {QStringLiteral("ODBCNAME"), unTools::trimBlanks(odbcName)},
        {QStringLiteral("USERNAME"), unTools::EncodeDigits(unTools::trimBlanks(user))},
        {QStringLiteral("PASSWORD"), unTools::EncodeDigits(unTools::trimBlanks(password))},
    };
    for (const auto &[name, value] : values) {
        const RegistryStore::Result written = machine.writeString(RegistryStore::kKeyPath, name, value);
        if (!written.ok())
            return failed(SaveOutcome::Failed, written.error);
    }
    // A default SaveResult means Saved with an empty error.
    return {};
}
