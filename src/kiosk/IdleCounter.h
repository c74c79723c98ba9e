#pragma once

#include <functional>
#include <utility>

// Counts timer ticks without a key press or mouse move. The station goes back
// to its start screen on the tick that takes the count past the limit, a
// little over twenty minutes at one tick a second.
class IdleCounter
{
public:
    static constexpr int kLimit = 1200;
    // The reader is warned this many ticks before the return.
    static constexpr int kWarning = 30;

    // Returns true on the tick that calls for the return to the start screen;
    // the count then starts again from zero.
    bool tick()
    {
        const bool due = ++m_ticks > kLimit;
        if (due)
            m_ticks = 0;
        changed();
        return due;
    }
    void reset()
    {
        m_ticks = 0;
        changed();
    }
    int value() const { return m_ticks; }
    // Ticks left until the return: 1201 after a reset, 1 on the last tick
    // before it.
    int ticksLeft() const { return kLimit + 1 - m_ticks; }
    bool isWarning() const { return ticksLeft() <= kWarning; }

    // Called after every tick and every reset, whoever resets the count, so
    // a warning follows the count and nothing else.
    void onChange(std::function<void()> handler) { m_onChange = std::move(handler); }

private:
    void changed()
    {
        if (m_onChange)
            m_onChange();
    }

    int m_ticks = 0;
    std::function<void()> m_onChange;
};

// The wait bar runs round while a search runs: one step a tick, from full
// back to 1 (not 0, so it never looks empty).
inline int nextProgressPosition(int position)
{
    return position >= 100 ? 1 : position + 1;
}
