#include "TChinese.h"

#include "DefaultImeSetting.h"
#include "data/RegistryStore.h"
#include "data/unTools.h"
#include "platform/InputMethods.h"
#include "ui/Colours.h"
#include "ui/Fonts.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

TChinese::TChinese(const QString &current, InputMethods &inputMethods, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                          | Qt::MSWindowsFixedSizeDialogHint)
    , m_inputMethods(inputMethods)
    , m_chosen(current)
{
    setObjectName(QStringLiteral("Chinese"));
    setWindowTitle(QStringLiteral("选择默认输入法"));
    setFont(Fonts::song(15));
    setFixedSize(382, 105);

    Label1 = new QLabel(QStringLiteral("选择默认输入法："), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->adjustSize();
    Label1->move(16, 32);

    cbDefInput = new QComboBox(this);
    cbDefInput->setObjectName(QStringLiteral("cbDefInput"));
    cbDefInput->setEditable(true);
    // A typed name is a choice for this time, not a new entry of the list.
    cbDefInput->setInsertPolicy(QComboBox::NoInsert);
    cbDefInput->setGeometry(128, 24, 233, cbDefInput->sizeHint().height());
    QPalette navy = cbDefInput->palette();
    navy.setColor(QPalette::Text, Colours::kNavy);
    navy.setColor(QPalette::ButtonText, Colours::kNavy);
    cbDefInput->setPalette(navy);
    cbDefInput->setAccessibleName(Label1->text());
    Label1->setBuddy(cbDefInput);

    bbtOk = new QPushButton(QStringLiteral("确认(&O)"), this);
    bbtOk->setObjectName(QStringLiteral("bbtOk"));
    bbtOk->setGeometry(272, 64, 91, 25);
    bbtOk->setToolTip(QStringLiteral("确认输入法的选择"));
    bbtOk->setAccessibleName(QStringLiteral("确认(O)"));
    bbtOk->setDefault(true);
    connect(bbtOk, &QPushButton::clicked, this, &TChinese::bbtOkClick);

    FormCreate();
}

void TChinese::FormCreate()
{
    cbDefInput->addItems(m_inputMethods.list());
    cbDefInput->insertItem(0, kEnglishEntry);
    // The box shows the current choice without selecting an entry: confirming
    // it untouched keeps English input unless an entry is picked.
    cbDefInput->setCurrentIndex(-1);
    cbDefInput->setEditText(m_chosen);
}

void TChinese::bbtOkClick()
{
    m_chosen = cbDefInput->currentIndex() <= 0 ? QString() : unTools::trimBlanks(cbDefInput->currentText());
    // A key that cannot be written leaves the choice in force for this run
    // only; the reader is not bothered with it.
    RegistryStore user(RegistryStore::Hive::CurrentUser);
    DefaultImeSetting::save(user, m_chosen);
    accept();
}

void TChinese::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (const QScreen *shown = screen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(shown->geometry().center());
        move(frame.topLeft());
    }
}

void TChinese::runModal(TChinese &dialog, const ModalRunner &runner)
{
    if (runner)
        runner(dialog);
    else
        dialog.exec();
}
