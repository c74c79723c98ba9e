#pragma once

#include "Command.h"

// opac-admin station: whether a station runs on this machine, for scripts (the
// kiosk session asks before it starts one): exit 0 when one runs (serving
// readers or waiting at its connection dialog), 1 when none.
class StationCommand : public Command
{
public:
    QString name() const override { return QStringLiteral("station"); }
    QString synopsis() const override { return QStringLiteral("station"); }
    int run(const QStringList &args, Io io) override;

    // "running", "waiting at its connection dialog" (it runs, but could not
    // connect) or "not running": whether a station holds its named mutex now.
    static QString state();
};
