/*
 * Tests TLbSpeedButton on real widgets: its initial and inherited properties, colour presets,
 * screen-depth style fallback and glyph strip count. It also checks the group rule that keeps one
 * button per group index and parent down, and how the button answers mouse, accelerator, popup
 * menu, screen reader and repaint requests. Tests that need real input build a Window, create
 * their buttons inside it and only then show it. Each test owns its widgets on the stack, so
 * nothing carries over between tests.
 */
#include "controls/TLbSpeedButton.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

// The button's properties, its group rule and how it answers the mouse, the
// accelerator and a screen reader, on real widgets.
class TestSpeedButton : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void defaults();
    void parentColour();
    void parentFont();
    void presets_data();
    void presets();
    void customPresetChangesNothing();
    void modernStyleCentres();
    void screenDepthFallback_data();
    void screenDepthFallback();
    void glyphSetsCount_data();
    void glyphSetsCount();
    void storedCountWinsOverGlyph();

    void groupRule();
    void groupAllowAllUp();
    void groupRuleFromCode();

    void clickOrder();
    void rightButtonDoesNotClick();
    void releaseOutsideDoesNotClick();
    void quickPressesGiveClickThenDoubleClick();
    void enterAndLeave();
    void focusStaysInField();
    void accelerator();
    void popupMenuBeforeClick();
    void accessibility();
    void paintsAtOnceOnStateChange();
};

namespace {

// Counts paint events while the button's state changes.
class PaintCounter : public QObject
{
public:
    int count = 0;
    // Returns false so the button still receives and handles every paint; the filter only counts.
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Paint)
            ++count;
        return false;
    }
};

// Mouse events sent to the window handle go through Qt's own delivery, including its double-click
// detection, rather than straight to the widget.
QWindow *windowOf(QWidget *w)
{
    return w->window()->windowHandle();
}

// A shown window with the buttons in it.
struct Window
{
    QWidget top;
    Window() { top.resize(300, 200); }
    // Called once the children exist: children added to a shown window
    // would stay hidden.
    bool exposed()
    {
        top.show();
        return QTest::qWaitForWindowExposed(&top);
    }
    // Activation is needed where keyboard focus matters; this returns false if the window is never
    // exposed or never becomes active, and callers check it with QVERIFY.
    bool active()
    {
        if (!exposed())
            return false;
        top.activateWindow();
        return QTest::qWaitForWindowActive(&top);
    }
};

} // namespace

// The button is never shown here, so these are its values straight after construction.
void TestSpeedButton::defaults()
{
    QWidget parent;
    TLbSpeedButton b(&parent);
    QCOMPARE(b.size(), QSize(100, 23));
    QCOMPARE(b.focusPolicy(), Qt::NoFocus);
    QCOMPARE(b.alignment(), taLeftJustify);
    QCOMPARE(b.buttonStyle(), bsNormal);
    QCOMPARE(b.glyphLayout(), blGlyphLeft);
    QCOMPARE(b.colorStyle(), lcsCustom);
    QCOMPARE(b.colorWhenDown(), clNone);
    QCOMPARE(b.hotTrackColor(), clNone);
    QCOMPARE(b.lightColor(), clWhite);
    QCOMPARE(b.shadowColor(), clBlack);
    QVERIFY(b.parentColor());
    QVERIFY(b.parentFont());
    QVERIFY(!b.isDown() && !b.isFlat() && !b.isTransparent() && !b.allowAllUp() && !b.isHot());
    QCOMPARE(b.groupIndex(), 0);
    QCOMPARE(b.numGlyphs(), 0);
    QVERIFY(b.glyph().isNull());
    QVERIFY(!b.testAttribute(Qt::WA_OpaquePaintEvent)); // the parent paints under it
    QVERIFY(!b.autoFillBackground());
}

// While parentColor is on, color() reports the parent's background as a TColor. Setting a colour
// turns the flag off, and turning it back on returns to the parent's colour instead of keeping
// teal.
void TestSpeedButton::parentColour()
{
    QWidget parent;
    QPalette palette = parent.palette();
    palette.setColor(parent.backgroundRole(), QColor(10, 20, 30));
    parent.setPalette(palette);
    TLbSpeedButton b(&parent);

    QCOMPARE(b.color(), LbColor::fromRgb(10, 20, 30));
    b.setColor(clTeal);
    QVERIFY(!b.parentColor());
    QCOMPARE(b.color(), clTeal);
    b.setParentColor(true);
    QCOMPARE(b.color(), LbColor::fromRgb(10, 20, 30));
}

