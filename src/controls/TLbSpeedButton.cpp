/*
 * A self-painted speed button. Each property setter stores its value and repaints, and
 * drawButtonFace builds the face from those values with the geometry and gradient helpers. A mouse
 * press sets the down state and a left release inside the button emits clicked; buttons with a
 * non-zero group index act as a radio group among their sibling buttons. The caption's mnemonic is
 * grabbed as a shortcut that presses and clicks the button. The button never takes focus, and each
 * change of its down state raises an accessibility state change.
 */
#include "TLbSpeedButton.h"

#include "LbCaption.h"
#include "LbColorPresets.h"
#include "LbFaceGeometry.h"
#include "LbGradient.h"
#include "TLbSpeedButtonAccessible.h"

#include <QAccessible>
#include <QKeySequence>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QShortcutEvent>

TLbSpeedButton::TLbSpeedButton(QWidget *parent)
    : QWidget(parent)
{
    TLbSpeedButtonAccessible::install();
    // The keyboard's keys must leave the focus in the field being typed into.
    setFocusPolicy(Qt::NoFocus);
    // Mouse moves are reported with no button held too.
    setMouseTracking(true);
    // Starts at the same size that sizeHint reports.
    resize(100, 23);
}

TLbSpeedButton::~TLbSpeedButton() = default;

QSize TLbSpeedButton::sizeHint() const
{
    return QSize(100, 23);
}

void TLbSpeedButton::setAlignment(TAlignment alignment)
{
    m_alignment = alignment;
    repaintFace();
}

void TLbSpeedButton::setCaption(const QString &caption)
{
    m_caption = caption;
    // The accessible name and the grabbed shortcut both follow the caption, so every caption
    // change grabs the mnemonic again.
    setAccessibleName(LbCaption::withoutAccelerator(caption));
    updateAccelerator();
    repaintFace();
}

TColor TLbSpeedButton::color() const
{
    // With parent colour on, this reports the parent's background and not the stored m_color,
    // which is kept for when the option is turned off.
    if (m_parentColor && parentWidget())
        return LbColor::fromQColor(baseFaceColor());
    return m_color;
}

void TLbSpeedButton::setColor(TColor color)
{
    m_color = color;
    // Setting an explicit colour turns parent colour off.
    m_parentColor = false;
    repaintFace();
}

void TLbSpeedButton::setParentColor(bool on)
{
    m_parentColor = on;
    repaintFace();
}

void TLbSpeedButton::setColorWhenDown(TColor color)
{
    m_colorWhenDown = color;
    repaintFace();
}

void TLbSpeedButton::setColorStyle(TLbColorStyle style)
{
    const auto preset = lbColorPreset(style);
    // A style without a preset, such as lcsCustom, leaves every property as it is.
    if (!preset)
        return;
    m_color = preset->color;
    m_parentColor = false;
    m_lightColor = preset->lightColor;
    m_shadowColor = preset->shadowColor;
    m_colorWhenDown = preset->colorWhenDown;
    m_hotTrackColor = preset->hotTrackColor;
    m_flat = preset->flat;
    // A preset is the programmer's explicit choice: no colour-depth fallback
    // and the caption keeps its alignment.
    m_style = preset->gradient ? bsModern : bsNormal;
    repaintFace();
}

void TLbSpeedButton::setDown(bool down)
{
    if (down == m_down)
        return;
    // Any state change of a grouped button first sends every sibling in the same group up. The
    // nested calls end because a button that is already up returns at the top.
    if (m_groupIndex != 0 && parentWidget()) {
        const auto siblings = parentWidget()->findChildren<TLbSpeedButton *>(Qt::FindDirectChildrenOnly);
        for (TLbSpeedButton *other : siblings) {
            if (other != this && other->m_groupIndex == m_groupIndex)
                other->setDown(false);
        }
    }
    m_down = down;
    repaintFace();
    // Assistive tools are told only that the pressed state changed, and only while accessibility
    // is active.
    if (QAccessible::isActive()) {
        QAccessible::State changed;
        changed.pressed = true;
        QAccessibleStateChangeEvent event(this, changed);
        QAccessible::updateAccessibility(&event);
    }
    // downChanged goes out after the repaint, and only when the state actually changes.
    Q_EMIT downChanged(down);
}

void TLbSpeedButton::setFlat(bool on)
{
    m_flat = on;
    repaintFace();
}

void TLbSpeedButton::setGlyph(const QImage &strip)
{
    if (strip.isNull()) {
        m_glyph = QImage();
        m_numGlyphs = 0;
    } else {
        // ARGB so the parts that do not paint can be made transparent, and
        // reads outside the strip come back transparent.
        m_glyph = strip.convertToFormat(QImage::Format_ARGB32);
        // The image count assumes square images, so a 64x16 strip gives 4; setNumGlyphs can
        // override it afterwards.
        m_numGlyphs = strip.height() > 0 ? strip.width() / strip.height() : 0;
    }
    repaintFace();
}

