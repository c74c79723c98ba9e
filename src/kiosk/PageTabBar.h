#pragma once

#include <QTabBar>

// The page control's tabs. The application style marks no tab when the tab
// bar has the keyboard focus, so a reader who tabs onto it would not see
// where the focus went: the current tab gets a highlight frame then.
class PageTabBar : public QTabBar
{
    Q_OBJECT

public:
    using QTabBar::QTabBar;

protected:
    void paintEvent(QPaintEvent *event) override;
};
