/*
 * Paints read-only grid cells in two passes. The style draws everything but the text, and then the
 * text is drawn from a QStaticText laid out once per text, width and font. laidOut keeps these in
 * m_texts and empties the whole store once it reaches kMaxTexts; paint places the result by the
 * cell's alignment and colours.
 */
#include "GridTextDelegate.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QStyle>

const QStaticText &GridTextDelegate::laidOut(const QString &text, int width, const QFont &font,
                                             Qt::TextElideMode elide) const
{
    // The hash mixes only text and width. The font takes part in equality alone, so one text in
    // two fonts shares a bucket but stays two entries.
    Key key{text, width, font};
    auto it = m_texts.constFind(key);
    if (it != m_texts.constEnd())
        return *it;
    // Clearing invalidates every reference returned earlier, so a caller uses its reference before
    // calling again.
    if (m_texts.size() >= kMaxTexts)
        m_texts.clear();
    QStaticText laid(text);
    laid.setTextFormat(Qt::PlainText);
    laid.prepare(QTransform(), font);
    // A text wider than its cell ends in "…", as the style draws it.
    if (laid.size().width() > width) {
        laid.setText(QFontMetrics(font).elidedText(text, elide, width));
        laid.prepare(QTransform(), font);
    }
    return *m_texts.insert(std::move(key), laid);
}

void GridTextDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const QWidget *widget = opt.widget;
    QStyle *style = widget ? widget->style() : QApplication::style();
    const QString text = opt.text;
    // Everything but the text, as the style draws it.
    opt.text.clear();
    opt.features &= ~QStyleOptionViewItem::HasDisplay;
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
    if (text.isEmpty())
        return;

    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
    const QRect box = opt.rect.adjusted(margin, 0, -margin, 0);
    const QStaticText &laid = laidOut(text, box.width(), opt.font, opt.textElideMode);
    const QSizeF size = laid.size();
    qreal x = box.left();
    // QRect::right is left + width - 1, hence the + 1. For example, a box from x 10 that is 100
    // wide puts a 40-wide text at 110 - 40 = 70.
    if (opt.displayAlignment & Qt::AlignRight)
        x = box.right() + 1 - size.width();
    else if (opt.displayAlignment & Qt::AlignHCenter)
        x = box.left() + (box.width() - size.width()) / 2;
    qreal y = box.top() + (box.height() - size.height()) / 2;
    if (opt.displayAlignment & Qt::AlignTop)
        y = box.top();
    else if (opt.displayAlignment & Qt::AlignBottom)
        y = box.bottom() + 1 - size.height();

    QPalette::ColorGroup group = opt.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
    if (group == QPalette::Normal && !(opt.state & QStyle::State_Active))
        group = QPalette::Inactive;
    painter->save();
    // Drawing stays within the cell's rectangle, margins included.
    painter->setClipRect(opt.rect, Qt::IntersectClip);
    painter->setFont(opt.font);
    painter->setPen(
        opt.palette.color(group, opt.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text));
    painter->drawStaticText(QPointF(x, y), laid);
    painter->restore();
}
