/*
 * Gives the search pages a shared look: one Song font at size 12, and a read-only,
 * single-selection grid setup with its colours.
 */
#include "PageStyle.h"

#include "ui/Colours.h"
#include "ui/Fonts.h"

#include <QHeaderView>
#include <QPalette>
#include <QTableView>

namespace PageStyle {

QFont songFont()
{
    return Fonts::song(12);
}

void styleGrid(QTableView *grid)
{
    grid->setFont(songFont());
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    // Tab leaves the grid instead of moving between its cells.
    grid->setTabKeyNavigation(false);
    // Every row is 18 pixels high, whatever height the font would ask for.
    grid->verticalHeader()->setDefaultSectionSize(18);
    QPalette palette = grid->palette();
    palette.setColor(QPalette::Base, Colours::kLightFace);
    palette.setColor(QPalette::Text, Colours::kBlack);
    grid->setPalette(palette);
    QHeaderView *header = grid->horizontalHeader();
    QPalette headerPalette = header->palette();
    headerPalette.setColor(QPalette::ButtonText, Colours::kNavy);
    // Both roles a header may draw its text with are set to navy.
    headerPalette.setColor(QPalette::WindowText, Colours::kNavy);
    header->setPalette(headerPalette);
    header->setFont(songFont());
}

} // namespace PageStyle
