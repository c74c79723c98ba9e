#pragma once

class CopiesModel;
class DetailPage;
class FullRecordModel;
class PageControl;
class QFrame;
class QLabel;
class QPushButton;
class QTableView;
class QWidget;
class ResultPage;
class SearchResultModel;

// The search screen: the banner, the three pages and the exit button.
struct SearchScreenUi
{
    QWidget *palFind = nullptr;
    QLabel *imgLeft = nullptr;
    PageControl *pagFind = nullptr;
    QWidget *tabFind = nullptr;
    QWidget *tabList = nullptr;
    QWidget *tabDetail = nullptr;
    QLabel *Panel2 = nullptr;

    // The three result sets: the search result, the full record of its
    // current row, and that record's copies.
    SearchResultModel *qrMain = nullptr;
    FullRecordModel *qrBianMa = nullptr;
    CopiesModel *qrTiaoMa = nullptr;

    // tabList and tabDetail are these two pages.
    ResultPage *resultPage = nullptr;
    DetailPage *detailPage = nullptr;
    QLabel *lbWhere = nullptr;
    QTableView *dbgList = nullptr;
    QTableView *dbgTiaoMa = nullptr;
    // The detail fills its page with the record and its copies side by side,
    // so the window has no group to centre there.
    QWidget *grpDetail = nullptr;
    // A child of the window, not of palFind, so it stays above the pages.
    QPushButton *btExit = nullptr;

    void setupSearchScreen(QWidget *window);
    void setupExitButton(QWidget *window);
};
