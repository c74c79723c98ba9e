#pragma once

#include <QFont>
#include <QHash>
#include <QStaticText>
#include <QStyledItemDelegate>

// Draws a read-only grid's cells as the style does (background, selection,
// focus frame), but with each text laid out once and kept: the style shapes a
// cell's text again (and measures it twice for its elision) on every paint,
// which was most of the cost of painting a screen of Chinese text. Texts are
// kept by content, not by cell, so the many repeated values of a catalogue
// (publishers, places, dates, counts) are laid out once for every row and
// every search.
class GridTextDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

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
    // Several screens of distinct texts; past that the store starts afresh
    // rather than growing through a walk of a long result.
    static constexpr qsizetype kMaxTexts = 4096;

    const QStaticText &laidOut(const QString &text, int width, const QFont &font, Qt::TextElideMode elide) const;

    mutable QHash<Key, QStaticText> m_texts;
};
