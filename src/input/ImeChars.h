#pragma once

#include <QByteArray>

class QWidget;

// Typing text straight into the field the reader is in, past any input method:
// the pinyin picker's chosen character and the sign keys of the on-screen
// keyboard.

// The application's focus widget, or none.
QWidget *GetFocusWnd();

// Commits GB2312 `text` at the caret of `wnd` (replacing a selection) one
// character at a time, each as an input-method commit, so no input method sees
// it; each character has been taken before the next is sent. With no widget,
// or a widget that takes no text, nothing happens and nothing is reported.
void SendImeChars(QWidget *wnd, const QByteArray &text);