// Turning parentFont off keeps the font in effect at that moment, so the parent's later change to
// 30 pixels reaches the button only once the flag is on again.
void TestSpeedButton::parentFont()
{
    QWidget parent;
    QFont big = parent.font();
    big.setPixelSize(21);
    parent.setFont(big);
    TLbSpeedButton b(&parent);
    QCOMPARE(b.font().pixelSize(), 21);

    b.setParentFont(false);
    QVERIFY(!b.parentFont());
    big.setPixelSize(30);
    parent.setFont(big);
    QCOMPARE(b.font().pixelSize(), 21); // keeps its own

    b.setParentFont(true);
    QVERIFY(b.parentFont());
    QCOMPARE(b.font().pixelSize(), 30);
}

// Each row is the full set of values one preset writes; rows with clNone for whenDown or hotTrack
// check that the preset clears the maroon set before.
void TestSpeedButton::presets_data()
{
    QTest::addColumn<TLbColorStyle>("preset");
    QTest::addColumn<TColor>("color");
    QTest::addColumn<TColor>("light");
    QTest::addColumn<TColor>("shadow");
    QTest::addColumn<TColor>("whenDown");
    QTest::addColumn<TColor>("hotTrack");
    QTest::addColumn<bool>("flat");
    QTest::addColumn<TLbSpeedButtonStyle>("style");

    QTest::newRow("gold") << lcsGold << TColor(0x00C0C0) << TColor(0x00FFFF) << TColor(0x008080) << clNone
                          << TColor(0x00DFDF) << false << bsModern;
    QTest::newRow("chrome") << lcsChrome << TColor(0xC0C0C0) << TColor(0xFFFFFF) << TColor(0x808080) << clNone << clNone
                            << false << bsModern;
    QTest::newRow("blue") << lcsBlue << TColor(0xFF8000) << TColor(0xFFFF00) << TColor(0xFF0000) << clNone << clNone << false
                          << bsModern;
    QTest::newRow("red") << lcsRed << TColor(0x0000FF) << TColor(0xC0C0FF) << TColor(0x0000C0) << clNone << clNone << false
                         << bsModern;
    QTest::newRow("ultra flat 1") << lcsUltraFlat1 << clBtnFace << TColor(0xB59284) << TColor(0xB59284) << TColor(0xB59284)
                                  << TColor(0xDED3D6) << true << bsNormal;
    QTest::newRow("ultra flat 2") << lcsUltraFlat2 << clBtnFace << TColor(0x000000) << TColor(0x000000) << TColor(0x24DABC)
                                  << TColor(0x8CF6E4) << true << bsNormal;
    QTest::newRow("aqua") << lcsAqua << TColor(0xECCE94) << TColor(0xFCE6D4) << TColor(0x000000) << clNone << clNone << false
                          << bsModern;
}

void TestSpeedButton::presets()
{
    QFETCH(TLbColorStyle, preset);
    QFETCH(TColor, color);
    QFETCH(TColor, light);
    QFETCH(TColor, shadow);
    QFETCH(TColor, whenDown);
    QFETCH(TColor, hotTrack);
    QFETCH(bool, flat);
    QFETCH(TLbSpeedButtonStyle, style);

    QWidget parent;
    TLbSpeedButton b(&parent);
    // Start from the opposite of every value, so each one must be written.
    b.setButtonStyle(style == bsModern ? bsEncarta : bsModern);
    b.setAlignment(taRightJustify);
    b.setFlat(!flat);
    b.setColor(clMaroon);
    b.setColorWhenDown(clMaroon);
    b.setHotTrackColor(clMaroon);

    // After any preset here, reading colorStyle back gives lcsCustom, while the preset's values
    // stay.
    b.setColorStyle(preset);
    QCOMPARE(b.colorStyle(), lcsCustom);
    QCOMPARE(b.color(), color);
    QCOMPARE(b.lightColor(), light);
    QCOMPARE(b.shadowColor(), shadow);
    QCOMPARE(b.colorWhenDown(), whenDown);
    QCOMPARE(b.hotTrackColor(), hotTrack);
    QCOMPARE(b.isFlat(), flat);
    QCOMPARE(b.buttonStyle(), style);
    QCOMPARE(b.alignment(), taRightJustify); // a preset leaves the alignment alone
}

