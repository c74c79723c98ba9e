#pragma once

#include <QByteArray>

namespace KeptText {

// A field's UTF-8 text as a result row keeps it: trailing blanks dropped (a
// char(n) column comes padded to its width, which no cell shows), and cut to
// at most `maxBytes` at the start of a character, so a cut never leaves half
// a character behind.
void trimUtf8(QByteArray *utf8, qsizetype maxBytes);

} // namespace KeptText
