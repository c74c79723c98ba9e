#pragma once

#include "platform/KeyboardLock.h"

// A key lock that locks nothing and notes what it is asked to do, for a
// window under test that must not lock the keys of the desktop it runs on.
class RecordingKeyboardLock : public KeyboardLock
{
public:
    // "engage", "release", in order.
    QStringList calls;

    void engage() override
    {
        calls << QStringLiteral("engage");
        m_engaged = true;
    }
    void release() override
    {
        calls << QStringLiteral("release");
        m_engaged = false;
    }
    bool isEngaged() const override { return m_engaged; }

private:
    bool m_engaged = false;
};
