#pragma once

class PageControl;
class QFrame;
class QLabel;
class QPushButton;
class QTableView;
class QWidget;

// The search screen: the banner, the three pages and the exit button.
struct SearchScreenUi
{
    QFrame *palFind = nullptr;
    QLabel *imgLeft = nullptr;
    PageControl *pagFind = nullptr;
    QWidget *tabFind = nullptr;
    QWidget *tabList = nullptr;
    QWidget *tabDetail = nullptr;
    QLabel *Panel2 = nullptr;
    // Stands in for the result list until the result page is wired in; the
    // Enter key and the layout already treat it as the result grid.
    QTableView *dbgList = nullptr;
    // The detail group, centred on its page; null until the detail page is
    // wired in.
    QWidget *grpDetail = nullptr;
    // A child of the window, not of palFind, so it stays above the pages.
    QPushButton *btExit = nullptr;

    void setupSearchScreen(QWidget *window);
    void setupExitButton(QWidget *window);
};
