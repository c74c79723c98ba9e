#pragma once

#include "KeyStrokeSender.h"

#include <QString>

// Key strokes as key events posted to the application's focus object, for
// platforms where no synthetic input reaches the window system (offscreen,
// Wayland). The events pass the application's and the window's event filters
// like real keys, but not a platform input method, and Caps Lock cannot be
// read here, so only a held Shift makes a capital letter.
class PostedKeyStrokeSender : public KeyStrokeSender
{
public:
    struct Key
    {
        int key = 0; // Qt::Key; 0 for a code the keyboard does not have
        QString text;
        bool keypad = false;
    };

    void send(quint8 virtualKey) override;

    // The key and its text without Shift.
    static Key keyFor(quint8 virtualKey);
};
