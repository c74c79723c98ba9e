#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

class QGroupBox;
class QLabel;
class ImeLineEdit;
class QPushButton;
class QWidget;

// The operator's way out: user code and password, confirm or cancel.
struct ExitBoxUi
{
    QGroupBox *grpExit = nullptr;
    QLabel *Label46 = nullptr;
    QLabel *Label47 = nullptr;
    ImeLineEdit *edCode = nullptr;
    ImeLineEdit *edPass = nullptr;
    QPushButton *Button2 = nullptr;
    QPushButton *btUserExit = nullptr;

    void setupExitBox(QWidget *window);
    // Shown at `place` above everything, the caret in the user code.
    void openExitBox(QPoint place);
};

namespace ExitBoxPlace {
// On the start screen the box opens over the exit panel, bottom-left corners
// together; on the search screen it hangs from the exit button, right edges
// together.
inline QPoint fromStartScreen(const QRect &palExit, QSize box)
{
    return {palExit.left(), palExit.top() + palExit.height() - box.height()};
}
inline QPoint fromSearchScreen(const QRect &btExit, QSize box)
{
    return {btExit.left() + btExit.width() - box.width(), btExit.top()};
}
} // namespace ExitBoxPlace
