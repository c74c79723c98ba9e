#include "ExitBox.h"

#include "input/ImeLineEdit.h"
#include "input/ImeTags.h"
#include "ui/PasswordEcho.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Tab and Shift+Tab go round the box's own controls while it is open: an
// operator typing a password by touch-typing must not land in a search field
// or a button behind the box.
class ExitBoxGroup : public QGroupBox
{
public:
    using QGroupBox::QGroupBox;

protected:
    bool focusNextPrevChild(bool next) override
    {
        // A box being hidden hands the focus on to the window as usual.
        QWidget *from = focusWidget();
        if (!isVisible() || !from || !isAncestorOf(from))
            return QGroupBox::focusNextPrevChild(next);
        for (QWidget *to = from;;) {
            to = next ? to->nextInFocusChain() : to->previousInFocusChain();
            if (to == from)
                return true;
            if (isAncestorOf(to) && to->isVisibleTo(this) && to->isEnabled() && (to->focusPolicy() & Qt::TabFocus)) {
                to->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
                return true;
            }
        }
    }
};

} // namespace

void ExitBoxUi::setupExitBox(QWidget *window)
{
    grpExit = new ExitBoxGroup(QStringLiteral("退出认证"), window);
    grpExit->setObjectName(QStringLiteral("grpExit"));
    grpExit->resize(185, 113);
    // Opaque, as it may open over the start screen's picture.
    grpExit->setAutoFillBackground(true);
    grpExit->hide();

    edCode = new ImeLineEdit(grpExit);
    edCode->setObjectName(QStringLiteral("edCode"));
    edCode->setGeometry(88, 24, 73, 20);
    edCode->setProperty(ImeTags::kProperty, ImeTags::kClosed);
    edPass = new ImeLineEdit(grpExit);
    edPass->setObjectName(QStringLiteral("edPass"));
    edPass->setGeometry(88, 48, 73, 20);
    edPass->setProperty(ImeTags::kProperty, ImeTags::kClosed);
    PasswordEcho::asStars(edPass);

    Label46 = new QLabel(QStringLiteral("用户代码"), grpExit);
    Label46->setObjectName(QStringLiteral("Label46"));
    Label46->adjustSize();
    Label46->move(32, 32);
    Label46->setBuddy(edCode);
    Label47 = new QLabel(QStringLiteral("用户密码"), grpExit);
    Label47->setObjectName(QStringLiteral("Label47"));
    Label47->adjustSize();
    Label47->move(32, 56);
    Label47->setBuddy(edPass);

    Button2 = new QPushButton(QStringLiteral("确认退出"), grpExit);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button2->setGeometry(16, 80, 75, 25);
    btUserExit = new QPushButton(QStringLiteral("取消"), grpExit);
    btUserExit->setObjectName(QStringLiteral("btUserExit"));
    btUserExit->setGeometry(96, 80, 75, 25);

    QWidget::setTabOrder(edCode, edPass);
    QWidget::setTabOrder(edPass, Button2);
    QWidget::setTabOrder(Button2, btUserExit);
}

void ExitBoxUi::openExitBox(QPoint place)
{
    grpExit->move(place);
    grpExit->show();
    grpExit->raise();
    edCode->setFocus();
}
