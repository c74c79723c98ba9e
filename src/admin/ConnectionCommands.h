#pragma once

#include "Command.h"

// opac-admin connection show | set --dsn NAME --user USER --password PASS
class ConnectionCommand : public Command
{
public:
    QString name() const override { return QStringLiteral("connection"); }
    QString synopsis() const override
    {
        return QStringLiteral(
            "connection show | connection set --dsn NAME --user USER (--password PASS | --password-stdin)");
    }
    int run(const QStringList &args, Io io) override;
};

// Opens the connection exactly as the station's start-up does.
class CheckCommand : public Command
{
public:
    QString name() const override { return QStringLiteral("check"); }
    QString synopsis() const override { return QStringLiteral("check"); }
    int run(const QStringList &args, Io io) override;
};
