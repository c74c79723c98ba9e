#pragma once

class QTabWidget;
class QTimer;
class QWidget;

// The kiosk window's two screens: the start screen (its two panels) and the
// search screen (the pages and the exit button), with the idle timer, which
// runs from the start action until the idle reset, and where the focus goes
// as the screens change.
class ScreenSwitch
{
public:
    struct Parts
    {
        QWidget *palBegin = nullptr;
        QWidget *palExit = nullptr;
        QWidget *palFind = nullptr;
        QWidget *btExit = nullptr;
        QTimer *idleTimer = nullptr;
        QTabWidget *pages = nullptr;
        QWidget *criteriaPage = nullptr;
        QWidget *firstField = nullptr;
        // The field that is never seen, which holds the focus on the start screen.
        QWidget *parking = nullptr;
    };

    ScreenSwitch() = default;
    explicit ScreenSwitch(const Parts &parts)
        : m_parts(parts)
    {
    }

    bool isStart() const;
    // The start action: the search screen on its criteria page, the caret in
    // the first field; the idle timer runs again if it stopped.
    void showSearch();
    // The idle reset: the start screen, and the idle timer stops until the
    // next start action.
    void showStart();

private:
    Parts m_parts;
};
