#pragma once

#include <QString>

// A name other processes can find while this process runs; it vanishes with
// the process. Nothing waits on it.
class NamedMutex
{
public:
    static inline const QString kStationMutexName = QStringLiteral("_yl878_d_wh_HKVR_OWW_RZG");
    // Held beside the station's name while the station waits at its
    // connection dialog, so that opac-admin can tell such a station from one
    // that serves readers.
    static inline const QString kWaitingAtDialogName = QStringLiteral("_yl878_d_wh_HKVR_OWW_RZG.DbPara");

    // Creates the named object and keeps it for the life of the process.
    static bool create(const QString &name);
    // Whether some process holds the name now.
    static bool exists(const QString &name);
};

// A named object held for as long as this lives, then released.
class HeldName
{
public:
    explicit HeldName(const QString &name);
    ~HeldName();
    HeldName(const HeldName &) = delete;
    HeldName &operator=(const HeldName &) = delete;

    // False when another process held the name already.
    bool isHeld() const { return m_handle != kNone; }

private:
    static constexpr long long kNone = -1;
    long long m_handle = kNone;
};
