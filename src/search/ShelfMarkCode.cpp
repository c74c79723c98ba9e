#include "ShelfMarkCode.h"

#include "data/unTools.h"

#include <qrencode.h>

#include <QStringList>

#include <memory>

namespace ShelfMarkCode {

namespace {

constexpr int kQuietZone = 4;

} // namespace

QString payload(const QString &callNumber, const QString &title, const QString &place)
{
    QStringList lines;
    const std::pair<QString, QString> items[] = {
        {QStringLiteral("索书号："), callNumber},
        {QStringLiteral("题名："), title},
        {QStringLiteral("存放地方："), place},
    };
    for (const auto &[caption, value] : items) {
        const QString trimmed = unTools::trimBlanks(value);
        if (!trimmed.isEmpty())
            lines << caption + trimmed;
    }
    return lines.join(QLatin1Char('\n'));
}

QImage render(const QString &text, int moduleSize)
{
    if (text.isEmpty() || moduleSize < 1)
        return {};
    // 8-bit mode on the UTF-8 bytes: the library's string mode would put the
    // Chinese characters in Kanji mode, which phones read as Shift JIS.
    const QByteArray bytes = text.toUtf8();
    const std::unique_ptr<QRcode, decltype(&QRcode_free)> code(
        QRcode_encodeData(int(bytes.size()), reinterpret_cast<const unsigned char *>(bytes.constData()), 0,
                          QR_ECLEVEL_M),
        &QRcode_free);
    if (!code)
        return {};
    const int modules = code->width + 2 * kQuietZone;
    QImage image(modules * moduleSize, modules * moduleSize, QImage::Format_Grayscale8);
    image.fill(0xFF);
    for (int y = 0; y < code->width; ++y) {
        for (int x = 0; x < code->width; ++x) {
            // The lowest bit of each module says whether it is dark.
            if (!(code->data[y * code->width + x] & 1))
                continue;
            for (int dy = 0; dy < moduleSize; ++dy) {
                uchar *line = image.scanLine((y + kQuietZone) * moduleSize + dy);
                std::fill_n(line + (x + kQuietZone) * moduleSize, moduleSize, uchar(0));
            }
        }
    }
    return image;
}

} // namespace ShelfMarkCode
