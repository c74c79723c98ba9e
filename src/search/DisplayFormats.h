#pragma once

#include <QString>
#include <QVariant>

// How the grids and the detail page turn database values into text. Whatever
// cannot be read as the expected type is shown as the server sent it.
namespace DisplayFormats {

// ",##0" (decimals 0) and ",##0.00" (decimals 2): thousands separated by ",".
QString groupedNumber(const QVariant &value, int decimals);
// The plain number text of a field without a format: no grouping, no
// trailing zeros ("12.5", "30").
QString plainNumber(const QVariant &value);
// A date or date-time in a Qt date format ("yyyy-MM-dd"); the time of day is
// not shown.
QString date(const QVariant &value, const QString &format);
// Text of any other value; null is empty.
QString text(const QVariant &value);

} // namespace DisplayFormats
