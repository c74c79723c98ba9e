#pragma once

#include <QList>
#include <Qt>

// What the kiosk window does with a key before the focused control sees it.
// The decision is kept apart from the window so every key and modifier
// combination can be checked without building one.
namespace FunctionKeys {

enum class Screen { Start, Search };

enum class Action {
    WarnClose, // Alt+F4: the "do not close" message
    TogglePinYin, // F6
    ToggleSeq, // F7
    ClearAll, // F9
    ChooseIme, // F8
    FindBegin, // F5
    ShowCriteria, // F2
    ShowList, // F3
    ShowDetail, // F4
    Start, // F1 on the start screen
    ExitBoxFromStart, // F12 on the start screen
    ExitButton, // F12 on the search screen
    ToggleKeyboard, // F1 on the search screen
};

struct Plan
{
    // The focused control never sees a discarded key.
    bool discard = false;
    QList<Action> actions;
};

// The actions of one key press, in the order they run. The function keys act
// whatever Shift, Ctrl or Alt is held; only Alt+F4 is different. `screen` is
// the screen shown when the key arrives; the start action switches to the
// search screen, so F1 there also toggles the keyboard, as the later checks
// see the search screen.
Plan plan(int key, Qt::KeyboardModifiers modifiers, Screen screen);

// Enter in a grid moves one column to the right and wraps from the last
// column (or beyond it) back to the first.
int nextGridColumn(int column, int columnCount);

} // namespace FunctionKeys
