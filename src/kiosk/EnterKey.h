#pragma once

class QWidget;

// The Enter key in the kiosk window, which reaches the focused control as
// well. In a grid it moves one column to the right, wrapping to the first; on
// a focused button (or start panel) it presses it, and the focus stays where
// the button's action put it. Anywhere else (an edit, a check box, a combo
// box) it moves the focus on as Tab does, which is the window's to do.
namespace EnterKey {

// False when the focus is to move on.
bool act(QWidget *control);

} // namespace EnterKey
