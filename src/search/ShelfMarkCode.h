#pragma once

#include <QImage>
#include <QString>

// The QR code a reader photographs to take the shelf mark of a copy away:
// plain UTF-8 text, so any phone camera shows it without an app.
namespace ShelfMarkCode {

// Pixels per module: enough for a phone camera at 800 x 600.
inline constexpr int kModuleSize = 3;

// "索书号：…", "题名：…" and "存放地方：…", one a line; a value that is empty
// after trimming leaves its line out. Empty when all three are.
QString payload(const QString &callNumber, const QString &title, const QString &place);

// The smallest module a phone still reads off the screen.
inline constexpr int kSmallestModuleSize = 2;
// The square the detail page keeps for the code: a version 6 code (41
// modules) with its quiet zone at full size, which holds the shelf mark of
// all but the longest titles. The page keeps the space whether a code is
// shown or not, so its layout stays still as the reader moves from record
// to record.
inline constexpr int kBoxSide = (41 + 8) * kModuleSize;

// The code for the text, black on white with the four-module quiet zone a
// reader needs; a null image for empty text or text too long for a code.
QImage render(const QString &text, int moduleSize = kModuleSize);
// The same at the largest module size up to kModuleSize whose code fits a
// square of `side` pixels, and at kSmallestModuleSize when none does.
QImage renderWithin(const QString &text, int side);

} // namespace ShelfMarkCode
