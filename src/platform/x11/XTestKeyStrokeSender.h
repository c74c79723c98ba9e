#pragma once

#include "platform/KeyStrokeSender.h"

#include <memory>

// Key strokes through the X server's test extension: the server treats them as
// a physical key of the keyboard, so its Shift and Caps Lock state, the
// focused window's input method and every key handler see them. The stroke
// goes to the key that carries the keysym in the server's current keyboard
// mapping; a keysym the mapping lacks sends nothing.
class XTestKeyStrokeSender : public KeyStrokeSender
{
public:
    // Opens a connection of its own to the display the application shows on;
    // none when it cannot be opened or the server has no test extension.
    static std::unique_ptr<XTestKeyStrokeSender> open();
    ~XTestKeyStrokeSender() override;

    void send(quint8 virtualKey) override;

    // The X keysym for a virtual key, 0 for none.
    static unsigned long keysymFor(quint8 virtualKey);

private:
    explicit XTestKeyStrokeSender(void *display);

    // Xlib's Display; opaque here, so the X headers stay in the .cpp file.
    void *m_display = nullptr;
};
