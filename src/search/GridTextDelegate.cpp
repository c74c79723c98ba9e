#include "GridTextDelegate.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QStyle>

#include <memory>

const QStaticText &GridTextDelegate::laidOut(const QString &text, int width, const QFont &font,
                                             Qt::TextElideMode elide) const
{
    Key key{text, width, font};
    auto it = m_texts.constFind(key);
    if (it != m_texts.constEnd())
        return *it;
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

QPointF GridTextDelegate::textOrigin(const QStaticText &laid, const QRect &box, Qt::Alignment alignment)
{
    const QSizeF size = laid.size();
    qreal x = box.left();
    if (alignment & Qt::AlignRight)
        x = box.right() + 1 - size.width();
    else if (alignment & Qt::AlignHCenter)
        x = box.left() + (box.width() - size.width()) / 2;
    qreal y = box.top() + (box.height() - size.height()) / 2;
    if (alignment & Qt::AlignTop)
        y = box.top();
    else if (alignment & Qt::AlignBottom)
        y = box.bottom() + 1 - size.height();
    return {x, y};
}

void GridTextDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const QWidget *widget = opt.widget;
    QStyle *style = widget ? widget->style() : QApplication::style();
    const QString text = opt.text;
    opt.text.clear();
    opt.features &= ~QStyleOptionViewItem::HasDisplay;

    QPalette::ColorGroup group = opt.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
    if (group == QPalette::Normal && !(opt.state & QStyle::State_Active))
        group = QPalette::Inactive;
    const QColor ink =
        opt.palette.color(group, opt.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text);
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
    const QRect box = opt.rect.adjusted(margin, 0, -margin, 0);

    // A plain cell lies on the grid's base, which the view has filled, and
    // the style draws nothing of its own there: it is the base and its text.
    const QBrush &base = opt.palette.brush(group, QPalette::Base);
    const bool plain = !(opt.state & (QStyle::State_Selected | QStyle::State_HasFocus))
        && opt.backgroundBrush.style() == Qt::NoBrush
        && !(opt.features
             & (QStyleOptionViewItem::Alternate | QStyleOptionViewItem::HasCheckIndicator
                | QStyleOptionViewItem::HasDecoration))
        && base.style() == Qt::SolidPattern && base.color().alpha() == 255 && m_cells.maxCost() > 0
        && !opt.rect.isEmpty() && painter->transform().type() <= QTransform::TxTranslate;
    if (plain) {
        if (text.isEmpty())
            return;
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatio() : 1.0;
        CellKey key{text, opt.rect.size(), opt.font, ink.rgba(), base.color().rgba(), int(opt.displayAlignment),
                    int(opt.textElideMode), ratio};
        QPixmap *cell = m_cells.object(key);
        if (!cell) {
            const QStaticText &laid = laidOut(text, box.width(), opt.font, opt.textElideMode);
            auto drawn = std::make_unique<QPixmap>(opt.rect.size() * ratio);
            drawn->setDevicePixelRatio(ratio);
            drawn->fill(base.color());
            QPainter p(drawn.get());
            p.setFont(opt.font);
            p.setPen(ink);
            p.drawStaticText(textOrigin(laid, box, opt.displayAlignment) - QPointF(opt.rect.topLeft()), laid);
            p.end();
            const qsizetype bytes = qsizetype(drawn->width()) * drawn->height() * drawn->depth() / 8;
            // A cell larger than the whole store is drawn, not kept.
            if (bytes > m_cells.maxCost()) {
                painter->drawPixmap(opt.rect.topLeft(), *drawn);
                return;
            }
            cell = drawn.get();
            m_cells.insert(key, drawn.release(), bytes);
        }
        painter->drawPixmap(opt.rect.topLeft(), *cell);
        return;
    }

    // Everything but the text, as the style draws it.
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
    if (text.isEmpty())
        return;
    const QStaticText &laid = laidOut(text, box.width(), opt.font, opt.textElideMode);
    painter->save();
    painter->setClipRect(opt.rect, Qt::IntersectClip);
    painter->setFont(opt.font);
    painter->setPen(ink);
    painter->drawStaticText(textOrigin(laid, box, opt.displayAlignment), laid);
    painter->restore();
}
