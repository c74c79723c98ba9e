#pragma once

#include <QWidget>

namespace Messages {
class Recorder;
}
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

// Opened instead of the kiosk window when the connection failed: says what to
// check and lets a supervisor correct the connection parameters for the next
// start. Every way out of it ends the program.
class TDbPara : public QWidget
{
    Q_OBJECT

public:
    // With `messages` its boxes are noted there instead of shown.
    explicit TDbPara(Messages::Recorder *messages = nullptr, QWidget *parent = nullptr);

    QLabel *Label4, *Label5, *Label8, *Label6, *Label7;
    QPushButton *btMod, *btExit;
    QGroupBox *grpExit;
    QLabel *Label11, *Label46, *Label47;
    QLineEdit *edExitCode, *edExitPass;
    QPushButton *Button2, *btUserExit;
    QGroupBox *grbBox;
    QLabel *Label1, *Label2, *Label3, *Label10, *Label9;
    QLineEdit *edOdbc, *edUser, *edPass;
    QPushButton *btOk;

    static constexpr int kEditingOuterHeight = 261;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FormCreate();
    void FormKeyPress(QKeyEvent *event);
    void btModClick();
    void Button2Click();
    void btUserExitClick();
    void btOkClick();
    void btExitClick();
};
