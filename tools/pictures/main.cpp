// Draws the station's pictures. Everything is drawn from code so the pictures
// can be changed and made again; nothing is taken from elsewhere.

#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QTextStream>

#include <array>
#include <functional>

namespace {

// A library's colours: paper, deep teal, old gold and the muted cloth of
// book spines.
const QColor kPaper(251, 247, 236);
const QColor kPaperShade(236, 226, 204);
const QColor kTealDark(22, 56, 66);
const QColor kTeal(36, 88, 99);
const QColor kTealLight(74, 132, 140);
const QColor kGold(201, 162, 74);
const QColor kGoldPale(236, 214, 160);
const std::array<QColor, 7> kSpines{QColor(128, 46, 40), QColor(38, 78, 110), QColor(176, 128, 52),
                                    QColor(72, 98, 56),  QColor(96, 60, 92),  QColor(150, 84, 46),
                                    QColor(44, 104, 104)};

QFont serifFont(int pixels, bool bold = false)
{
    QFont font(QStringLiteral("Noto Serif CJK SC"));
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

QFont kaiFont(int pixels)
{
    QFont font(QStringLiteral("AR PL UKai CN"));
    font.setPixelSize(pixels);
    return font;
}

// A row of book spines standing on `baseline`, from `left` to `right`, as
// tall as `height` at most. The widths and heights follow a fixed pattern so
// every run draws the same row.
void drawShelfRow(QPainter &p, int left, int right, int baseline, int height, int seed)
{
    static const std::array<int, 11> widths{14, 18, 11, 16, 22, 13, 19, 12, 17, 15, 20};
    static const std::array<int, 9> heights{100, 88, 94, 80, 97, 85, 91, 78, 96};
    int x = left;
    for (int i = seed; x < right; ++i) {
        const int w = widths[i % widths.size()] * height / 110;
        const int h = heights[(i * 7) % heights.size()] * height / 100;
        if (x + w > right)
            break;
        const QColor cloth = kSpines[(i * 3) % kSpines.size()];
        const QRect spine(x, baseline - h, w, h);
        QLinearGradient shade(spine.topLeft(), spine.topRight());
        shade.setColorAt(0, cloth.darker(125));
        shade.setColorAt(0.35, cloth.lighter(115));
        shade.setColorAt(1, cloth.darker(140));
        p.fillRect(spine, shade);
        // Gilt bands near the top and bottom of the spine.
        p.fillRect(QRect(x + 1, baseline - h + h / 8, w - 2, qMax(1, h / 40)), kGold);
        p.fillRect(QRect(x + 1, baseline - h / 6, w - 2, qMax(1, h / 40)), kGold);
        x += w + 1;
        // Now and then a book leans on its neighbour's gap: leave a space.
        if (i % 9 == 4)
            x += w / 2;
    }
}

void drawOpenBook(QPainter &p, const QRectF &r, const QColor &cover, const QColor &page)
{
    const qreal mid = r.center().x();
    QPainterPath left;
    left.moveTo(mid, r.top() + r.height() * 0.12);
    left.cubicTo(mid - r.width() * 0.2, r.top(), mid - r.width() * 0.38, r.top(), r.left(), r.top() + r.height() * 0.08);
    left.lineTo(r.left(), r.bottom() - r.height() * 0.06);
    left.cubicTo(mid - r.width() * 0.38, r.bottom() - r.height() * 0.14, mid - r.width() * 0.2,
                 r.bottom() - r.height() * 0.14, mid, r.bottom());
    left.closeSubpath();
    QTransform mirror;
    mirror.translate(2 * mid, 0);
    mirror.scale(-1, 1);
    const QPainterPath right = mirror.map(left);

    p.setPen(Qt::NoPen);
    p.setBrush(cover);
    p.drawPath(left.translated(-r.width() * 0.015, r.height() * 0.04));
    p.drawPath(right.translated(r.width() * 0.015, r.height() * 0.04));
    p.setBrush(page);
    p.drawPath(left);
    p.drawPath(right);
    // Lines of text on the pages.
    p.setPen(QPen(page.darker(130), qMax<qreal>(1, r.height() / 60)));
    for (int i = 1; i <= 6; ++i) {
        const qreal y = r.top() + r.height() * (0.18 + i * 0.1);
        p.drawLine(QPointF(r.left() + r.width() * 0.07, y), QPointF(mid - r.width() * 0.06, y + r.height() * 0.02));
        p.drawLine(QPointF(mid + r.width() * 0.06, y + r.height() * 0.02), QPointF(r.right() - r.width() * 0.07, y));
    }
    p.setPen(QPen(cover.darker(120), qMax<qreal>(1, r.width() / 120)));
    p.drawLine(QPointF(mid, r.top() + r.height() * 0.12), QPointF(mid, r.bottom()));
}

// The start screen's background, stretched over the whole window. The
// window puts its title at the top left, the instructions right of the
// middle at about two thirds of the height and two silver footer lines over
// the dark band at the bottom, so those places stay plain.
QImage startBackground()
{
    const int W = 1024;
    const int H = 768;
    QImage image(W, H, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);

    QLinearGradient paper(0, 0, 0, H);
    paper.setColorAt(0, kPaper);
    paper.setColorAt(0.85, kPaperShade);
    p.fillRect(image.rect(), paper);

    // A soft glow behind the shelves, like a reading lamp.
    QRadialGradient glow(QPointF(W * 0.22, H * 0.45), W * 0.32);
    glow.setColorAt(0, QColor(255, 238, 196, 170));
    glow.setColorAt(1, QColor(255, 238, 196, 0));
    p.fillRect(image.rect(), glow);

    // The bookcase on the left: three shelves of books in a dark frame.
    const QRect bookcase(int(W * 0.05), int(H * 0.14), int(W * 0.30), int(H * 0.56));
    p.fillRect(bookcase.adjusted(-10, -10, 10, 0), QColor(92, 62, 40));
    p.fillRect(bookcase, QColor(64, 44, 30));
    const int shelfHeight = bookcase.height() / 3;
    for (int s = 0; s < 3; ++s) {
        const int baseline = bookcase.top() + (s + 1) * shelfHeight - 6;
        drawShelfRow(p, bookcase.left() + 6, bookcase.right() - 6, baseline, shelfHeight - 16, s * 5 + 1);
        p.fillRect(QRect(bookcase.left() - 10, baseline, bookcase.width() + 20, 8), QColor(110, 76, 48));
    }

    // An open book lying in front of the bookcase.
    drawOpenBook(p, QRectF(W * 0.10, H * 0.66, W * 0.22, H * 0.14), kTeal, QColor(255, 252, 242));

    // A faint open book high on the right, where nothing else is drawn.
    drawOpenBook(p, QRectF(W * 0.52, H * 0.16, W * 0.36, H * 0.26), QColor(230, 218, 190), QColor(246, 240, 224));

    // Thin gilt lines under the title's place and over the instructions.
    p.setPen(QPen(kGold, 2));
    p.drawLine(QPointF(8, 38), QPointF(W * 0.36, 38));
    p.setPen(QPen(kGold, 1));
    p.drawLine(QPointF(W * 0.41, H * 0.62), QPointF(W * 0.96, H * 0.62));

    // The dark band that carries the footer and the two large buttons.
    const int band = int(H * 0.86);
    QLinearGradient dark(0, band, 0, H);
    dark.setColorAt(0, kTeal);
    dark.setColorAt(1, kTealDark);
    p.fillRect(QRect(0, band, W, H - band), dark);
    p.fillRect(QRect(0, band, W, 3), kGold);
    p.end();
    return image;
}

// The banner across the top of the search screen, stretched to the window's
// width: a shelf of books on the left fading into a plain teal band.
QImage banner()
{
    const int W = 1024;
    const int H = 60;
    QImage image(W, H, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient band(0, 0, W, 0);
    band.setColorAt(0, kTealDark);
    band.setColorAt(0.45, kTeal);
    band.setColorAt(1, kTealLight);
    p.fillRect(image.rect(), band);

    drawShelfRow(p, 10, 250, H - 6, H - 14, 3);
    p.fillRect(QRect(0, H - 6, 262, 3), QColor(110, 76, 48));
    QLinearGradient fade(200, 0, 300, 0);
    fade.setColorAt(0, QColor(36, 88, 99, 0));
    fade.setColorAt(1, QColor(36, 88, 99, 255));
    p.fillRect(QRect(200, 0, 100, H), fade);

    drawOpenBook(p, QRectF(300, 12, 56, 36), kGold, kGoldPale);
    p.fillRect(QRect(0, H - 2, W, 2), kGold);
    p.end();
    return image;
}

// The splash picture: the station's name, a book and the maker's mark in the
// top-right corner. The window writes its status text in white from the left
// edge across most of the width at the bottom (from 152 down): that band stays
// dark, so the shelf and the book stand above it and to the right.
QImage splash()
{
    const int W = 306;
    const int H = 206;
    QImage image(W, H, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    QLinearGradient back(0, 0, W, H);
    back.setColorAt(0, kTeal);
    back.setColorAt(1, kTealDark);
    p.fillRect(image.rect(), back);

    drawShelfRow(p, 190, 296, 112, 70, 2);
    p.fillRect(QRect(186, 112, 114, 5), QColor(110, 76, 48));
    drawOpenBook(p, QRectF(230, 119, 64, 28), kGold, kGoldPale);

    p.setPen(QColor(255, 255, 255));
    p.setFont(kaiFont(26));
    p.drawText(QPoint(16, 84), QStringLiteral("公共书目查询"));
    p.setPen(kGoldPale);
    p.setFont(serifFont(13));
    p.drawText(QPoint(18, 108), QStringLiteral("读者自助检索终端"));
    p.setPen(QPen(kGold, 1));
    p.drawLine(QPointF(16, 120), QPointF(176, 120));

    // The maker's mark: a small gilt book and the name.
    drawOpenBook(p, QRectF(W - 86, 8, 16, 11), kGold, kGoldPale);
    p.setPen(kGoldPale);
    p.setFont(serifFont(11));
    p.drawText(QRect(W - 66, 4, 60, 18), Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("科凡软件"));
    p.end();
    return image;
}

QImage icon(const std::function<void(QPainter &)> &draw)
{
    // Drawn four times larger and scaled down, which keeps the small shapes
    // smooth.
    QImage big(64, 64, QImage::Format_ARGB32_Premultiplied);
    big.fill(Qt::transparent);
    QPainter p(&big);
    p.setRenderHint(QPainter::Antialiasing);
    draw(p);
    p.end();
    return big.scaled(16, 16, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QImage findIcon()
{
    return icon([](QPainter &p) {
        p.setPen(QPen(kTeal, 8));
        p.setBrush(QColor(220, 236, 238));
        p.drawEllipse(QRectF(6, 6, 36, 36));
        p.setPen(QPen(kSpines[0], 11, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(38, 38), QPointF(58, 58));
    });
}

QImage listIcon()
{
    return icon([](QPainter &p) {
        p.setPen(Qt::NoPen);
        for (int i = 0; i < 4; ++i) {
            const qreal y = 6 + i * 15;
            p.setBrush(kGold.darker(120));
            p.drawRect(QRectF(4, y, 10, 10));
            p.setBrush(kTeal);
            p.drawRect(QRectF(20, y + 1, 40, 8));
        }
    });
}

QImage detailIcon()
{
    return icon([](QPainter &p) {
        p.setPen(Qt::NoPen);
        p.setBrush(kSpines[0]);
        p.drawRoundedRect(QRectF(10, 4, 44, 56), 4, 4);
        p.setBrush(QColor(250, 246, 232));
        p.drawRect(QRectF(48, 8, 8, 50));
        p.setBrush(kGold);
        p.drawRect(QRectF(18, 14, 26, 5));
        p.drawRect(QRectF(18, 24, 20, 4));
        p.setBrush(kSpines[0].darker(140));
        p.drawRect(QRectF(10, 4, 7, 56));
    });
}

} // namespace

int main(int argc, char *argv[])
{
    // No screen is needed to draw.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTextStream err(stderr);
    if (argc != 2) {
        err << "usage: make-pictures <folder>\n";
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!QDir().mkpath(folder.path())) {
        err << "cannot make " << folder.path() << "\n";
        return 1;
    }
    struct Out
    {
        const char *name;
        QImage image;
    };
    const Out pictures[] = {
        {"splash.jpg", splash()},     {"back.jpg", startBackground()}, {"banner.jpg", banner()},
        {"tab-find.png", findIcon()}, {"tab-list.png", listIcon()},     {"tab-detail.png", detailIcon()},
    };
    for (const Out &out : pictures) {
        const QString path = folder.filePath(QString::fromLatin1(out.name));
        if (!out.image.save(path, nullptr, 90)) {
            err << "cannot write " << path << "\n";
            return 1;
        }
    }
    return 0;
}
