#pragma once

#include "data/ConnectionParams.h"
#include "data/LibConnection.h"

#include <QObject>

#include <memory>

class TFlashTools;

// The data module: owns the one connection LibDB and opens it while it is
// created, showing the splash meanwhile. A failed connect throws OpacError out
// of the constructor; the splash goes with the module.
class TdbToolsMain : public QObject
{
    Q_OBJECT

public:
    // Whether a failed connect is logged here; a caller that retries logs
    // itself, less often.
    enum class FailureLog { Logged, Quiet };

    explicit TdbToolsMain(QObject *parent = nullptr, FailureLog failureLog = FailureLog::Logged);
    ~TdbToolsMain() override;

    LibConnection &libDB() { return LibDB; }
    const ConnectionParams &params() const { return m_params; }

private:
    void LibDBBeforeConnect();
    void LibDBAfterConnect();
    // Called inside the handler of the failed connect, whose error it names.
    void logConnectFailure() const;

    LibConnection LibDB;
    ConnectionParams m_params;
    std::unique_ptr<TFlashTools> m_splash;
};
