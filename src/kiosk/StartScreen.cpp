#include "StartScreen.h"

#include "Pictures.h"
#include "StartPanel.h"
#include "ui/Colours.h"
#include "ui/Fonts.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

namespace {

// Swallows what would change a field's text: printable keys, deletions and
// input-method commits.
class TypingRefused : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::InputMethod)
            return true;
        if (event->type() == QEvent::KeyPress) {
            auto *key = static_cast<QKeyEvent *>(event);
            // Tab, Enter and the function keys move on or act as elsewhere.
            return (!key->text().isEmpty() && key->text().front().isPrint()) || key->key() == Qt::Key_Backspace
                   || key->key() == Qt::Key_Delete;
        }
        return false;
    }
};

QLabel *addLabel(QWidget *parent, const QString &name, const QString &text, const QFont &font, const QColor &colour)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setFont(font);
    Colours::setTextColour(label, colour);
    label->adjustSize();
    return label;
}

} // namespace

void StartScreenUi::setupStartScreen(QWidget *window)
{
    using namespace Colours;

    imgBack = new ClickablePicture(window);
    imgBack->setObjectName(QStringLiteral("imgBack"));
    imgBack->setPixmap(QPixmap(Pictures::kBack));

    // The shadow is made first so that the title lies on top of it.
    const QString title = QStringLiteral("欢迎使用公共书目查询系统");
    Label42 = addLabel(window, QStringLiteral("Label42"), title, Fonts::kai(19, true), kSilver);
    Label42->move(8, 8);
    Label43 = addLabel(window, QStringLiteral("Label43"), title, Fonts::kai(19, true), kGreen);
    Label43->move(7, 7);

    const QFont line = Fonts::song(15);
    lbLine1 = addLabel(window, QStringLiteral("lbLine1"), QStringLiteral("利用本站所提供的搜索引擎，可以帮助您找到所需要"),
                       line, kNavy);
    lbLine2 = addLabel(window, QStringLiteral("lbLine2"),
                       QStringLiteral("的书籍或光盘，请根据您的需要，选择合适的查询方式。"), line, kNavy);
    lbLine3 = addLabel(window, QStringLiteral("lbLine3"), QStringLiteral("各项目可组合查询。默认为模糊查询方式。"), line,
                       kNavy);
    lbComp = addLabel(window, QStringLiteral("lbComp"), QStringLiteral("科凡软件工作室 研制"), line, kSilver);
    lbWww = addLabel(window, QStringLiteral("lbWww"), QStringLiteral("http://www.corvanesoft.example"), line, kSilver);

    // Parks the focus out of sight when the window first shows, so no field
    // of the search screen starts with a blinking caret; a field that takes
    // input-method text, so the window's input context is there before the
    // first Chinese field is reached. Never a Tab stop, and it takes no typed
    // text. A screen reader lands here first: the welcome title names it,
    // the start screen's two buttons describe it.
    edTmp = new QLineEdit(window);
    edTmp->setObjectName(QStringLiteral("edTmp"));
    edTmp->setGeometry(400, -50, 121, 21);
    edTmp->setFocusPolicy(Qt::NoFocus);
    edTmp->installEventFilter(new TypingRefused(edTmp));
    edTmp->setAccessibleDescription(QStringLiteral("开始查询(F1)、退出系统(F12)"));
    Label43->setBuddy(edTmp);

    palBegin = new StartPanel(QStringLiteral("开始查询(F1)"), kGreen, window);
    palBegin->setObjectName(QStringLiteral("palBegin"));
    palBegin->setFont(line);
    palBegin->resize(137, 33);
    lbBegin = new PanelTarget(QStringLiteral("开始查询(F1)"), palBegin);
    lbBegin->setObjectName(QStringLiteral("lbBegin"));

    palExit = new StartPanel(QStringLiteral("退出系统(F12)"), kOlive, window);
    palExit->setObjectName(QStringLiteral("palExit"));
    palExit->setFont(line);
    palExit->resize(137, 33);
    lbExit = new PanelTarget(QStringLiteral("退出系统(F12)"), palExit);
    lbExit->setObjectName(QStringLiteral("lbExit"));
}
