#pragma once

#include "ui/Colours.h"

#include <QAbstractButton>
#include <QColor>
#include <QLabel>

// One of the two large buttons of the start screen: a raised panel with its
// caption. It lights up while the mouse is over it and sinks while a button
// is held, driven by the transparent target that covers it.
class StartPanel : public QLabel
{
    Q_OBJECT

public:
    static constexpr QColor kIdleColour = Colours::kLightFace;
    static constexpr QColor kHotColour = Colours::kMoneyGreen;

    StartPanel(const QString &caption, const QColor &captionColour, QWidget *parent);

    void setHot(bool hot);
    void setLowered(bool lowered);
    QColor colour() const;
    bool isLowered() const;
};

// The transparent target over a start panel. It is a button to a screen
// reader (named as the panel's caption) and a Tab stop, framed while it has
// the focus, so a reader without a pointer finds and presses it too.
class PanelTarget : public QAbstractButton
{
    Q_OBJECT

public:
    PanelTarget(const QString &accessibleName, QWidget *panel);

signals:
    void mouseEntered();
    void mouseLeft();
    void mouseDown();
    void mouseUp();

protected:
    void paintEvent(QPaintEvent *) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
};

// A picture that reports a click, as the start screen's background does.
class ClickablePicture : public QLabel
{
    Q_OBJECT

public:
    explicit ClickablePicture(QWidget *parent);

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
};
