#include "LbColor.h"

#include <QPalette>

namespace LbColor {

TColor fromQColor(const QColor &c)
{
    return fromRgb(c.red(), c.green(), c.blue());
}

QColor systemColor(int index, const QPalette &p)
{
    using R = QPalette::ColorRole;
    // The desktop, caption bars and window borders have no role of their
    // own in a Qt palette; each takes the role that looks the part in the
    // common themes (caption bars are drawn in the selection colour there).
    switch (index) {
    case 0:
        return p.color(R::Window); // scroll bar track
    case 1:
        return p.color(R::Dark); // desktop
    case 2:
        return p.color(QPalette::Active, R::Highlight); // active caption
    case 3:
        return p.color(QPalette::Inactive, R::Highlight); // inactive caption
    case 4:
        return p.color(R::Window); // menu
    case 5:
        return p.color(R::Base); // window (edit background)
    case 6:
        return p.color(R::Shadow); // window frame
    case 7:
        return p.color(R::WindowText); // menu text
    case 8:
        return p.color(R::Text); // window text
    case 9:
        return p.color(QPalette::Active, R::HighlightedText);
    case 10:
        return p.color(R::Window); // active border
    case 11:
        return p.color(R::Window); // inactive border
    case 12:
        return p.color(R::Mid); // application work space
    case 13:
        return p.color(R::Highlight);
    case 14:
        return p.color(R::HighlightedText);
    case 15:
        return p.color(R::Button);
    case 16:
        return p.color(R::Dark); // button shadow
    case 17:
        return p.color(QPalette::Disabled, R::Text); // grey text
    case 18:
        return p.color(R::ButtonText);
    case 19:
        return p.color(QPalette::Inactive, R::HighlightedText);
    case 20:
        return p.color(R::Light); // button highlight
    case 21:
        return p.color(R::Shadow); // dark 3-D shadow
    case 22:
        return p.color(R::Midlight); // 3-D light
    case 23:
        return p.color(R::ToolTipText);
    case 24:
        return p.color(R::ToolTipBase);
    case 26:
        return p.color(R::Link); // hot-tracked item
    case 27:
        return p.color(QPalette::Active, R::Highlight);
    case 28:
        return p.color(QPalette::Inactive, R::Highlight);
    case 29:
        return p.color(R::Highlight); // menu highlight
    case 30:
        return p.color(R::Window); // menu bar
    default:
        return QColor(Qt::black);
    }
}

QColor toQColor(TColor c, const QPalette &palette)
{
    if (c == clNone)
        return QColor(Qt::transparent);
    if (isSystem(c))
        return systemColor(int(c & 0xFF), palette);
    return plain(c);
}

} // namespace LbColor
