#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <chrono>
#include <functional>

// A station that started before its server sits at the connection dialog.
// While nobody touches the dialog, this tries the stored connection again
// every `interval` and says `connected` once it opens, so that the station
// goes on to the kiosk window by itself. A key, a click or a touch anywhere in
// the program stops it for good: an operator at the dialog is never
// interrupted. Logs its start, its end, and at most one line a minute while
// the tries keep failing.
class ConnectionRetry : public QObject
{
    Q_OBJECT

public:
    // Opens the stored connection; on failure returns false and sets the reason.
    using Attempt = std::function<bool(QString *reason)>;

    static constexpr std::chrono::seconds kInterval{30};

    explicit ConnectionRetry(Attempt attempt, std::chrono::milliseconds interval = kInterval, QObject *parent = nullptr);

    bool isActive() const { return m_timer.isActive(); }
    int failures() const { return m_failures; }

signals:
    void connected();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void tryAgain();
    void stop(const char *why);

    Attempt m_attempt;
    QTimer m_timer;
    QElapsedTimer m_sinceLogged;
    int m_failures = 0;
};
