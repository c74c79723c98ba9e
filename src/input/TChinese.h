#pragma once

#include <QDialog>

#include <functional>

class InputMethods;
class QComboBox;
class QLabel;
class QPushButton;

// The dialog that chooses the default input method: the installed input
// methods (`inputMethods`, the system's) by name, with English input first,
// showing `current` (the window's default input method). Confirming makes the choice chosen() and stores it in
// the user hive; closing it otherwise changes nothing.
class TChinese : public QDialog
{
    Q_OBJECT

public:
    static inline const QString kEnglishEntry = QStringLiteral("英文字符输入");

    TChinese(const QString &current, InputMethods &inputMethods, QWidget *parent = nullptr);

    QLabel *Label1 = nullptr;
    QComboBox *cbDefInput = nullptr;
    QPushButton *bbtOk = nullptr;

    void FormCreate();
    void bbtOkClick();

    // The default input method: `current` until a confirmed choice, empty for
    // English input.
    QString chosen() const { return m_chosen; }

    // Shows the dialog modally, or hands it to `runner` where there is one: a
    // test drives the dialog so, and never waits on a modal loop.
    using ModalRunner = std::function<void(TChinese &)>;
    static void runModal(TChinese &dialog, const ModalRunner &runner);

protected:
    void showEvent(QShowEvent *event) override;

private:
    InputMethods &m_inputMethods;
    QString m_chosen;
};
