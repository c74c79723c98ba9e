/*
 * Sets up the base grid with four fixed, centred copy columns and overrides data() to change only
 * the status column's display text.
 */
#include "CopiesModel.h"

#include "CopyStatus.h"

CopiesModel::CopiesModel(QObject *parent)
    : CatalogueGridModel(
        {
            {QStringLiteral("tm_barcode"), QStringLiteral("条形码"), Format::Text, Qt::AlignCenter},
            {QStringLiteral("cf_place"), QStringLiteral("存放地方"), Format::Text, Qt::AlignCenter},
            {QStringLiteral("tm_logdate"), QStringLiteral("注册日期"), Format::Date, Qt::AlignCenter},
            // The stored status code, with its meaning beside it (data()).
            {QStringLiteral("tm_mark"), QStringLiteral("标志"), Format::Text, Qt::AlignCenter},
        },
        parent)
{
    setObjectName(QStringLiteral("qrTiaoMa"));
}

QVariant CopiesModel::data(const QModelIndex &index, int role) const
{
    const QVariant value = CatalogueGridModel::data(index, role);
    // Other roles and columns, and null values, pass through unchanged. The base class builds its
    // accessible text by calling data() for the display role, so that text shows the status
    // meaning too.
    if (role != Qt::DisplayRole || index.column() != kStatusColumn || value.isNull())
        return value;
    return CopyStatus::shown(value.toString());
}
