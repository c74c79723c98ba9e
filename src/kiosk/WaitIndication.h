#pragma once

class QLabel;
class QProgressBar;
class QTimer;

// "请等待......" and the moving bar while a search is read, for as long as the
// object lives: gone again when the read returns or fails, so a failed search
// never looks as if it were still running behind its report.
class WaitIndication
{
public:
    struct Parts
    {
        QTimer *timer = nullptr; // moves the bar
        QProgressBar *bar = nullptr;
        QLabel *label = nullptr;
    };

    explicit WaitIndication(const Parts &parts);
    ~WaitIndication();
    WaitIndication(const WaitIndication &) = delete;
    WaitIndication &operator=(const WaitIndication &) = delete;

    // Where the bar starts.
    static constexpr int kStartPosition = 10;

private:
    Parts m_parts;
};
