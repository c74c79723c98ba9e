#include "PageStyle.h"

#include "ui/Fonts.h"

#include <QHeaderView>
#include <QPalette>
#include <QTableView>

namespace PageStyle {

QFont songFont()
{
    QFont font(QString::fromUtf16(Fonts::kSong));
    font.setPixelSize(12);
    return font;
}

void styleGrid(QTableView *grid)
{
    grid->setFont(songFont());
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setTabKeyNavigation(false);
    grid->verticalHeader()->setDefaultSectionSize(18);
    QPalette palette = grid->palette();
    palette.setColor(QPalette::Base, kLightFace);
    palette.setColor(QPalette::Text, Qt::black);
    grid->setPalette(palette);
    QHeaderView *header = grid->horizontalHeader();
    QPalette headerPalette = header->palette();
    headerPalette.setColor(QPalette::ButtonText, kNavy);
    headerPalette.setColor(QPalette::WindowText, kNavy);
    header->setPalette(headerPalette);
    header->setFont(songFont());
}

} // namespace PageStyle
