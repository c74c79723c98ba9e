#pragma once

#include "data/ConnectionParams.h"

#include <QString>

// The data sources TestEnv::useOdbcConfig writes for the demo catalogue:
// "LibODBC" for "sqlite", "LibPG" as postgres for "postgresql".
inline ConnectionParams demoSource(const QString &server)
{
    ConnectionParams p;
    if (server == QLatin1String("postgresql")) {
        p.alias = QStringLiteral("LibPG");
        p.lines = {ConnectionParams::kUserLine + QStringLiteral("postgres")};
    }
    return p;
}
