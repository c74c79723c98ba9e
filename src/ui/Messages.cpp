#include "Messages.h"

#include "data/OpacError.h"
#include "data/unTools.h"

namespace {

bool s_recording = false;
QList<Messages::Shown> s_recorded;

void show(QWidget *parent, const QString &caption, const QString &text, QMessageBox::Icon icon)
{
    if (s_recording) {
        s_recorded.append({caption, text, icon});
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
    if (!text.isEmpty() && text.back() > QLatin1Char('.'))
        return text + QLatin1Char('.');
    return text;
}

void generalError(QWidget *parent, const QString &errorText)
{
    show(parent, unTools::kAppTitle, withFullStop(errorText), QMessageBox::Critical);
}

void setRecording(bool on)
{
    s_recording = on;
    s_recorded.clear();
}

QList<Shown> takeRecorded()
{
    return std::exchange(s_recorded, {});
}

void reportActionError(QWidget *parent, const std::exception &error)
{
    if (const auto *opac = dynamic_cast<const OpacError *>(&error))
        generalError(parent, opac->message());
    else
        generalError(parent, QString::fromLocal8Bit(error.what()));
}

} // namespace Messages
