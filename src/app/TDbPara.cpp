/*
 * Builds the connection-error dialog with every control at a fixed pixel position. It has a red
 * notice with the 取消 and 修改数据库连接参数 buttons, a hidden identity check laid over the notice, and a
 * hidden parameter group below the window's first height. 修改数据库连接参数 shows the check, and a
 * supervisor's code and password swap it for the parameter group and make the window taller.
 * 保存数据库连接参数 writes the parameters to the machine hive and closes the window. Each button handler
 * and the initial read of the stored values run through runGuarded. An event filter on every
 * control turns Enter into a press of the focused button or a move to the next field.
 */
#include "TDbPara.h"

#include "SaveRefusedText.h"

#include "data/ConnectionParams.h"
#include "data/OpacError.h"
#include "data/RegistryStore.h"
#include "data/unTools.h"
#include "ui/ActiveWindowKeeper.h"
#include "ui/Fonts.h"
#include "ui/Messages.h"
#include "ui/PasswordEcho.h"

#include <QApplication>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

namespace {

// Places a label at its design position in the given colour. adjustSize fits the label to its
// text, since no layout sizes it.
QLabel *makeLabel(const QString &text, QWidget *parent, int left, int top, const char *color)
{
    auto *label = new QLabel(text, parent);
    label->move(left, top);
    label->setStyleSheet(QStringLiteral("color: %1;").arg(QLatin1String(color)));
    label->adjustSize();
    return label;
}

// A right-aligned caption whose right edge stays where a left-placed one of
// the design would end.
QLabel *makeCaption(const QString &text, QWidget *parent, int left, int top, QLineEdit *buddy)
{
    QLabel *label = makeLabel(text, parent, left, top, "navy");
    // The buddy lets a screen reader find the field's label, and the field also takes the caption
    // as its own accessible name.
    label->setBuddy(buddy);
    buddy->setAccessibleName(text);
    return label;
}

QLineEdit *makeEdit(QWidget *parent, int left, int top, int width, const QString &name, bool secret)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(name);
    // Every field is 21 pixels high; only its position and width differ.
    edit->setGeometry(left, top, width, 21);
    if (secret)
        PasswordEcho::asStars(edit);
    return edit;
}

QPushButton *makeButton(const QString &text, QWidget *parent, int left, int top, int width, const QString &name)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setGeometry(left, top, width, 25);
    // Not auto-default, because Enter is handled by the window's filter, which clicks whichever
    // button has focus.
    button->setAutoDefault(false);
    return button;
}

} // namespace