void TLbSpeedButton::setNumGlyphs(int count)
{
    // A count of 0 hides the glyph, because drawButtonFace then computes an image width of 0.
    m_numGlyphs = count;
    repaintFace();
}

void TLbSpeedButton::setGroupIndex(int index)
{
    m_groupIndex = index;
    repaintFace();
}

void TLbSpeedButton::setGlyphLayout(TLbSpeedButtonLayout layout)
{
    m_layout = layout;
    repaintFace();
}

void TLbSpeedButton::setLightColor(TColor color)
{
    m_lightColor = color;
    repaintFace();
}

void TLbSpeedButton::setShadowColor(TColor color)
{
    m_shadowColor = color;
    repaintFace();
}

void TLbSpeedButton::setFontColor(TColor color)
{
    m_fontColor = color;
    repaintFace();
}

void TLbSpeedButton::setParentFont(bool on)
{
    if (on) {
        // A default font with WA_SetFont cleared lets the widget inherit its parent's font again.
        setFont(QFont());
        setAttribute(Qt::WA_SetFont, false);
    } else {
        // Every property explicit, so later changes of the parent's font
        // no longer reach the caption.
        QFont own = font();
        own.setResolveMask(QFont::AllPropertiesResolved);
        setFont(own);
    }
}

void TLbSpeedButton::setPopupMenu(QMenu *menu)
{
    m_popupMenu = menu;
    repaintFace();
}

TLbSpeedButtonStyle TLbSpeedButton::styleForScreenDepth(TLbSpeedButtonStyle requested, int depth)
{
    // Depths of 8 bits or fewer fall back to bsNormal: depth 8 gives bsNormal, while depth 16
    // keeps the requested style.
    return depth > 8 ? requested : bsNormal;
}

void TLbSpeedButton::setButtonStyle(TLbSpeedButtonStyle style)
{
    const QScreen *s = screen();
    // With no screen, full colour is assumed.
    m_style = styleForScreenDepth(style, s ? s->depth() : 32);
    // bsModern always centres the caption, overriding any earlier setAlignment.
    if (m_style == bsModern)
        m_alignment = taCenter;
    repaintFace();
}

void TLbSpeedButton::setTransparent(bool on)
{
    m_transparent = on;
    // Becoming transparent needs the parent to paint the background again.
    if (on)
        update();
    else
        repaint();
}

void TLbSpeedButton::click()
{
    // The popup opens below the button's bottom-left corner; exec blocks until the menu closes,
    // and clicked follows after it.
    if (m_popupMenu)
        m_popupMenu->exec(mapToGlobal(QPoint(0, height())));
    Q_EMIT clicked();
}

void TLbSpeedButton::pressAndClick()
{
    // The click handler may delete the button; the QPointer then becomes null and the restore is
    // skipped.
    const QPointer<TLbSpeedButton> alive(this);
    // The earlier state is restored afterwards, so a button that was already down stays down.
    const bool wasDown = m_down;
    setDown(true);
    click();
    if (alive)
        setDown(wasDown);
}

// Paints at once when the face covers the button; a transparent face needs
// the parent's background under it first, which only an update brings.
void TLbSpeedButton::repaintFace()
{
    if (m_transparent)
        update();
    else
        repaint();
}

void TLbSpeedButton::updateAccelerator()
{
    // The old grab is released first, so a changed caption leaves no stale shortcut behind.
    if (m_shortcutId != 0) {
        releaseShortcut(m_shortcutId);
        m_shortcutId = 0;
    }
    // A caption without a mnemonic marker gives an empty key, so nothing is grabbed.
    const QKeySequence key = QKeySequence::mnemonic(m_caption);
    if (!key.isEmpty())
        m_shortcutId = grabShortcut(key);
}

bool TLbSpeedButton::event(QEvent *e)
{
    if (e->type() == QEvent::Shortcut) {
        auto *se = static_cast<QShortcutEvent *>(e);
        // The shortcut acts only while the button is enabled and both it and its parent are
        // visible; otherwise the event is refused.
        if (se->shortcutId() == m_shortcutId && isEnabled() && isVisible() && parentWidget()
            && parentWidget()->isVisible()) {
            pressAndClick();
            return true;
        }
        return false;
    }
    return QWidget::event(e);
}

