/*
 * Retries a stored connection on a timer until an attempt succeeds or someone touches the
 * application. The constructor starts the timer and installs an application-wide event filter. Any
 * key, mouse button, touch or wheel event stops both; a successful attempt also stops both and
 * then emits connected. Failures are counted and logged at most once a minute.
 */
#include "ConnectionRetry.h"

#include "data/StationLog.h"

#include <QCoreApplication>
#include <QEvent>

namespace {

constexpr qint64 kLogEveryMs = 60 * 1000;

// Only presses and wheel turns count as touches; mouse moves and releases do not stop the retries.
bool isTouch(QEvent::Type type)
{
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::TouchBegin:
    case QEvent::Wheel:
        return true;
    default:
        return false;
    }
}

} // namespace

ConnectionRetry::ConnectionRetry(Attempt attempt, std::chrono::milliseconds interval, QObject *parent)
    : QObject(parent)
    , m_attempt(std::move(attempt))
{
    m_timer.setInterval(interval);
    connect(&m_timer, &QTimer::timeout, this, &ConnectionRetry::tryAgain);
    // An event filter on the application sees the events of every object, so a touch anywhere
    // stops the tries.
    qApp->installEventFilter(this);
    m_timer.start();
    m_sinceLogged.start();
    qCInfo(lcStation).noquote()
        << QStringLiteral("trying the stored connection again every %1 s while nobody touches the connection dialog")
               .arg(std::chrono::duration_cast<std::chrono::seconds>(interval).count());
}

bool ConnectionRetry::eventFilter(QObject *watched, QEvent *event)
{
    // The isActive test keeps a later touch from stopping and logging a second time.
    if (m_timer.isActive() && isTouch(event->type()))
        stop("the connection dialog is in use: no more tries of the stored connection");
    return QObject::eventFilter(watched, event);
}

void ConnectionRetry::tryAgain()
{
    QString reason;
    // The attempt fills in reason when it fails, and reason appears only in the throttled log
    // line.
    if (m_attempt(&reason)) {
        stop(nullptr);
        emit connected();
        return;
    }
    ++m_failures;
    // A server down for an hour leaves sixty lines, not a hundred and twenty.
    if (m_sinceLogged.hasExpired(kLogEveryMs)) {
        m_sinceLogged.restart();
        qCWarning(lcStation).noquote() << QStringLiteral(
                                              "trying the stored connection again: %1 tries failed so far, the last: %2")
                                              .arg(m_failures)
                                              .arg(reason);
    }
}

// why is null for a silent stop, as after a successful attempt.
void ConnectionRetry::stop(const char *why)
{
    m_timer.stop();
    qApp->removeEventFilter(this);
    if (why)
        qCInfo(lcStation) << why;
}
