/*
 * Converts between QString and GBK bytes through iconv, with UTF-32LE as the intermediate form in
 * both directions. One shared loop converts, grows its output buffer as needed and, where a unit
 * cannot be converted, skips it and writes a "?" in the target encoding. Encoding skips four bytes
 * for each bad code point, and decoding skips one byte.
 */
#include "Gbk.h"

#include <QList>

#include <iconv.h>

#include <cerrno>
#include <cstring>

namespace {

// Converts with iconv; a unit that cannot be converted is skipped (inSkip bytes)
// and replaced by `replacement` (already in the target encoding).
QByteArray convert(const char *to, const char *from, const QByteArray &in, qsizetype inSkip, const QByteArray &replacement)
{
    iconv_t cd = iconv_open(to, from);
    // If iconv cannot open this pair of encodings, the caller gets an empty result rather than an
    // error.
    if (cd == reinterpret_cast<iconv_t>(-1))
        return {};
    QByteArray out(in.size() * 2 + 16, Qt::Uninitialized);
    qsizetype used = 0;
    char *src = const_cast<char *>(in.constData());
    size_t srcLeft = size_t(in.size());
    auto ensure = [&](qsizetype more) {
        if (out.size() - used < more)
            out.resize((out.size() + more) * 2);
    };
    for (;;) {
        ensure(16);
        char *dst = out.data() + used;
        size_t dstLeft = size_t(out.size() - used);
        // Once the input is used up, iconv gets null input, which makes it write any final shift
        // sequence.
        const size_t rc = srcLeft ? iconv(cd, &src, &srcLeft, &dst, &dstLeft) : iconv(cd, nullptr, nullptr, &dst, &dstLeft);
        used = dst - out.data();
        if (rc != size_t(-1)) {
            if (srcLeft == 0) {
                ensure(16);
                dst = out.data() + used;
                dstLeft = size_t(out.size() - used);
                iconv(cd, nullptr, nullptr, &dst, &dstLeft);
                used = dst - out.data();
                break;
            }
            continue;
        }
        // Output ran out of room; the next pass, through ensure, makes space and carries on from
        // where src stopped.
        if (errno == E2BIG)
            continue;
        // Any other failure, such as an invalid or incomplete sequence, drops one unit and puts
        // the replacement in its place.
        const size_t skip = qMin(size_t(inSkip), srcLeft);
        src += skip;
        srcLeft -= skip;
        ensure(replacement.size());
        std::memcpy(out.data() + used, replacement.constData(), size_t(replacement.size()));
        used += replacement.size();
    }
    iconv_close(cd);
    out.resize(used);
    return out;
}

} // namespace

namespace Gbk {

QByteArray encode(const QString &text)
{
    const QList<uint> ucs4 = text.toUcs4();
    const QByteArray utf32(reinterpret_cast<const char *>(ucs4.constData()), ucs4.size() * 4);
    return convert("GBK", "UTF-32LE", utf32, 4, QByteArrayLiteral("?"));
}

QString decode(const QByteArray &bytes)
{
    static const char32_t question = U'?';
    const QByteArray utf32 = convert("UTF-32LE", "GBK", bytes, 1, QByteArray(reinterpret_cast<const char *>(&question), 4));
    // The output holds whole four-byte units, so dividing the size by 4 gives the code point
    // count.
    return QString::fromUcs4(reinterpret_cast<const char32_t *>(utf32.constData()), utf32.size() / 4);
}

} // namespace Gbk
