#pragma once

#include "LbColor.h"
#include "LbSpeedButtonTypes.h"

#include <QImage>
#include <QMenu>
#include <QPointer>
#include <QWidget>

class QPainter;

// The owner-drawn push button every key of the on-screen keyboard is made of.
// It never takes the keyboard focus, so the field the reader is typing into
// keeps it while a key is pressed. State changes paint at once (unless the
// button is transparent) so a key shows its pressed face even while a long
// click handler runs.
class TLbSpeedButton : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(TAlignment alignment READ alignment WRITE setAlignment)
    Q_PROPERTY(bool allowAllUp READ allowAllUp WRITE setAllowAllUp)
    Q_PROPERTY(QString caption READ caption WRITE setCaption)
    Q_PROPERTY(TColor color READ color WRITE setColor)
    Q_PROPERTY(TColor colorWhenDown READ colorWhenDown WRITE setColorWhenDown)
    Q_PROPERTY(TLbColorStyle colorStyle READ colorStyle WRITE setColorStyle)
    Q_PROPERTY(bool down READ isDown WRITE setDown NOTIFY downChanged)
    Q_PROPERTY(bool flat READ isFlat WRITE setFlat)
    Q_PROPERTY(QImage glyph READ glyph WRITE setGlyph)
    Q_PROPERTY(int groupIndex READ groupIndex WRITE setGroupIndex)
    Q_PROPERTY(TColor hotTrackColor READ hotTrackColor WRITE setHotTrackColor)
    Q_PROPERTY(TLbSpeedButtonLayout glyphLayout READ glyphLayout WRITE setGlyphLayout)
    Q_PROPERTY(TColor lightColor READ lightColor WRITE setLightColor)
    Q_PROPERTY(int numGlyphs READ numGlyphs WRITE setNumGlyphs)
    Q_PROPERTY(bool parentColor READ parentColor WRITE setParentColor)
    Q_PROPERTY(bool parentFont READ parentFont WRITE setParentFont)
    Q_PROPERTY(TColor shadowColor READ shadowColor WRITE setShadowColor)
    Q_PROPERTY(TLbSpeedButtonStyle buttonStyle READ buttonStyle WRITE setButtonStyle)
    Q_PROPERTY(bool transparent READ isTransparent WRITE setTransparent)
    Q_PROPERTY(TColor fontColor READ fontColor WRITE setFontColor)