// Choosing lcsCustom after a preset leaves the preset's colour and style in place.
void TestSpeedButton::customPresetChangesNothing()
{
    QWidget parent;
    TLbSpeedButton b(&parent);
    b.setColorStyle(lcsGold);
    b.setColorStyle(lcsCustom);
    QCOMPARE(b.color(), TColor(0x00C0C0));
    QCOMPARE(b.buttonStyle(), bsModern);
}

// Encarta keeps the alignment, while switching to modern forces centred text. The buttonStyle
// check guards against the depth fallback having turned modern into normal.
void TestSpeedButton::modernStyleCentres()
{
    QWidget parent;
    TLbSpeedButton b(&parent);
    b.setAlignment(taRightJustify);
    b.setButtonStyle(bsEncarta);
    QCOMPARE(b.alignment(), taRightJustify);
    b.setButtonStyle(bsModern);
    QCOMPARE(b.buttonStyle(), bsModern); // the test screen has more than 8 bits
    QCOMPARE(b.alignment(), taCenter);
}

// Both drawing styles fall back to normal at 8 bits or fewer and are kept from 9 bits up.
void TestSpeedButton::screenDepthFallback_data()
{
    QTest::addColumn<TLbSpeedButtonStyle>("requested");
    QTest::addColumn<int>("depth");
    QTest::addColumn<TLbSpeedButtonStyle>("stored");

    QTest::newRow("modern, 8 bits") << bsModern << 8 << bsNormal;
    QTest::newRow("encarta, 4 bits") << bsEncarta << 4 << bsNormal;
    QTest::newRow("modern, 16 bits") << bsModern << 16 << bsModern;
    QTest::newRow("encarta, 9 bits") << bsEncarta << 9 << bsEncarta;
    QTest::newRow("modern, 32 bits") << bsModern << 32 << bsModern;
}

void TestSpeedButton::screenDepthFallback()
{
    QFETCH(TLbSpeedButtonStyle, requested);
    QFETCH(int, depth);
    QFETCH(TLbSpeedButtonStyle, stored);
    QCOMPARE(TLbSpeedButton::styleForScreenDepth(requested, depth), stored);
}

// The count is the glyph width divided by its height, rounded down: 64 / 16 = 4, 50 / 16 = 3 and 8
// / 16 = 0. A null image gives 0.
void TestSpeedButton::glyphSetsCount_data()
{
    QTest::addColumn<QImage>("glyph");
    QTest::addColumn<int>("count");

    QTest::newRow("64 x 16: four images") << QImage(64, 16, QImage::Format_RGB32) << 4;
    QTest::newRow("50 x 16: remainder dropped") << QImage(50, 16, QImage::Format_RGB32) << 3;
    QTest::newRow("8 x 16: narrower than high") << QImage(8, 16, QImage::Format_RGB32) << 0;
    QTest::newRow("none") << QImage() << 0;
}

void TestSpeedButton::glyphSetsCount()
{
    QFETCH(QImage, glyph);
    QFETCH(int, count);

    QWidget parent;
    TLbSpeedButton b(&parent);
    // The count is set first, so setGlyph must replace it; the image is kept at its full size, the
    // whole strip.
    b.setNumGlyphs(7);
    b.setGlyph(glyph);
    QCOMPARE(b.numGlyphs(), count);
    QCOMPARE(b.glyph().size(), glyph.size());
}

void TestSpeedButton::storedCountWinsOverGlyph()
{
    // A stored form sets the glyph first and its count after.
    QWidget parent;
    TLbSpeedButton b(&parent);
    b.setGlyph(QImage(64, 16, QImage::Format_RGB32));
    // A count set after the glyph stays, even though 64 / 16 would give 4.
    b.setNumGlyphs(2);
    QCOMPARE(b.numGlyphs(), 2);
}

