#pragma once

#include <QTabWidget>

// The search screen's page control. The window lays out the pages' contents
// itself, also while the screen is hidden and Qt has not laid out the pages
// yet, so it asks here how large a page will be.
class PageControl : public QTabWidget
{
    Q_OBJECT

public:
    explicit PageControl(QWidget *parent);

    // The size of each page when the page control has `size`.
    QSize pageSizeFor(QSize size) const;
};
