#pragma once

#include "ui/Messages.h"

// The recorder the tests give every window they make: what the station would
// have shown in a message box, noted instead, so no test blocks on one.
inline Messages::Recorder &testMessages()
{
    static Messages::Recorder recorder;
    return recorder;
}
