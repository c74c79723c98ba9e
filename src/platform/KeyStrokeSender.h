#pragma once

#include <QtGlobal>

#include <memory>

// The virtual-key codes of the on-screen keyboard's keys, in the numbering of
// the platform the keyboard was first laid out for; each implementation maps
// them onto its own keys.
namespace VirtualKey {
inline constexpr quint8 Back = 0x08;
inline constexpr quint8 Return = 0x0D;
inline constexpr quint8 Space = 0x20;
inline constexpr quint8 Digit0 = 0x30; // to 0x39
inline constexpr quint8 LetterA = 0x41; // to 0x5A
inline constexpr quint8 Add = 0x6B; // the numeric pad's "+"
inline constexpr quint8 OemPlus = 0xBB; // the main keyboard's "=" key, unshifted
inline constexpr quint8 OemMinus = 0xBD;
} // namespace VirtualKey

// Sends one key stroke (press, then release) to whatever has the keyboard
// focus, as if the same physical key were pressed: the field's input method,
// Shift and Caps Lock and the window's key handlers all see it. Delivery is
// queued; the stroke arrives after the caller returns to the event loop. A
// code outside the keyboard's keys, or one the keyboard layout lacks, sends
// nothing.
class KeyStrokeSender
{
public:
    virtual ~KeyStrokeSender() = default;
    virtual void send(quint8 virtualKey) = 0;

    // The layer for the running platform: the X server's test extension on
    // X11, the system's input queue on Windows, key events posted to the
    // focus widget elsewhere.
    static std::unique_ptr<KeyStrokeSender> create();
};
