#pragma once

#include <QColor>
#include <QWidget>

// The window's named colours and a way to give a control its text colour
// without a style sheet, which would stop the fonts from being inherited.
namespace KioskColours {

inline const QColor kGreen(0, 128, 0);
inline const QColor kSilver(192, 192, 192);
inline const QColor kNavy(0, 0, 128);
inline const QColor kOlive(128, 128, 0);
inline const QColor kMaroon(128, 0, 0);
inline const QColor kPurple(128, 0, 128);
inline const QColor kRed(255, 0, 0);
inline const QColor kWhite(255, 255, 255);

inline void setTextColour(QWidget *widget, const QColor &colour)
{
    QPalette pal = widget->palette();
    pal.setColor(QPalette::WindowText, colour);
    pal.setColor(QPalette::Text, colour);
    widget->setPalette(pal);
}

inline void setBackground(QWidget *widget, const QColor &colour)
{
    QPalette pal = widget->palette();
    pal.setColor(QPalette::Window, colour);
    widget->setPalette(pal);
    widget->setAutoFillBackground(true);
}

} // namespace KioskColours
