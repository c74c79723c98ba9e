#pragma once

#include <QProxyStyle>

// Buttons and check boxes with the focus get a frame as thick as a focused
// field's outline, in the highlight colour, inside their own face: the
// application style only tints a button's one-pixel edge, which a reader
// does not see, least of all on a button over the banner picture.
class ButtonFocusStyle : public QProxyStyle
{
    Q_OBJECT

public:
    static constexpr int kFrameWidth = 2;

    // Owned by `owner`, whose buttons use it: a widget does not own its style.
    explicit ButtonFocusStyle(QObject *owner);

    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget = nullptr) const override;
};
