#pragma once

// Counts timer ticks without a key press or mouse move. The station goes back
// to its start screen on the tick that takes the count past the limit, a
// little over twenty minutes at one tick a second.
class IdleCounter
{
public:
    static constexpr int kLimit = 1200;

    // Returns true on the tick that calls for the return to the start screen;
    // the count then starts again from zero.
    bool tick()
    {
        if (++m_ticks <= kLimit)
            return false;
        m_ticks = 0;
        return true;
    }
    void reset() { m_ticks = 0; }
    int value() const { return m_ticks; }

private:
    int m_ticks = 0;
};

// The wait bar runs round while a search runs: one step a tick, from full
// back to 1 (not 0, so it never looks empty).
inline int nextProgressPosition(int position)
{
    return position >= 100 ? 1 : position + 1;
}
