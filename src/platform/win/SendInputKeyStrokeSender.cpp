#include "SendInputKeyStrokeSender.h"

#include "platform/PostedKeyStrokeSender.h"

#include <windows.h>

void SendInputKeyStrokeSender::send(quint8 virtualKey)
{
    // The on-screen keyboard's keys are the same on every platform.
    if (PostedKeyStrokeSender::keyFor(virtualKey).key == 0)
        return;
    INPUT stroke[2] = {};
    for (INPUT &event : stroke) {
        event.type = INPUT_KEYBOARD;
        event.ki.wVk = virtualKey;
        // Input methods read the scan code as well as the virtual key.
        event.ki.wScan = WORD(MapVirtualKeyW(virtualKey, MAPVK_VK_TO_VSC));
    }
    stroke[1].ki.dwFlags = KEYEVENTF_KEYUP;
    SendInput(2, stroke, sizeof(INPUT));
}
