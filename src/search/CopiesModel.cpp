#include "CopiesModel.h"

CopiesModel::CopiesModel(QObject *parent)
    : CatalogueGridModel(
          {
              {QStringLiteral("tm_barcode"), QStringLiteral("条形码"), Format::Text, Qt::AlignCenter},
              {QStringLiteral("cf_place"), QStringLiteral("存放地方"), Format::Text, Qt::AlignCenter},
              {QStringLiteral("tm_logdate"), QStringLiteral("注册日期"), Format::Date, Qt::AlignCenter},
              // The raw status code; the legend under the grid explains it.
              {QStringLiteral("tm_mark"), QStringLiteral("标志"), Format::Text, Qt::AlignCenter},
          },
          parent)
{
    setObjectName(QStringLiteral("qrTiaoMa"));
}
