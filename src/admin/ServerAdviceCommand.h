#pragma once

#include "Command.h"

// opac-admin server-advice: reads the catalogue server the station uses and
// prints, as a SQL script, what makes the station's searches fast on it.
// Only with --apply does it change the server, in one transaction, and only
// as far as the login may: a refusal leaves the server as it was.
class ServerAdviceCommand : public Command
{
public:
    QString name() const override { return QStringLiteral("server-advice"); }
    QString synopsis() const override
    {
        return QStringLiteral("server-advice [--dsn NAME] [--user USER --password PASS] [--apply]");
    }
    int run(const QStringList &args, Io io) override;
};
