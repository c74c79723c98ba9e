/*
 * Builds the start screen's panels, the transparent targets over them, and a picture that can be
 * clicked. A StartPanel only changes how it looks: setHot swaps its background between the idle
 * and hot colours, and setLowered sinks or raises its frame. The PanelTarget over it receives the
 * mouse and reports entering, leaving, pressing and releasing as signals, which the window's
 * handlers turn into those calls.
 */
#include "StartPanel.h"

#include <QMouseEvent>
#include <QPainter>

StartPanel::StartPanel(const QString &caption, const QColor &captionColour, QWidget *parent)
    : QLabel(caption, parent)
{
    setAlignment(Qt::AlignCenter);
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(1);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, captionColour);
    setPalette(pal);
    // Starts idle. setHot copies the current palette, so the caption colour set above stays.
    setHot(false);
}

void StartPanel::setHot(bool hot)
{
    QPalette pal = palette();
    pal.setColor(QPalette::Window, hot ? kHotColour : kIdleColour);
    setPalette(pal);
}

void StartPanel::setLowered(bool lowered)
{
    setFrameShadow(lowered ? QFrame::Sunken : QFrame::Raised);
}

QColor StartPanel::colour() const
{
    return palette().color(QPalette::Window);
}

bool StartPanel::isLowered() const
{
    return frameShadow() == QFrame::Sunken;
}

PanelTarget::PanelTarget(const QString &accessibleName, QWidget *panel)
    : QAbstractButton(panel)
{
    setFocusPolicy(Qt::TabFocus);
    setAccessibleName(accessibleName);
    // Covers the panel at the size it has now and does not follow a later resize, so the panel
    // must be sized before its target is made.
    setGeometry(panel->rect());
}

void PanelTarget::paintEvent(QPaintEvent *)
{
    // Unfocused, it paints nothing and the panel shows through.
    if (!hasFocus())
        return;
    QPainter painter(this);
    painter.setPen(QPen(palette().color(QPalette::Highlight), 3));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect().adjusted(2, 2, -2, -2));
}

void PanelTarget::enterEvent(QEnterEvent *event)
{
    QAbstractButton::enterEvent(event);
    emit mouseEntered();
}

void PanelTarget::leaveEvent(QEvent *event)
{
    QAbstractButton::leaveEvent(event);
    emit mouseLeft();
}

void PanelTarget::mousePressEvent(QMouseEvent *event)
{
    // Any button sinks the panel; only the left one can click it.
    emit mouseDown();
    QAbstractButton::mousePressEvent(event);
    event->accept();
}

void PanelTarget::mouseReleaseEvent(QMouseEvent *event)
{
    emit mouseUp();
    QAbstractButton::mouseReleaseEvent(event);
    event->accept();
}

ClickablePicture::ClickablePicture(QWidget *parent)
    : QLabel(parent)
{
    setScaledContents(true);
}

void ClickablePicture::mousePressEvent(QMouseEvent *event)
{
    // Accepting the press lets this label receive the release.
    event->accept();
}

void ClickablePicture::mouseReleaseEvent(QMouseEvent *event)
{
    // A press dragged off the picture before release gives no click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}