TDbPara::TDbPara(Messages::Recorder *messages, QWidget *parent)
    : QWidget(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                          | Qt::WindowCloseButtonHint)
{
    // Watched first, before any handler below can open a box.
    if (messages)
        messages->watch(this);
    setObjectName(QStringLiteral("DbPara"));
    setWindowTitle(QStringLiteral("设置数据库连接参数"));
    const QFont font = Fonts::song(12);
    setFont(font);
    // 483 by 105 shows only the notice and its two buttons; Button2Click raises the height once
    // the parameter group is needed.
    setFixedSize(483, 105);

    Label4 = makeLabel(QStringLiteral("数据库连接出错！！！"), this, 24, 8, "red");
    Label5 = makeLabel(QStringLiteral("首先检查数据库服务器是否已运行；"), this, 48, 32, "red");
    Label8 = makeLabel(QStringLiteral("再检查与服务器的通信是否正常；"), this, 48, 48, "red");
    Label6 = makeLabel(QStringLiteral("再检查数据库参数是否是正确（注意不要随意改动）。"), this, 48, 64, "red");
    Label7 = makeLabel(QStringLiteral("确定无误后，重新运行系统。或与系统管理员联系。"), this, 50, 80, "red");

    btExit = makeButton(QStringLiteral("取消"), this, 352, 72, 121, QStringLiteral("btExit"));
    btMod = makeButton(QStringLiteral("修改数据库连接参数"), this, 352, 40, 121, QStringLiteral("btMod"));

    // The check sits over the notice at nearly the same place, and its filled background hides the
    // red lines beneath it while it is shown.
    grpExit = new QGroupBox(QStringLiteral("修改前身份认证"), this);
    grpExit->setObjectName(QStringLiteral("grpExit"));
    grpExit->setGeometry(24, 8, 305, 89);
    grpExit->setAutoFillBackground(true);
    Label11 = makeLabel(QStringLiteral("请确认网络通畅及ODBC数据源已配好"), grpExit, 104, 0, "red");
    edExitCode = makeEdit(grpExit, 88, 32, 73, QStringLiteral("edExitCode"), false);
    edExitPass = makeEdit(grpExit, 88, 56, 73, QStringLiteral("edExitPass"), true);
    Label46 = makeCaption(QStringLiteral("用户代码"), grpExit, 32, 40, edExitCode);
    Label47 = makeCaption(QStringLiteral("用户密码"), grpExit, 32, 64, edExitPass);
    // The empty style sheet drops the navy that makeLabel set, so these two captions take the
    // palette's text colour.
    Label46->setStyleSheet({});
    Label47->setStyleSheet({});
    Button2 = makeButton(QStringLiteral("确认"), grpExit, 192, 24, 75, QStringLiteral("Button2"));
    btUserExit = makeButton(QStringLiteral("取消"), grpExit, 192, 56, 75, QStringLiteral("btUserExit"));
    grpExit->hide();

    // At y 112 the group lies below the 105-pixel window, so it is out of sight until Button2Click
    // makes the window taller.
    grbBox = new QGroupBox(this);
    grbBox->setObjectName(QStringLiteral("grbBox"));
    grbBox->setGeometry(8, 112, 465, 113);
    grbBox->setAccessibleName(QStringLiteral("数据库连接参数"));
    edOdbc = makeEdit(grbBox, 72, 16, 121, QStringLiteral("edOdbc"), false);
    edUser = makeEdit(grbBox, 72, 40, 121, QStringLiteral("edUser"), true);
    edPass = makeEdit(grbBox, 72, 64, 121, QStringLiteral("edPass"), true);
    Label1 = makeCaption(QStringLiteral("ODBC名称"), grbBox, 0, 24, edOdbc);
    Label2 = makeCaption(QStringLiteral("登录标识号"), grbBox, 0, 48, edUser);
    Label3 = makeCaption(QStringLiteral("密码"), grbBox, 0, 72, edPass);
    // Right-aligned against the fields, as the design lays them out.
    for (QLabel *caption : {Label1, Label2, Label3})
        caption->move(68 - caption->width(), caption->y());
    Label10 = makeLabel(QStringLiteral("请不要随意改动！！！"), grbBox, 302, 24, "red");
    QFont warning = font;
    warning.setPixelSize(15);
    warning.setUnderline(true);
    Label10->setFont(warning);
    // Sized again because the larger, underlined font no longer fits the size makeLabel gave the
    // label.
    Label10->adjustSize();
    Label9 = makeLabel(QStringLiteral("注意：此参数是与数据库连接使用的参数，非操作员用户和密码。"), grbBox, 8, 93, "red");
    btOk = makeButton(QStringLiteral("保存数据库连接参数"), grbBox, 336, 56, 121, QStringLiteral("btOk"));
    grbBox->hide();

    // Tab order is chained within each group; hidden controls cannot take focus, so a hidden
    // group's controls are skipped.
    setTabOrder(btExit, btMod);
    setTabOrder(edExitCode, edExitPass);
    setTabOrder(edExitPass, Button2);
    setTabOrder(Button2, btUserExit);
    setTabOrder(edOdbc, edUser);
    setTabOrder(edUser, edPass);
    setTabOrder(edPass, btOk);

    // Each handler runs through runGuarded, so an error it throws, such as the OpacError from
    // btOkClick, is reported there and the window stays open.
    connect(btMod, &QPushButton::clicked, this, [this] { runGuarded(this, [this] { btModClick(); }); });
    connect(Button2, &QPushButton::clicked, this, [this] { runGuarded(this, [this] { Button2Click(); }); });
    connect(btUserExit, &QPushButton::clicked, this, [this] { runGuarded(this, [this] { btUserExitClick(); }); });
    connect(btOk, &QPushButton::clicked, this, [this] { runGuarded(this, [this] { btOkClick(); }); });
    connect(btExit, &QPushButton::clicked, this, [this] { runGuarded(this, [this] { btExitClick(); }); });

    // Key preview: the window sees the keys of all its controls first.
    for (QWidget *child : findChildren<QWidget *>())
        child->installEventFilter(this);
    // The window filters its own events too, so Enter still reaches FormKeyPress when the window
    // itself has focus. Every control already exists at this point; a child made later would not
    // be filtered.
    installEventFilter(this);

    new ActiveWindowKeeper(this);

    // Centred while still at its small notice size; with no primary screen it stays wherever the
    // window system puts it.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    // With focus on 取消, an Enter press at the start clicks it, and btExitClick ends the program.
    btExit->setFocus();

    // Filled last, once every control exists, and guarded like the buttons, so a failed read is
    // handled the way a failing button is.
    runGuarded(this, [this] { FormCreate(); });
}