// a1, a2 and a3 share panelA with group index 1, b1 is alone on panelB with the same index, and
// loose keeps index 0 on panelA. Pressing a grouped button lets up only the others with the same
// index under the same parent.
void TestSpeedButton::groupRule()
{
    Window w;
    QWidget panelA(&w.top), panelB(&w.top);
    panelA.setGeometry(0, 0, 300, 100);
    panelB.setGeometry(0, 100, 300, 100);
    TLbSpeedButton a1(&panelA), a2(&panelA), a3(&panelA), b1(&panelB), loose(&panelA);
    a1.move(0, 0);
    a2.move(100, 0);
    a3.move(200, 0);
    loose.move(0, 50);
    for (TLbSpeedButton *b : {&a1, &a2, &a3, &b1})
        b->setGroupIndex(1);
    QVERIFY(w.exposed());

    auto downs = [&] { return QList<bool>{a1.isDown(), a2.isDown(), a3.isDown(), b1.isDown(), loose.isDown()}; };
    QTest::mouseClick(&b1, Qt::LeftButton);
    QTest::mouseClick(&a1, Qt::LeftButton);
    QCOMPARE(downs(), (QList<bool>{true, false, false, true, false})); // grouped buttons stay down
    QTest::mouseClick(&a3, Qt::LeftButton);
    QCOMPARE(downs(), (QList<bool>{false, false, true, true, false})); // the other panel's is untouched
    QTest::mouseClick(&a3, Qt::LeftButton);
    QCOMPARE(downs(), (QList<bool>{false, false, true, true, false})); // pressing the down one keeps it down
    // A press alone draws the index-0 button down and its release lets it up again, with no effect
    // on the group.
    QTest::mousePress(&loose, Qt::LeftButton);
    QCOMPARE(downs(), (QList<bool>{false, false, true, true, true})); // an independent button is no member
    QTest::mouseRelease(&loose, Qt::LeftButton);
    QCOMPARE(downs(), (QList<bool>{false, false, true, true, false}));
}

// allowAllUp is set on a only. Clicking a while it is down lets it up and leaves the group with no
// button down.
void TestSpeedButton::groupAllowAllUp()
{
    Window w;
    TLbSpeedButton a(&w.top), b(&w.top);
    b.move(100, 0);
    a.setGroupIndex(3);
    b.setGroupIndex(3);
    a.setAllowAllUp(true);
    QVERIFY(w.exposed());

    QTest::mouseClick(&a, Qt::LeftButton);
    QVERIFY(a.isDown());
    QTest::mouseClick(&a, Qt::LeftButton);
    QVERIFY(!a.isDown()); // the whole group may be up
    QVERIFY(!b.isDown());
    QTest::mouseClick(&a, Qt::LeftButton);
    QVERIFY(a.isDown()); // and down again on the next press
}

// setDown keeps the group rule without any mouse. Putting b down lets a up and emits a's
// downChanged once; a second setDown(true) on b emits nothing.
void TestSpeedButton::groupRuleFromCode()
{
    QWidget parent;
    TLbSpeedButton a(&parent), b(&parent), other(&parent);
    a.setGroupIndex(2);
    b.setGroupIndex(2);
    other.setGroupIndex(5);
    other.setDown(true);
    a.setDown(true);
    QSignalSpy aChanged(&a, &TLbSpeedButton::downChanged);
    b.setDown(true);
    QVERIFY(!a.isDown());
    QCOMPARE(aChanged.count(), 1);
    QVERIFY(other.isDown()); // another group index
    b.setDown(true); // no change: nothing happens
    QCOMPARE(aChanged.count(), 1);
}

void TestSpeedButton::clickOrder()
{
    Window w;
    TLbSpeedButton b(&w.top);
    QVERIFY(w.exposed());

    QStringList events;
    connect(&b, &TLbSpeedButton::mouseDown, &b, [&](Qt::MouseButton, Qt::KeyboardModifiers, const QPoint &) {
        events << QStringLiteral("mouseDown(down=%1)").arg(b.isDown());
    });
    connect(&b, &TLbSpeedButton::clicked, &b, [&] { events << QStringLiteral("clicked(down=%1)").arg(b.isDown()); });
    connect(&b, &TLbSpeedButton::mouseUp, &b, [&](Qt::MouseButton, Qt::KeyboardModifiers, const QPoint &) {
        events << QStringLiteral("mouseUp(down=%1)").arg(b.isDown());
    });
    QTest::mouseClick(&b, Qt::LeftButton);
    // The handlers run before the button's own down/up handling, and an
    // independent key is still drawn pressed while its click runs.
    QCOMPARE(events, (QStringList{QStringLiteral("mouseDown(down=0)"), QStringLiteral("clicked(down=1)"),
                                  QStringLiteral("mouseUp(down=1)")}));
    // After the release, an index-0 button is up again.
    QVERIFY(!b.isDown());
}

