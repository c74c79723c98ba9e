#pragma once

#include <QColor>
#include <QFont>

class QTableView;
class QWidget;

// The colours and font the result and detail pages share.
namespace PageStyle {

inline const QColor kNavy(0x00, 0x00, 0x80);
inline const QColor kPurple(0x80, 0x00, 0x80);
inline const QColor kBlue(0x00, 0x00, 0xFF);
inline const QColor kRed(0xFF, 0x00, 0x00);
// The light 3D face colour the grids and read-only fields are drawn on.
inline const QColor kLightFace(0xE3, 0xE3, 0xE3);

// "宋体", 12 pixels.
QFont songFont();

// A read-only grid: black text on the light face, navy headings, no editing.
void styleGrid(QTableView *grid);

} // namespace PageStyle
