#pragma once

#include "RecordingInputMethods.h"
#include "RecordingKeyboardLock.h"
#include "RecordingWindowHints.h"
#include "platform/PlatformServices.h"

// The platform's services as recording stand-ins, for a window under test:
// the given input methods (pairs of id and display name, `current` the id
// active at first use; none by default), a key lock that locks nothing,
// hints that reach no window manager.
struct RecordingPlatform
{
    explicit RecordingPlatform(QList<std::pair<QString, QString>> installed = {}, QString current = {})
        : inputMethods(std::move(installed), std::move(current))
    {
    }

    RecordingInputMethods inputMethods;
    RecordingKeyboardLock keyLock;
    RecordingWindowHints windowHints;

    PlatformServices services() { return {inputMethods, keyLock, windowHints}; }
};
