/*
 * Maps the two Chinese face names onto installed families and makes Song at 12 pixels the
 * application's default font. song() and kai() ask for the same names, so they rely on install()
 * having added the substitutions first.
 */
#include "Fonts.h"

#include <QApplication>
#include <QFont>
#include <QString>

namespace Fonts {

void install()
{
    const QString song = QString::fromUtf16(kSong);
    const QString kai = QString::fromUtf16(kKai);
    // The substitutes are tried in the order listed.
    QFont::insertSubstitutions(song, {QStringLiteral("Noto Serif CJK SC"), QStringLiteral("AR PL UMing CN"),
                                      QStringLiteral("Noto Sans CJK SC")});
    // KaiTi: Windows since Vista carries its Kai face under that name only.
    QFont::insertSubstitutions(kai, {QStringLiteral("AR PL UKai CN"), QStringLiteral("Noto Serif CJK SC"),
                                     QStringLiteral("KaiTi")});
    QFont base(song);
    // A pixel size rather than a point size, so the text keeps its size whatever the screen's
    // resolution.
    base.setPixelSize(12);
    QApplication::setFont(base);
}

QFont song(int pixelSize, bool bold)
{
    QFont font(QString::fromUtf16(kSong));
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

QFont kai(int pixelSize, bool bold)
{
    QFont font(QString::fromUtf16(kKai));
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

} // namespace Fonts
