#pragma once

#include "Command.h"

// Builds the demo catalogue: a SQLite file and, on request, the same catalogue as
// a PostgreSQL script.
class DemoDbCommand : public Command
{
public:
    QString name() const override { return QStringLiteral("demo-db"); }
    QString synopsis() const override { return QStringLiteral("demo-db PATH [--records N] [--sql FILE]"); }
    int run(const QStringList &args, Io io) override;
};