void TLbSpeedButton::pressed(QMouseEvent *e)
{
    // mouseDown goes out for every mouse button, before the down state changes.
    Q_EMIT mouseDown(e->button(), e->modifiers(), e->position().toPoint());
    // Independent buttons always go down. A grouped button goes down if it is up, and goes back up
    // only when its group allows every button up.
    if (m_groupIndex == 0)
        setDown(true);
    else if (!m_down)
        setDown(true);
    else if (m_allowAllUp)
        setDown(false);
}

void TLbSpeedButton::mousePressEvent(QMouseEvent *e)
{
    // Only a left press arms the click, so other mouse buttons never produce a click.
    if (e->button() == Qt::LeftButton)
        m_clickArmed = true;
    pressed(e);
}

// Qt delivers the second press of a double-click as this event alone; like
// any press it shows the button pressed, but its release is not a click, so
// a key without a double-click handler acts once.
void TLbSpeedButton::mouseDoubleClickEvent(QMouseEvent *e)
{
    if (e->button() == Qt::LeftButton) {
        m_clickArmed = false;
        const QPointer<TLbSpeedButton> alive(this);
        Q_EMIT doubleClicked();
        if (!alive)
            return;
    }
    pressed(e);
}

void TLbSpeedButton::mouseReleaseEvent(QMouseEvent *e)
{
    const QPointer<TLbSpeedButton> alive(this);
    // The click comes before the button goes up, so an independent button
    // is still drawn pressed while the click handler runs.
    if (e->button() == Qt::LeftButton && m_clickArmed) {
        m_clickArmed = false;
        // Releasing outside the button cancels the click, though mouseUp is still emitted.
        if (rect().contains(e->position().toPoint())) {
            click();
            if (!alive)
                return;
        }
    }
    Q_EMIT mouseUp(e->button(), e->modifiers(), e->position().toPoint());
    // Grouped buttons keep their state on release, while independent ones go up.
    if (alive && m_groupIndex == 0)
        setDown(false);
}

void TLbSpeedButton::mouseMoveEvent(QMouseEvent *e)
{
    Q_EMIT mouseMove(e->buttons(), e->modifiers(), e->position().toPoint());
}

void TLbSpeedButton::enterEvent(QEnterEvent *)
{
    m_hot = true;
    // Hot selects the hot-track colour and glyph image 3 when the face is painted.
    repaintFace();
    Q_EMIT mouseEnter();
}

void TLbSpeedButton::leaveEvent(QEvent *)
{
    m_hot = false;
    repaintFace();
    Q_EMIT mouseExit();
}

void TLbSpeedButton::changeEvent(QEvent *e)
{
    switch (e->type()) {
    case QEvent::EnabledChange:
        // Enabling or disabling changes the glyph image, the text colour and the pressed look, so
        // the face repaints at once; font, palette and parent changes wait for a later paint.
        repaintFace();
        break;
    case QEvent::FontChange:
    case QEvent::PaletteChange:
    case QEvent::ParentChange:
        update();
        break;
    default:
        break;
    }
    QWidget::changeEvent(e);
}

void TLbSpeedButton::paintEvent(QPaintEvent *)
{
    if (m_transparent || m_style == bsModern) {
        QPainter p(this);
        drawButtonFace(p, m_transparent);
        return;
    }
    // Composed off screen and copied in one step, so the face never shows
    // half drawn.
    const qreal dpr = devicePixelRatioF();
    // The buffer is sized in device pixels, so the face stays sharp on scaled screens.
    QPixmap buffer(size() * dpr);
    buffer.setDevicePixelRatio(dpr);
    buffer.fill(Qt::transparent);
    {
        QPainter bp(&buffer);
        drawButtonFace(bp, false);
    }
    QPainter p(this);
    p.drawPixmap(0, 0, buffer);
}

QColor TLbSpeedButton::baseFaceColor() const
{
    if (m_parentColor && parentWidget()) {
        const QWidget *parent = parentWidget();
        // The parent's background-role colour, so the face matches the colour the parent paints
        // behind it.
        return parent->palette().color(parent->backgroundRole());
    }
    return LbColor::toQColor(m_color, palette());
}

namespace {

void fillGradient(QPainter &p, int left, int top, int right, int bottom, const QColor &from, const QColor &to)
{
    // clNone at either end leaves the area unfilled.
    if (from.alpha() == 0 || to.alpha() == 0)
        return;
    for (const LbGradientBand &band : lbGradientBands(left, top, right, bottom, from, to))
        p.fillRect(band.rect, band.color);
}

// A glyph image with the colour of its bottom-left pixel made transparent.
QImage withKeyColourCleared(QImage image)
{
    if (image.isNull())
        return image;
    // The image comes from the ARGB32 strip, so each scan line holds one QRgb per pixel. Every
    // pixel exactly equal to the bottom-left one becomes fully transparent.
    const QRgb key = image.pixel(0, image.height() - 1);
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (line[x] == key)
                line[x] = 0;
        }
    }
    return image;
}

} // namespace

