#pragma once

#include <QDialog>

#include <functional>

class QComboBox;
class QLabel;
class QPushButton;

// The dialog that chooses the default input method: the installed input
// methods by name, with English input first. Confirming stores the choice in
// DefaultImeName and in the user hive; closing it otherwise changes nothing.
class TChinese : public QDialog
{
    Q_OBJECT

public:
    static inline const QString kEnglishEntry = QStringLiteral("英文字符输入");

    explicit TChinese(QWidget *parent = nullptr);

    QLabel *Label1 = nullptr;
    QComboBox *cbDefInput = nullptr;
    QPushButton *bbtOk = nullptr;

    void FormCreate();
    void bbtOkClick();

    // Shows the dialog modally. Tests put something in place that drives the
    // dialog instead, so no test waits on a modal loop.
    static void runModal(TChinese &dialog);
    using ModalRunner = std::function<void(TChinese &)>;
    static void setModalRunner(ModalRunner runner);

protected:
    void showEvent(QShowEvent *event) override;
};
