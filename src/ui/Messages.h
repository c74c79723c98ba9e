#pragma once

#include <QList>
#include <QMessageBox>
#include <QString>

#include <exception>

class QWidget;

// The station's message boxes. Tests switch on recording, which notes each box
// instead of showing it, so no test ever blocks on a modal dialog.
namespace Messages {

// "提示信息", the text, one OK button, no icon.
void info(QWidget *parent, const QString &text);

// The general error report: the error's text with a full stop when its last
// character sorts after ".", the application title as caption, an error icon.
void generalError(QWidget *parent, const QString &errorText);
QString withFullStop(const QString &text);

struct Shown
{
    QString caption;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
};
void setRecording(bool on);
QList<Shown> takeRecorded();

// The general error report for an error thrown by a user action.
void reportActionError(QWidget *parent, const std::exception &error);

} // namespace Messages

// Runs one user action; an error it throws ends the action and is shown by the
// general error report, and the program goes on.
template<typename Action>
bool runGuarded(QWidget *parent, Action &&action)
{
    try {
        action();
        return true;
    } catch (const std::exception &e) {
        Messages::reportActionError(parent, e);
        return false;
    }
}
