#pragma once

#include <QString>

#include <stdexcept>

// The one error type of the station. A user action that fails throws it and the
// window's handler guard turns it into the general error report, so the action
// ends where it failed and the program goes on.
class OpacError : public std::runtime_error
{
public:
    explicit OpacError(const QString &message)
        : std::runtime_error(message.toStdString())
        , m_message(message)
    {
    }

    QString message() const { return m_message; }

private:
    QString m_message;
};
