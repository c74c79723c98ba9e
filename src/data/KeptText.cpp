#include "KeptText.h"

void KeptText::trimUtf8(QByteArray *utf8, qsizetype maxBytes)
{
    qsizetype end = utf8->size();
    while (end > 0 && utf8->at(end - 1) == ' ')
        --end;
    if (end > maxBytes) {
        end = maxBytes;
        // A UTF-8 continuation byte is 10xxxxxx: step back to the lead byte.
        while (end > 0 && (uchar(utf8->at(end)) & 0xC0) == 0x80)
            --end;
    }
    utf8->truncate(end);
}