// The right button draws the press but never clicks: two downChanged signals, down then up, and no
// clicked.
void TestSpeedButton::rightButtonDoesNotClick()
{
    Window w;
    TLbSpeedButton b(&w.top);
    QVERIFY(w.exposed());
    QSignalSpy clicked(&b, &TLbSpeedButton::clicked);
    QSignalSpy downChanged(&b, &TLbSpeedButton::downChanged);

    QTest::mouseClick(&b, Qt::RightButton);
    QCOMPARE(clicked.count(), 0);
    QCOMPARE(downChanged.count(), 2); // drawn pressed and up again
    QVERIFY(!b.isDown());
}

void TestSpeedButton::releaseOutsideDoesNotClick()
{
    Window w;
    TLbSpeedButton b(&w.top);
    QVERIFY(w.exposed());
    QSignalSpy clicked(&b, &TLbSpeedButton::clicked);

    QTest::mousePress(&b, Qt::LeftButton);
    // Released at x 150, outside the 100-wide button, so the press ends without a click.
    QTest::mouseRelease(&b, Qt::LeftButton, {}, QPoint(150, 10));
    QCOMPARE(clicked.count(), 0);
    QVERIFY(!b.isDown());
}

// The button sits at 20, 30, so window point 30, 40 is 10, 10 inside it. The second press of the
// pair gives doubleClicked instead of another click.
void TestSpeedButton::quickPressesGiveClickThenDoubleClick()
{
    Window w;
    TLbSpeedButton b(&w.top);
    b.move(20, 30);
    QVERIFY(w.exposed());
    QStringList events;
    connect(&b, &TLbSpeedButton::clicked, &b, [&] { events << QStringLiteral("click"); });
    connect(&b, &TLbSpeedButton::doubleClicked, &b, [&] { events << QStringLiteral("double"); });
    QSignalSpy downChanged(&b, &TLbSpeedButton::downChanged);

    // Two presses in quick succession, through the window so that Qt's own
    // double-click detection decides.
    QTest::mouseDClick(windowOf(&b), Qt::LeftButton, {}, QPoint(30, 40));
    QCOMPARE(events, (QStringList{QStringLiteral("click"), QStringLiteral("double")}));
    QCOMPARE(downChanged.count(), 4); // both presses show the key pressed, then up
    QVERIFY(!b.isDown());
}

// Hot tracking is checked on painted pixels: at 50, 18 the face is yellow while the mouse is over
// it and white again after it leaves. QTRY_VERIFY keeps running the event loop until enter and
// leave have been handled.
void TestSpeedButton::enterAndLeave()
{
    Window w;
    TLbSpeedButton b(&w.top);
    b.setColor(clWhite);
    b.setHotTrackColor(clYellow);
    QVERIFY(w.exposed());
    QSignalSpy entered(&b, &TLbSpeedButton::mouseEnter);
    QSignalSpy exited(&b, &TLbSpeedButton::mouseExit);

    QTest::mouseMove(&b, QPoint(50, 10));
    QTRY_VERIFY(b.isHot());
    QCOMPARE(entered.count(), 1);
    QCOMPARE(b.grab().toImage().pixelColor(50, 18), QColor(255, 255, 0));

    QTest::mouseMove(&w.top, QPoint(250, 150));
    QTRY_VERIFY(!b.isHot());
    QCOMPARE(exited.count(), 1);
    QCOMPARE(b.grab().toImage().pixelColor(50, 18), QColor(255, 255, 255));
}

// An active window is needed so the field really holds focus; the click must then leave focus in
// the field.
void TestSpeedButton::focusStaysInField()
{
    Window w;
    QLineEdit edit(&w.top);
    edit.move(0, 100);
    TLbSpeedButton b(&w.top);
    QSignalSpy clicked(&b, &TLbSpeedButton::clicked);
    QVERIFY(w.active());
    edit.setFocus();
    QTRY_VERIFY(edit.hasFocus());

    QTest::mouseClick(&b, Qt::LeftButton);
    QCOMPARE(clicked.count(), 1);
    QVERIFY(edit.hasFocus());
    QCOMPARE(QApplication::focusWidget(), &edit);
}

