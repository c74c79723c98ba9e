#pragma once

#include <QString>

#include <stdexcept>

// The one error type of the station. A user action that fails throws it and the
// window's handler guard turns it into the general error report, so the action
// ends where it failed and the program goes on.
class OpacError : public std::runtime_error
{
public:
    // What a database error means for the caller: the operator check falls
    // back to its built-in account only for a statement the catalogue cannot
    // answer, never for a server that is down or too slow.
    enum class Cause {
        Other,          // a failed statement, a bad value, anything else
        NoConnection,   // the server cannot be reached: the connect or the reopen failed
        TimedOut,       // the server did not answer within the query time-out
    };

    explicit OpacError(const QString &message, Cause cause = Cause::Other)
        : std::runtime_error(message.toStdString())
        , m_message(message)
        , m_cause(cause)
    {
    }

    QString message() const { return m_message; }
    Cause cause() const { return m_cause; }

private:
    QString m_message;
    Cause m_cause;
};
