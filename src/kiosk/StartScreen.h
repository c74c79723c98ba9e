#pragma once

class ClickablePicture;
class PanelTarget;
class QLabel;
class QLineEdit;
class QWidget;
class StartPanel;

// The controls of the start screen, children of the kiosk window itself.
struct StartScreenUi
{
    ClickablePicture *imgBack = nullptr;
    QLabel *Label42 = nullptr; // the title's silver shadow
    QLabel *Label43 = nullptr; // the title
    QLabel *lbLine1 = nullptr;
    QLabel *lbLine2 = nullptr;
    QLabel *lbLine3 = nullptr;
    QLabel *lbComp = nullptr;
    QLabel *lbWww = nullptr;
    QLineEdit *edTmp = nullptr;
    StartPanel *palBegin = nullptr;
    PanelTarget *lbBegin = nullptr;
    StartPanel *palExit = nullptr;
    PanelTarget *lbExit = nullptr;

    void setupStartScreen(QWidget *window);
};
