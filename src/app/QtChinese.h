#pragma once

// Qt's own texts (the standard buttons of a message box, the input fields'
// context menus) in Simplified Chinese: without them a box reads "OK" under
// a Chinese message.
namespace QtChinese {
// Loads Qt's Simplified Chinese translations into the application; false (and
// a line in the station's log) when they are not installed.
bool install();
} // namespace QtChinese
