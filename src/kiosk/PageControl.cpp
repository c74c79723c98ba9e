#include "PageControl.h"

#include "PageTabBar.h"

#include <QStyle>
#include <QStyleOptionTabWidgetFrame>

PageControl::PageControl(QWidget *parent)
    : QTabWidget(parent)
{
    setTabBar(new PageTabBar(this));
}

QSize PageControl::pageSizeFor(QSize size) const
{
    // The same sums QTabWidget makes when it lays out its pages.
    QStyleOptionTabWidgetFrame option;
    initStyleOption(&option);
    option.rect = QRect(QPoint(0, 0), size);
    return style()->subElementRect(QStyle::SE_TabWidgetTabContents, &option, this).size();
}
