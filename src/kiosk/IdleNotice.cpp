#include "IdleNotice.h"

#include "controls/AccessibleRole.h"
#include "ui/Colours.h"
#include "ui/Fonts.h"

#include <QCursor>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

IdleNotice::IdleNotice(QWidget *window)
    : QWidget(window)
    , m_label(new QLabel(this))
{
    // To a screen reader the notice is a notification: read out once, when it
    // appears, with the text of its label; the count after that is shown only.
    // (An alert that never takes the focus is not read out at all.)
    AccessibleRole::install<IdleNotice, QAccessible::Notification>();
    setObjectName(QStringLiteral("palIdle"));
    setMouseTracking(true);
    m_label->setObjectName(QStringLiteral("lbIdleNotice"));
    m_label->setFont(Fonts::song(19, true));
    m_label->setAlignment(Qt::AlignCenter);
    m_label->setMargin(24);
    m_label->setFrameStyle(QFrame::Box | QFrame::Plain);
    m_label->setLineWidth(2);
    m_label->setAutoFillBackground(true);
    Colours::setTextColour(m_label, Colours::kMaroon);
    Colours::setBackground(m_label, Colours::kWhite);
    // Moves over the text count as moves over the notice.
    m_label->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_label, 0, Qt::AlignCenter);
    hide();
}

QString IdleNotice::text(int seconds)
{
    return QStringLiteral("%1 秒后返回首页，触摸屏幕或按任意键继续").arg(seconds);
}

void IdleNotice::showSeconds(int seconds)
{
    m_label->setText(text(seconds));
    if (isHidden()) {
        m_pointerAtShow = QCursor::pos();
        setGeometry(parentWidget()->rect());
        show();
    }
    raise();
}

void IdleNotice::paintEvent(QPaintEvent *)
{
    // The search screen stays readable under the notice.
    QPainter(this).fillRect(rect(), QColor(0, 0, 0, 96));
}

void IdleNotice::mouseMoveEvent(QMouseEvent *event)
{
    if (event->globalPosition().toPoint() != m_pointerAtShow)
        emit touched();
}

void IdleNotice::mousePressEvent(QMouseEvent *)
{
    emit touched();
}
