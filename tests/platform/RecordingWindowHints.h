#pragma once

#include "platform/WindowHints.h"

#include <QList>
#include <QPointer>
#include <QWindow>

// Window hints that reach no window manager and note the windows they were
// asked to keep out of the task bar, in order.
class RecordingWindowHints : public WindowHints
{
public:
    QList<QPointer<QWindow>> keptOutOfTaskbar;

    void keepOutOfTaskbar(QWindow *window) override { keptOutOfTaskbar << window; }
};
