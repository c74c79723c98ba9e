#include "FullRecordModel.h"

#include "DisplayFormats.h"
#include "data/LibConnection.h"
#include "data/OpacError.h"
#include "data/unTools.h"

#include <QSqlError>
#include <QSqlRecord>

FullRecordModel::FullRecordModel(QObject *parent)
    : QSqlQueryModel(parent)
{
    setObjectName(QStringLiteral("qrBianMa"));
}

void FullRecordModel::open(LibConnection &connection, const QStringList &lines)
{
    close();
    setQuery(connection.exec(lines, false));
    if (lastError().isValid())
        throw OpacError(lastError().text());
}

void FullRecordModel::close()
{
    clear();
}

QString FullRecordModel::text(const QString &field) const
{
    if (!hasRecord())
        return {};
    const int column = record().indexOf(field);
    if (column < 0)
        return {};
    const QVariant value = data(index(0, column));
    if (field == QLatin1String("bm_number") || field == QLatin1String("bm_price"))
        return DisplayFormats::plainNumber(value);
    if (field == QLatin1String("bm_date"))
        return DisplayFormats::date(value, unTools::ShortDateFormat);
    return DisplayFormats::text(value);
}