void TLbSpeedButton::drawButtonFace(QPainter &p, bool transparent)
{
    const int w = width();
    const int h = height();
    const QPalette &pal = palette();
    const bool pressed = m_down && isEnabled();
    // A pressed button shifts its content one pixel right and down, except in bsEncarta, which
    // bolds the caption instead.
    const int o = (pressed && m_style != bsEncarta) ? 1 : 0;

    QColor face = baseFaceColor();
    // Later choices win: the pressed colour over the hot colour over the base colour.
    if (m_hot && m_hotTrackColor != clNone)
        face = LbColor::toQColor(m_hotTrackColor, pal);
    if (pressed && m_colorWhenDown != clNone)
        face = LbColor::toQColor(m_colorWhenDown, pal);
    const QColor light = LbColor::toQColor(m_lightColor, pal);
    const QColor shadow = LbColor::toQColor(m_shadowColor, pal);

    if (!transparent) {
        if (m_style == bsModern) {
            // bsModern fills, inside a 2-pixel border, a gradient from light to face over the top
            // quarter and then from face back to light down to the bottom; for example, h 23
            // unpressed splits at y 5.
            fillGradient(p, 2, 2, w - 2, h / 4 + o, light, face);
            fillGradient(p, 2, h / 4 + o, w - 2, h - 1, face, light);
        } else {
            p.fillRect(rect(), face);
        }
    }

    p.setBrush(Qt::NoBrush);
    p.setRenderHint(QPainter::Antialiasing, false);
    if (m_style == bsModern) {
        // The inner frame shows the shadow colour only while pressed, and blends into the face
        // otherwise.
        p.setPen(pressed ? shadow : face);
        p.drawRect(QRect(1, 1, w - 3, h - 3));
        p.setPen(shadow);
        p.drawRoundedRect(QRect(0, 0, w - 1, h - 1), 3, 3);
    } else if (!m_flat || m_hot || pressed) {
        // One pixel: raised when up, sunken when pressed.
        const QColor topLeft = pressed ? shadow : light;
        const QColor bottomRight = pressed ? light : shadow;
        // These are the four one-pixel edges; a flat button gets them only while hot or pressed.
        p.fillRect(0, 0, 1, h, topLeft);
        p.fillRect(0, 0, w - 1, 1, topLeft);
        p.fillRect(w - 1, 0, 1, h, bottomRight);
        p.fillRect(1, h - 1, w - 1, 1, bottomRight);
    }

    QFont captionFont = font();
    if (pressed && m_style == bsEncarta)
        captionFont.setBold(true);
    const QFontMetrics fm(captionFont, this);

    const QString text = LbFace::faceText(m_caption, !m_glyph.isNull(), m_layout);
    LbFace::Metrics m;
    m.width = w;
    m.height = h;
    m.textWidth = fm.horizontalAdvance(text);
    m.textHeight = fm.height();
    m.glyphHeight = m_glyph.height();
    // Each image's width is the strip width divided by the count, so a 64-wide strip holding 4
    // images gives 16.
    m.glyphWidth = m_numGlyphs > 0 ? m_glyph.width() / m_numGlyphs : 0;
    m.offset = o;
    const LbFace::Placement at = LbFace::place(m_layout, m_alignment, m);

    if (!text.isEmpty()) {
        p.setFont(captionFont);
        p.setPen(isEnabled() ? LbColor::toQColor(m_fontColor, pal) : LbColor::plain(clGray));
        // The text is drawn centred in exactly its measured rectangle, with the mnemonic shown
        // underlined.
        p.drawText(QRect(at.text, QSize(m.textWidth, m.textHeight)), Qt::AlignCenter | Qt::TextShowMnemonic, text);
    }

    if (m.glyphWidth > 0 && m.glyphHeight > 0) {
        const int index = LbFace::glyphIndex(isEnabled(), m_hot, pressed, m_numGlyphs);
        // The image is cut from the strip and keyed again on every paint.
        const QImage image = withKeyColourCleared(m_glyph.copy(index * m.glyphWidth, 0, m.glyphWidth, m.glyphHeight));
        p.drawImage(at.glyph, image);
    }

    if (m_popupMenu) {
        // The drop-down arrow: rows of 5, 3 and 1 pixels centred under each other.
        const QPoint arrow(w - 11, h / 2 - 1);
        p.fillRect(arrow.x(), arrow.y(), 5, 1, Qt::black);
        p.fillRect(arrow.x() + 1, arrow.y() + 1, 3, 1, Qt::black);
        p.fillRect(arrow.x() + 2, arrow.y() + 2, 1, 1, Qt::black);
    }
}
