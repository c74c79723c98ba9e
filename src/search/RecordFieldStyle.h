#pragma once

#include <QProxyStyle>

// The record's read-only fields, drawn square and without antialiasing: a
// fill and a one-pixel outline, in the colours the application style uses,
// in the highlight colour while the field has the focus (the multi-line box
// included, which the application style draws the same with or without it).
// The detail page repaints some thirty of them on every row change, and the
// rounded, antialiased frame the application style draws was half of that
// paint.
class RecordFieldStyle : public QProxyStyle
{
    Q_OBJECT

public:
    // Owned by `owner`, whose fields use it: a widget does not own its style.
    explicit RecordFieldStyle(QObject *owner);

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget = nullptr) const override;
};