// Alt+Q sent to the field triggers the button whose caption marks Q with '&'. It clicks once,
// without taking focus and without a letter reaching the field.
void TestSpeedButton::accelerator()
{
    Window w;
    QLineEdit edit(&w.top);
    edit.move(0, 100);
    TLbSpeedButton b(&w.top);
    b.setCaption(QStringLiteral("&Query"));
    QVERIFY(w.active());
    edit.setFocus();

    QList<bool> downWhileClicked;
    connect(&b, &TLbSpeedButton::clicked, &b, [&] { downWhileClicked << b.isDown(); });
    QTest::keyClick(&edit, Qt::Key_Q, Qt::AltModifier);
    QCOMPARE(downWhileClicked, QList<bool>{true}); // shown pressed during the click
    QVERIFY(!b.isDown()); // and back to its former state
    QVERIFY(edit.hasFocus());
    QVERIFY(edit.text().isEmpty());

    // A disabled button ignores its accelerator, so no second click is recorded.
    b.setEnabled(false);
    QTest::keyClick(&edit, Qt::Key_Q, Qt::AltModifier);
    QCOMPARE(downWhileClicked.size(), 1);

    // "&&" is a literal ampersand, not a mark.
    b.setEnabled(true);
    b.setCaption(QStringLiteral("R&&Q"));
    QTest::keyClick(&edit, Qt::Key_Q, Qt::AltModifier);
    QCOMPARE(downWhileClicked.size(), 1);
}

// With a popup menu set, click() shows the menu at the button's bottom-left corner and emits
// clicked only after the menu closes. The zero timer fires while the menu is open, records the
// order and position, then closes the menu so click() can return.
void TestSpeedButton::popupMenuBeforeClick()
{
    Window w;
    TLbSpeedButton b(&w.top);
    b.move(10, 20);
    QMenu menu;
    menu.addAction(QStringLiteral("One"));
    b.setPopupMenu(&menu);
    QVERIFY(w.exposed());

    QStringList events;
    connect(&b, &TLbSpeedButton::clicked, &b, [&] { events << QStringLiteral("clicked"); });
    QPoint menuAt;
    QTimer::singleShot(0, &menu, [&] {
        events << QStringLiteral("menu shown");
        menuAt = menu.pos();
        menu.close();
    });
    b.click();
    QCOMPARE(events, (QStringList{QStringLiteral("menu shown"), QStringLiteral("clicked")}));
    QCOMPARE(menuAt, b.mapToGlobal(QPoint(0, b.height())));
}

// The accessible name drops the accelerator mark and turns '&&' into one '&'. The press action
// clicks the button, and the interface reports it as not focusable, matching its NoFocus policy.
void TestSpeedButton::accessibility()
{
    Window w;
    TLbSpeedButton b(&w.top);
    b.setCaption(QStringLiteral("<- 删除"));
    QVERIFY(w.exposed());
    QSignalSpy clicked(&b, &TLbSpeedButton::clicked);

    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(&b);
    QVERIFY(iface);
    QCOMPARE(iface->role(), QAccessible::Button);
    QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("<- 删除"));
    b.setCaption(QStringLiteral("&Query && more"));
    QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("Query & more"));

    QAccessibleActionInterface *actions = iface->actionInterface();
    QVERIFY(actions);
    QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
    actions->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(clicked.count(), 1);
    QVERIFY(!iface->state().focusable);
}

void TestSpeedButton::paintsAtOnceOnStateChange()
{
    Window w;
    TLbSpeedButton b(&w.top);
    QVERIFY(w.exposed());
    // Handles paints still pending from showing, so the counter sees only those caused below.
    QCoreApplication::processEvents();
    PaintCounter counter;
    b.installEventFilter(&counter);

    // No event loop in between: a key shows pressed even while a long click
    // handler keeps the loop from running.
    b.setDown(true);
    QCOMPARE(counter.count, 1);
    b.setCaption(QStringLiteral("A"));
    QCOMPARE(counter.count, 2);

    // A transparent button needs its parent painted first, which waits for
    // the loop.
    b.setTransparent(true);
    // Reset after setTransparent, so only the paint for setDown(false) is counted; it arrives once
    // QTRY_VERIFY runs the loop.
    counter.count = 0;
    b.setDown(false);
    QCOMPARE(counter.count, 0);
    QTRY_VERIFY(counter.count > 0);
}

QTEST_MAIN(TestSpeedButton)
#include "tst_speedbutton.moc"
