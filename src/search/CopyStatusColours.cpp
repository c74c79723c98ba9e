/*
 * Supplies the status column's decoration as a colour swatch taken from the copy's stored tm_mark
 * code; every other role and column passes through unchanged.
 */
#include "CopyStatusColours.h"

#include "CopiesModel.h"
#include "CopyStatus.h"

#include <QColor>

QVariant CopyStatusColours::data(const QModelIndex &index, int role) const
{
    const auto *copies = qobject_cast<const CopiesModel *>(sourceModel());
    if (role != Qt::DecorationRole || index.column() != CopiesModel::kStatusColumn || !copies)
        return QIdentityProxyModel::data(index, role);
    const QVariant code = copies->value(mapToSource(index).row(), QStringLiteral("tm_mark"));
    const std::optional<CopyStatus::Meaning> meaning = CopyStatus::meaning(code.toString());
    // A code the legend does not list gets no swatch.
    if (!meaning)
        return {};
    return QColor::fromRgb(QRgb(meaning->rgb));
}
