#pragma once

#include <QString>

#include <cstddef>
#include <cstdint>

// Turns libFuzzer's bytes into what the targets need.
namespace FuzzInput {

// The bytes as UTF-16 code units, two a unit: every QString a program can
// hold, lone surrogates included, which UTF-8 cannot carry.
inline QString utf16(const uint8_t *data, size_t size)
{
    QString text;
    text.reserve(qsizetype(size / 2));
    for (size_t i = 0; i + 1 < size; i += 2)
        text += QChar(char16_t(data[i] | (data[i + 1] << 8)));
    return text;
}

// True when every surrogate in `text` has its partner.
inline bool surrogatesPaired(const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;
        else if (text.at(i).isSurrogate())
            return false;
    }
    return true;
}

// The messages the code under test logs would fill the terminal.
void quietMessages();

} // namespace FuzzInput