public:
    explicit TLbSpeedButton(QWidget *parent = nullptr);
    ~TLbSpeedButton() override;

    TAlignment alignment() const { return m_alignment; }
    void setAlignment(TAlignment alignment);

    // In a group: pressing the down button again releases it.
    bool allowAllUp() const { return m_allowAllUp; }
    void setAllowAllUp(bool on) { m_allowAllUp = on; }

    // "&" marks the accelerator (Alt + that character).
    QString caption() const { return m_caption; }
    void setCaption(const QString &caption);

    // The face colour; while parentColor() is true it reads the parent's
    // background. Setting it turns parentColor() off.
    TColor color() const;
    void setColor(TColor color);
    bool parentColor() const { return m_parentColor; }
    void setParentColor(bool on);

    // Face colour while pressed; clNone keeps the face colour.
    TColor colorWhenDown() const { return m_colorWhenDown; }
    void setColorWhenDown(TColor color);

    // Applies a preset's colours, flatness and style in one step. The preset
    // itself is not kept: the property always reads lcsCustom, the copied
    // values being what the button holds.
    TLbColorStyle colorStyle() const { return lcsCustom; }
    void setColorStyle(TLbColorStyle style);

    bool isDown() const { return m_down; }
    // With a group index, putting one button down releases the others of its
    // group among the same parent's direct children.
    void setDown(bool down);

    // Frame drawn only while hot or pressed (bsNormal and bsEncarta).
    bool isFlat() const { return m_flat; }
    void setFlat(bool on);

    // A strip of equal images side by side: up, disabled, pressed, hot. Setting
    // it also sets numGlyphs() to width div height; a null image clears both.
    QImage glyph() const { return m_glyph; }
    void setGlyph(const QImage &strip);
    int numGlyphs() const { return m_numGlyphs; }
    void setNumGlyphs(int count);

    int groupIndex() const { return m_groupIndex; }
    void setGroupIndex(int index);

    // Face colour while the mouse is over the button; shows at the next paint.
    TColor hotTrackColor() const { return m_hotTrackColor; }
    void setHotTrackColor(TColor color) { m_hotTrackColor = color; }

    TLbSpeedButtonLayout glyphLayout() const { return m_layout; }
    void setGlyphLayout(TLbSpeedButtonLayout layout);

    // Highlight edge, and the end colour of the bsModern gradient.
    TColor lightColor() const { return m_lightColor; }
    void setLightColor(TColor color);

    // Shadow edge and outline.
    TColor shadowColor() const { return m_shadowColor; }
    void setShadowColor(TColor color);

    // The caption's colour, grey whatever it is while disabled.
    TColor fontColor() const { return m_fontColor; }
    void setFontColor(TColor color);

    // True while the font follows the parent's.
    bool parentFont() const { return !testAttribute(Qt::WA_SetFont); }
    void setParentFont(bool on);

    // Shown below the button on click; the face carries a drop-down arrow.
    QMenu *popupMenu() const { return m_popupMenu; }
    void setPopupMenu(QMenu *menu);

    // On a screen of 8 bits per pixel or fewer every style falls back to
    // bsNormal. bsModern centres the caption.
    TLbSpeedButtonStyle buttonStyle() const { return m_style; }
    void setButtonStyle(TLbSpeedButtonStyle style);
    static TLbSpeedButtonStyle styleForScreenDepth(TLbSpeedButtonStyle requested, int depth);

    // The face is not filled and the parent shows through.
    bool isTransparent() const { return m_transparent; }
    void setTransparent(bool on);

    // Mouse over the button.
    bool isHot() const { return m_hot; }

    QSize sizeHint() const override;

public Q_SLOTS:
    // Pops up the menu (if any) below the button, waits for it to close, and
    // emits clicked().
    void click();
    // What the accelerator key and a screen reader's "press" do: the button
    // shows pressed, clicks, and returns to its former state.
    void pressAndClick();

Q_SIGNALS:
    void clicked();
    void doubleClicked();
    void mouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, const QPoint &pos);
    void mouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, const QPoint &pos);
    void mouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, const QPoint &pos);
    void mouseEnter();
    void mouseExit();
    void downChanged(bool down);

protected:
    bool event(QEvent *e) override;
    void paintEvent(QPaintEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void enterEvent(QEnterEvent *e) override;
    void leaveEvent(QEvent *e) override;
    void changeEvent(QEvent *e) override;

private:
    void pressed(QMouseEvent *e);
    void repaintFace();
    void drawButtonFace(QPainter &p, bool transparent);
    QColor baseFaceColor() const;
    void updateAccelerator();

    TAlignment m_alignment = taLeftJustify;
    bool m_allowAllUp = false;
    QString m_caption;
    TColor m_color = clWindow;
    bool m_parentColor = true;
    TColor m_colorWhenDown = clNone;
    bool m_down = false;
    bool m_flat = false;
    QImage m_glyph;
    int m_numGlyphs = 0;
    int m_groupIndex = 0;
    TColor m_hotTrackColor = clNone;
    TLbSpeedButtonLayout m_layout = blGlyphLeft;
    TColor m_lightColor = clWhite;
    TColor m_shadowColor = clBlack;
    TColor m_fontColor = clWindowText;
    QPointer<QMenu> m_popupMenu;
    TLbSpeedButtonStyle m_style = bsNormal;
    bool m_transparent = false;

    bool m_hot = false;
    bool m_clickArmed = false; // a left press that may end in a click
    int m_shortcutId = 0;
};