bool TDbPara::eventFilter(QObject *watched, QEvent *event)
{
    // Only Return and Enter are taken. Returning true keeps the key from the focused control, so a
    // button or edit never also handles it; other keys and events pass on.
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            FormKeyPress(key);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TDbPara::FormCreate()
{
    // Cleared first, so a missing key or a failed read leaves empty fields.
    edOdbc->clear();
    edUser->clear();
    edPass->clear();
    const RegistryStore machine(RegistryStore::Hive::LocalMachine);
    // With no stored key, all three fields stay empty.
    if (!machine.keyExists(RegistryStore::kKeyPath))
        return;
    // Field by field, so that a failing value leaves the fields after it empty.
    auto read = [&](const char *name) {
        // A failed read throws OpacError with the store's error and stops at that field; a value
        // that is read is trimmed of blanks.
        const RegistryStore::Result r = machine.readStringOrEmpty(RegistryStore::kKeyPath, QLatin1String(name));
        if (!r.ok())
            throw OpacError(r.error);
        return unTools::trimBlanks(r.value);
    };
    edOdbc->setText(read("ODBCNAME"));
    // The user name and password pass through unTools::DecodeDigits; the ODBC name is shown as
    // stored.
    edUser->setText(unTools::DecodeDigits(read("USERNAME")));
    edPass->setText(unTools::DecodeDigits(read("PASSWORD")));
}

void TDbPara::FormKeyPress(QKeyEvent *event)
{
    Q_UNUSED(event);
    // Enter presses a focused button, and the focus stays where its action
    // put it (the user code after 修改数据库连接参数 or a refused check); in
    // the edits it moves on as Tab does.
    if (auto *button = qobject_cast<QPushButton *>(QApplication::focusWidget())) {
        button->click();
        return;
    }
    // In an edit, Enter moves on along the tab order set in the constructor, as Tab would.
    focusNextChild();
}

void TDbPara::btModClick()
{
    // raise puts the check above the notice labels it overlaps.
    grpExit->show();
    grpExit->raise();
    edExitCode->setFocus();
}

void TDbPara::Button2Click()
{
    // On a good code and password, the check gives way to the parameter group. Otherwise a box
    // says so and the focus returns to the user code, with the typed text kept.
    if (unTools::isSupervisor(edExitCode->text(), edExitPass->text())) {
        grpExit->hide();
        grbBox->show();
        // The outer height minus the client height is the caption plus the borders. For example, a
        // frame of 30 gives a client height of 261 − 30 = 231, so the whole window is 261 tall.
        // Before the window is mapped the difference can be 0, and 31 is assumed instead, giving
        // 230.
        const int frame = frameGeometry().height() - height();
        setFixedHeight(kEditingOuterHeight - (frame > 0 ? frame : 31));
        edOdbc->setFocus();
        return;
    }
    Messages::info(this, QStringLiteral("您的用户代码或密码有误，请重试！"));
    edExitCode->setFocus();
}

void TDbPara::btUserExitClick()
{
    // Only the check is hidden; the code and password typed into it remain.
    grpExit->hide();
}

void TDbPara::btOkClick()
{
    RegistryStore machine(RegistryStore::Hive::LocalMachine);
    // Saves the three texts as typed. The outcome says whether they were saved, whether opening
    // the machine hive was refused, or whether a write failed.
    const auto saved = ConnectionParams::save(machine, edOdbc->text(), edUser->text(), edPass->text());
    switch (saved.outcome) {
    case ConnectionParams::SaveOutcome::Saved:
        break;
    case ConnectionParams::SaveOutcome::OpenRefused:
        // A refused open shows where the parameters live and who may change them, then the window
        // closes just as after a save.
        Messages::info(this, saveRefusedText(machine));
        break;
    case ConnectionParams::SaveOutcome::Failed:
        // Creating a key or writing a value failed: reported, and the window
        // stays so the supervisor can see what happened.
        throw OpacError(saved.error);
    }
    // Closing the only window ends the program, and StartUp::run then returns
    // ExitStatus::NoConnection.
    close();
}

void TDbPara::btExitClick()
{
    close();
}
