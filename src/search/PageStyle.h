#pragma once

#include <QFont>

class QTableView;
class QWidget;

// The font and grid look the result and detail pages share; their colours are
// the station's (ui/Colours.h).
namespace PageStyle {

// "宋体", 12 pixels.
QFont songFont();

// A read-only grid: black text on the light face, navy headings, no editing.
void styleGrid(QTableView *grid);

} // namespace PageStyle
