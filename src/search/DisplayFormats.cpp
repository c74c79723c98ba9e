#include "DisplayFormats.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>

namespace DisplayFormats {

namespace {

bool toNumber(const QVariant &value, double *number)
{
    if (value.isNull())
        return false;
    bool ok = false;
    *number = value.toDouble(&ok);
    return ok;
}

// Drivers hand dates over as date-time values or, SQLite's among them, as
// ISO text with a blank before the time.
QDate toDate(const QVariant &value)
{
    switch (value.metaType().id()) {
    case QMetaType::QDate:
        return value.toDate();
    case QMetaType::QDateTime:
        return value.toDateTime().date();
    default:
        break;
    }
    const QString text = value.toString().trimmed();
    if (text.size() < 10)
        return {};
    return QDate::fromString(text.left(10), Qt::ISODate);
}

} // namespace

QString groupedNumber(const QVariant &value, int decimals)
{
    double number = 0;
    if (!toNumber(value, &number))
        return text(value);
    QLocale locale(QLocale::C);
    locale.setNumberOptions(QLocale::DefaultNumberOptions); // the C locale omits grouping by default
    return locale.toString(number, 'f', decimals);
}

QString plainNumber(const QVariant &value)
{
    double number = 0;
    if (!toNumber(value, &number))
        return text(value);
    return QString::number(number, 'g', 15);
}

QString date(const QVariant &value, const QString &format)
{
    const QDate d = toDate(value);
    if (!d.isValid())
        return text(value);
    return d.toString(format);
}

QString text(const QVariant &value)
{
    return value.isNull() ? QString() : value.toString();
}

} // namespace DisplayFormats
