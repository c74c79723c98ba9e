#pragma once

#include "platform/KeyStrokeSender.h"

// Key strokes through the system's input queue, as the keyboard driver puts
// them there: they reach the focused window after the caller returns, and go
// through its input method and the Shift and Caps Lock state like a physical
// key.
class SendInputKeyStrokeSender : public KeyStrokeSender
{
public:
    void send(quint8 virtualKey) override;
};
