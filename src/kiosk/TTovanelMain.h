#pragma once

#include <QWidget>

// The kiosk window: the only window a reader sees.
class TTovanelMain : public QWidget
{
    Q_OBJECT

public:
    explicit TTovanelMain(QWidget *parent = nullptr);

    bool ExitAllowed = false;
    int IdleTicks = 0;

private:
    void FormCreate();
};
