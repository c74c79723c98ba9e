#pragma once

#include <QList>
#include <QMessageBox>
#include <QObject>
#include <QString>

#include <exception>
#include <utility>

class QWidget;

// The station's message boxes. A window made with a Recorder has its boxes
// noted there instead of shown, so no test ever blocks on a modal dialog.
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

// Notes the boxes of the windows given to it while it records (from the
// start), in place of showing them. It must outlive them or be gone first.
class Recorder : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // The boxes over `window` and its children come here from now on.
    void watch(QWidget *window);
    // Switched off, the boxes are shown again; either way what was noted goes.
    void setRecording(bool on);
    bool isRecording() const { return m_recording; }
    void note(const Shown &shown) { m_shown.append(shown); }
    QList<Shown> take() { return std::exchange(m_shown, {}); }

private:
    bool m_recording = true;
    QList<Shown> m_shown;
};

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
