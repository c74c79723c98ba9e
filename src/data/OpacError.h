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
    // back to its built-in account only for a catalogue without the operators
    // table, never for a server that is down or too slow, a locked or
    // damaged file, or any other failure.
    enum class Cause {
        Other, // a failed statement, a bad value, anything else
        NoConnection, // the server cannot be reached: the connect or the reopen failed
        TimedOut, // the server did not answer within the query time-out
        NoSuchTable, // the statement names a table the catalogue does not have
    };

    explicit OpacError(const QString &message, Cause cause = Cause::Other, const QString &logText = QString())
        : std::runtime_error(message.toStdString())
        , m_message(message)
        , m_cause(cause)
        , m_logText(logText.isEmpty() ? message : logText)
    {
    }

    // Asked of a station that has no connection.
    static OpacError connectionNotOpen()
    {
        return OpacError(QStringLiteral("The database connection is not open."), Cause::NoConnection);
    }

    QString message() const { return m_message; }
    Cause cause() const { return m_cause; }
    // What the log may say about it: for a driver's error its SQLSTATEs and
    // its message, without any of the statement (what a reader searched for,
    // an operator's password).
    QString logText() const { return m_logText; }

private:
    QString m_message;
    Cause m_cause;
    QString m_logText;
};
