/*
 * Builds the shelf-mark text and turns it into a greyscale QR image. payload() joins the trimmed
 * values under their captions. render() and renderWithin() both go through encode(), which gives a
 * QRcode owned by a unique_ptr that frees it with QRcode_free. draw() paints each dark module as a
 * square block inside a white quiet zone. renderWithin() can only pick its module size after
 * encoding, because it needs the code's width.
 */
#include "ShelfMarkCode.h"

#include "data/unTools.h"

#include <qrencode.h>

#include <QStringList>

#include <memory>

namespace ShelfMarkCode {

namespace {

// Four white modules on every side, the margin a reader needs to find the code.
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
    // A value made only of blanks trims to empty and drops its caption, so "  " as the call number
    // leaves only the title and place lines.
    for (const auto &[caption, value] : items) {
        const QString trimmed = unTools::trimBlanks(value);
        if (!trimmed.isEmpty())
            lines << caption + trimmed;
    }
    return lines.join(QLatin1Char('\n'));
}

namespace {

using Code = std::unique_ptr<QRcode, decltype(&QRcode_free)>;

Code encode(const QString &text)
{
    // Empty text gives a null code, which both render functions turn into a null image.
    if (text.isEmpty())
        return {nullptr, &QRcode_free};
    // 8-bit mode on the UTF-8 bytes: the library's string mode would put the
    // Chinese characters in Kanji mode, which phones read as Shift JIS.
    const QByteArray bytes = text.toUtf8();
    // Version 0 lets the library choose the smallest version that holds the bytes at level M. Text
    // too long for any version gives a null code.
    return {QRcode_encodeData(int(bytes.size()), reinterpret_cast<const unsigned char *>(bytes.constData()), 0,
                              QR_ECLEVEL_M),
            &QRcode_free};
}

int sideInModules(const QRcode &code)
{
    // For example, a version 6 code of 41 modules is 49 modules across with both quiet zones.
    return code.width + 2 * kQuietZone;
}

QImage draw(const QRcode &code, int moduleSize)
{
    const int modules = sideInModules(code);
    QImage image(modules * moduleSize, modules * moduleSize, QImage::Format_Grayscale8);
    // The image starts all white, so only dark modules need painting and the quiet zone is left as
    // it is.
    image.fill(0xFF);
    for (int y = 0; y < code.width; ++y) {
        for (int x = 0; x < code.width; ++x) {
            // The lowest bit of each module says whether it is dark.
            if (!(code.data[y * code.width + x] & 1))
                continue;
            for (int dy = 0; dy < moduleSize; ++dy) {
                // Rows and columns are shifted by the quiet zone: with moduleSize 3, module (0,0)
                // fills pixels 12 to 14 on rows 12 to 14.
                uchar *line = image.scanLine((y + kQuietZone) * moduleSize + dy);
                std::fill_n(line + (x + kQuietZone) * moduleSize, moduleSize, uchar(0));
            }
        }
    }
    return image;
}

} // namespace

QImage render(const QString &text, int moduleSize)
{
    // A module smaller than one pixel cannot be drawn.
    if (moduleSize < 1)
        return {};
    const Code code = encode(text);
    return code ? draw(*code, moduleSize) : QImage();
}

QImage renderWithin(const QString &text, int side)
{
    const Code code = encode(text);
    if (!code)
        return {};
    // With side 147, a 41-module code gives 147 / 49 = 3, and a 57-module code gives 147 / 65 = 2.
    // A code needing below 2 is raised to 2 and then comes out larger than `side`.
    const int fitting = side / sideInModules(*code);
    return draw(*code, qBound(kSmallestModuleSize, fitting, kModuleSize));
}

} // namespace ShelfMarkCode
