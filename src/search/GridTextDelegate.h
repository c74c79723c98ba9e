#pragma once

#include <QCache>
#include <QColor>
#include <QFont>
#include <QHash>
#include <QPixmap>
#include <QStaticText>
#include <QStyledItemDelegate>

// Draws a read-only grid's cells as the style does (background, selection,
// focus frame), but with each text laid out once and kept: the style shapes a
// cell's text again (and measures it twice for its elision) on every paint,
// which was most of the cost of painting a screen of Chinese text. Texts are
// kept by content, not by cell, so the many repeated values of a catalogue
// (publishers, places, dates, counts) are laid out once for every row and
// every search.
//
// A plain cell (not selected, not current, on the grid's own solid base) is
// the base colour and its text and nothing else: the style draws nothing
// for it. Such a cell is drawn once into a picture of its own, kept by its
// text, size, font and colours, and copied onto the grid after that;
// blending the glyphs of a screen of cells was most of a repaint of a screen
// shown before (the same search again, a page scrolled back to, a value that
// recurs down a column).
class GridTextDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    // Bytes of cell pictures kept; 0 draws every cell afresh.
    void setCellCacheBytes(qsizetype bytes) { m_cells.setMaxCost(bytes); }
    // A screen of cells at 1024x768 is about 2.4 MB.
    static constexpr qsizetype kCellCacheBytes = 3 * 1024 * 1024;

private:
    struct Key
    {
        QString text;
        int width;
        QFont font;
        friend bool operator==(const Key &a, const Key &b)
        {
            return a.width == b.width && a.text == b.text && a.font == b.font;
        }
        friend size_t qHash(const Key &key, size_t seed) { return qHashMulti(seed, key.text, key.width); }
    };
    struct CellKey
    {
        QString text;
        QSize size;
        QFont font;
        QRgb ink;
        QRgb paper;
        int alignment;
        int elide;
        qreal ratio;
        friend bool operator==(const CellKey &a, const CellKey &b)
        {
            return a.size == b.size && a.ink == b.ink && a.paper == b.paper && a.alignment == b.alignment
                && a.elide == b.elide && a.ratio == b.ratio && a.text == b.text && a.font == b.font;
        }
        friend size_t qHash(const CellKey &key, size_t seed)
        {
            return qHashMulti(seed, key.text, key.size.width(), key.size.height(), key.ink, key.paper);
        }
    };
    // Several screens of distinct texts; past that the store starts afresh
    // rather than growing through a walk of a long result.
    static constexpr qsizetype kMaxTexts = 4096;

    const QStaticText &laidOut(const QString &text, int width, const QFont &font, Qt::TextElideMode elide) const;
    // Where the laid-out text goes in `rect`, as the style aligns it.
    static QPointF textOrigin(const QStaticText &laid, const QRect &box, Qt::Alignment alignment);

    mutable QHash<Key, QStaticText> m_texts;
    mutable QCache<CellKey, QPixmap> m_cells{kCellCacheBytes};
};
