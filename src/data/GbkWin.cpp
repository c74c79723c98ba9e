#include "Gbk.h"

#include <windows.h>

// Windows has no iconv; its code page 936 is GBK.
namespace {
constexpr UINT kGbk = 936;
}

namespace Gbk {

QByteArray encode(const QString &text)
{
    if (text.isEmpty())
        return {};
    const auto *wide = reinterpret_cast<const wchar_t *>(text.utf16());
    const int length = int(text.size());
    // No best fit: a character GBK lacks becomes "?", not a look-alike.
    const int size = WideCharToMultiByte(kGbk, WC_NO_BEST_FIT_CHARS, wide, length, nullptr, 0, "?", nullptr);
    QByteArray bytes(size, Qt::Uninitialized);
    WideCharToMultiByte(kGbk, WC_NO_BEST_FIT_CHARS, wide, length, bytes.data(), size, "?", nullptr);
    return bytes;
}

QString decode(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return {};
    const int length = int(bytes.size());
    // Bytes that make no GBK character come back as the code page's default
    // character.
    const int size = MultiByteToWideChar(kGbk, 0, bytes.constData(), length, nullptr, 0);
    QString text(size, Qt::Uninitialized);
    MultiByteToWideChar(kGbk, 0, bytes.constData(), length, reinterpret_cast<wchar_t *>(text.data()), size);
    return text;
}

} // namespace Gbk
