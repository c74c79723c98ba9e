#pragma once

#include <QChar>
#include <QStringView>

// The check characters of ISBNs, computed the one way for the search, which
// turns a typed ten-character ISBN into the thirteen digits the catalogue
// holds, and for the demo catalogue, which prints both forms.
namespace IsbnCheck {

// The last character of a ten-character ISBN from its first nine digits
// (ASCII "0" to "9"): a digit or "X".
QChar isbn10(QStringView nine);

// The last digit of a thirteen-digit ISBN (an EAN-13) from its first twelve
// digits (ASCII "0" to "9").
QChar ean13(QStringView twelve);

} // namespace IsbnCheck
