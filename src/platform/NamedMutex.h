#pragma once

#include <QString>

// A name other processes can find while this process runs; it vanishes with
// the process. Nothing waits on it.
class NamedMutex
{
public:
    static inline const QString kStationMutexName = QStringLiteral("_yl878_d_wh_HKVR_OWW_RZG");

    // Creates the named object and keeps it for the life of the process.
    static bool create(const QString &name);
    // Whether some process holds the name now.
    static bool exists(const QString &name);
};
