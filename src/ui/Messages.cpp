/*
 * Sends every message box through show(). show() looks on the parent's top-level window for a
 * Recorder, stored there as a property by Recorder::watch. While that recorder is recording, the
 * box is noted instead of run. The property holds a QPointer, so a recorder that has been
 * destroyed reads as null and the boxes are shown again.
 */
#include "Messages.h"

#include "data/OpacError.h"
#include "data/unTools.h"

#include <QPointer>
#include <QVariant>
#include <QWidget>

namespace {

constexpr char kRecorderProperty[] = "opacMessageRecorder";

void show(QWidget *parent, const QString &caption, const QString &text, QMessageBox::Icon icon)
{
    // Without a parent there is no window to look on, so the box is shown.
    const QVariant watched = parent ? parent->window()->property(kRecorderProperty) : QVariant();
    if (Messages::Recorder *recorder = watched.value<QPointer<Messages::Recorder>>(); recorder && recorder->isRecording()) {
        recorder->note({caption, text, icon});
        return;
    }
    QMessageBox box(icon, caption, text, QMessageBox::Ok, parent);
    box.exec();
}

} // namespace

namespace Messages {

void info(QWidget *parent, const QString &text)
{
    show(parent, unTools::kMessageCaption, text, QMessageBox::NoIcon);
}

QString withFullStop(const QString &text)
{
    // "连接失败" gets a full stop. "出错!" keeps its ending, since '!' sorts before '.'.
    if (!text.isEmpty() && text.back() > QLatin1Char('.'))
        return text + QLatin1Char('.');
    return text;
}

void generalError(QWidget *parent, const QString &errorText)
{
    show(parent, unTools::kAppTitle, withFullStop(errorText), QMessageBox::Critical);
}

void Recorder::watch(QWidget *window)
{
    window->setProperty(kRecorderProperty, QVariant::fromValue(QPointer<Recorder>(this)));
}

void Recorder::setRecording(bool on)
{
    m_recording = on;
    // Switching recording on or off drops whatever was noted.
    m_shown.clear();
}

void reportActionError(QWidget *parent, const std::exception &error)
{
    // An OpacError gives its own message; any other error gives what() decoded from the local
    // 8-bit encoding.
    if (const auto *opac = dynamic_cast<const OpacError *>(&error))
        generalError(parent, opac->message());
    else
        generalError(parent, QString::fromLocal8Bit(error.what()));
}

} // namespace Messages
