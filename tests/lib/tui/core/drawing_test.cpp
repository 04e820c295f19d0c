// Colours through the palettes, clipping, shadows, frames, damage, cursor and resize.
#include <algorithm>

#include "fixture.h"

namespace vintor::test {
namespace {

// A view whose colour index is looked up through its owners' palettes.
struct Probe : TView {
    using TView::TView;
    void draw() override {}
};

TEST_F(DeskTest, ColoursGoThroughTheOwnersPalettesToTheApplication) {
    auto* dialog = new TDialog(TRect(0, 0, 30, 10), "D");
    auto* gray = new TWindow(TRect(30, 0, 60, 10), "G", wnNoNumber);
    gray->palette = wpGrayWindow;
    auto* blue = new TWindow(TRect(0, 10, 30, 20), "B", wnNoNumber);
    auto* inDialog = new Probe(TRect(1, 1, 2, 2));
    auto* inGray = new Probe(TRect(1, 1, 2, 2));
    auto* inBlue = new Probe(TRect(1, 1, 2, 2));
    dialog->insert(inDialog);
    gray->insert(inGray);
    blue->insert(inBlue);
    for (TWindow* w : {static_cast<TWindow*>(dialog), gray, blue})
        desk()->insert(w);

    struct Case {
        TView* view;
        ushort index;
        TColorAttr expected;
    } cases[] = {
        {inDialog, 1, 0x70},    {inDialog, 0x10, 0x30}, {inDialog, 37 - 31, 0x70}, {inGray, 6, 0x70},
        {inGray, 1, 0x70},      {inBlue, 1, 0x17},      {inBlue, 2, 0x1F},         {inBlue, 8, 0x1F},
        {inDialog, 33, 0xCF},   {inDialog, 0, 0xCF},    {desk(), 1, 0x71},         {app, 135, 0x1E},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.view->getColor(c.index).lo, c.expected) << "index " << c.index;
    // The high byte maps into the high attribute.
    TAttrPair pair = inDialog->getColor(0x0310);
    EXPECT_EQ(pair.lo, 0x30);
    EXPECT_EQ(pair.hi, 0x7A);
}

TEST_F(DeskTest, FramesShowTheirStateInTheirPaletteColours) {
    auto* dialog = new TDialog(TRect(0, 0, 30, 8), "Dialog");
    auto* window = new TWindow(TRect(40, 0, 70, 8), "Window", 3);
    desk()->insert(window);
    desk()->insert(dialog);
    screen.pump();
    // Active dialog: double border 0x7F, close icon 0x7A, title centred between blanks.
    EXPECT_EQ(screen.text(0, 1, 6), "\xC9\xCD[\xFE]\xCD");
    EXPECT_EQ(screen.attr(0, 1), 0x7F);
    EXPECT_EQ(screen.attr(3, 1), 0x7A);
    EXPECT_EQ(screen.text(11, 1, 8), " Dialog ");
    // Passive blue window: single border 0x17, no icons, its number kept.
    EXPECT_EQ(screen.ch(40, 1), 0xDA);
    EXPECT_EQ(screen.attr(40, 1), 0x17);
    EXPECT_EQ(screen.ch(42, 1), 0xC4);
    EXPECT_EQ(screen.ch(63, 1), '3');
    EXPECT_EQ(screen.ch(40, 2), 0xB3);

    window->select();
    screen.pump();
    EXPECT_EQ(screen.text(40, 1, 6), "\xC9\xCD[\xFE]\xCD");
    EXPECT_EQ(screen.attr(40, 1), 0x1F);
    EXPECT_EQ(screen.attr(43, 1), 0x1A);
    EXPECT_EQ(screen.text(65, 1, 5), "[\x18]\xCD\xBB");   // zoom icon
    EXPECT_EQ(screen.text(67, 8, 3), "\xCD\xC4\xD9");     // resize corner
    EXPECT_EQ(screen.ch(0, 1), 0xDA);                     // the dialog is passive now
}

TEST_F(DeskTest, FramedSubviewsJoinTheWindowBorder) {
    auto* window = new TWindow(TRect(0, 0, 20, 10), nullptr, wnNoNumber);
    window->flags = 0;
    auto* framed = new TView(TRect(1, 4, 19, 6));
    framed->options |= ofFramed;
    window->insert(framed);
    desk()->insert(window);
    screen.pump();
    std::string above = "\xC7" + std::string(18, '\xC4') + "\xB6";   // ╟──╢ on the rows next to the view
    EXPECT_EQ(screen.text(0, 1 + 3, 20), above);
    EXPECT_EQ(screen.text(0, 1 + 6, 20), above);
    EXPECT_EQ(screen.ch(0, 1 + 4), 0xBA);
    window->setState(sfSelected, False);
    screen.pump();
    EXPECT_EQ(screen.text(0, 1 + 3, 2), "\xC3\xC4");   // ├─ when passive
}

TEST_F(DeskTest, WritesAreClippedToTheViewItsOwnersAndTheScreen) {
    struct Writer : TView {
        using TView::TView;
        void draw() override {
            TView::draw();   // blanks in colour 1
            TDrawBuffer b;
            b.moveChar(0, 'W', 0x4E, 100);
            writeLine(-3, 0, 100, 1, b);   // starts left of the view
            writeLine(0, -1, 4, 1, b);     // above it
            writeLine(0, 1, 0, 1, b);      // width 0
            writeLine(0, 1, -5, 1, b);     // negative width
            writeChar(1, 2, 'c', 1, 2);
            writeStr(0, 3, "str", 1);
            writeLine(0, 9, 4, 1, b);      // below it
        }
    };
    auto* window = new TWindow(TRect(70, 3, 90, 10), "Off", wnNoNumber);   // partly off screen
    auto* w = new Writer(TRect(1, 1, 19, 6));
    window->insert(w);
    desk()->insert(window);
    screen.pump();
    int top = 1 + 3 + 1;
    EXPECT_EQ(screen.text(71, top, 9), std::string(9, 'W'));
    EXPECT_EQ(screen.ch(70, top), 0xBA);                  // the border stays
    EXPECT_EQ(screen.text(71, top + 1, 9), std::string(9, ' '));
    EXPECT_EQ(screen.text(71, top + 2, 4), " cc ");
    EXPECT_EQ(screen.text(71, top + 3, 4), "str ");
    EXPECT_EQ(screen.text(71, top - 1, 4), "\xCD[\xFE]");   // nothing above the view
    EXPECT_EQ(screen.attr(71, top), 0x4E);
    EXPECT_EQ(screen.attr(72, top + 2), 0x17);   // index 1 of a blue window
}

TEST_F(DeskTest, AWindowBehindDrawsOnlyWhereItShowsAndShadowsDarkenIt) {
    auto* back = new TWindow(TRect(0, 0, 30, 10), "Back", wnNoNumber);
    auto* front = new TWindow(TRect(10, 3, 20, 6), "Front", wnNoNumber);
    desk()->insert(back);
    desk()->insert(front);
    screen.pump();
    std::string frontTop = screen.text(10, 4, 10);
    back->drawView();
    screen.pump();
    EXPECT_EQ(screen.text(10, 4, 10), frontTop);
    // The shadow: two columns right of the front window, one row below it;
    // the characters stay, the attribute is the shadow's.
    EXPECT_EQ(screen.attr(20, 5), 0x08);
    EXPECT_EQ(screen.attr(21, 7), 0x08);
    EXPECT_EQ(screen.attr(12, 7), 0x08);
    EXPECT_EQ(screen.attr(11, 7), 0x17);   // left of the shadow
    EXPECT_EQ(screen.attr(20, 4), 0x17);   // the shadow starts a row down
    EXPECT_EQ(screen.ch(29, 1), 0xBF);
    EXPECT_EQ(screen.attr(30, 2), 0x08);   // the back window's own shadow on the desktop
    EXPECT_EQ(screen.ch(30, 2), 0xB0);
}

TEST(DrawBuffer, LengthIsTheScreensLargerSideAndAtLeast80) {
    struct Case {
        int w, h, length;
    } cases[] = {{80, 25, 80}, {132, 43, 132}, {60, 100, 100}, {40, 20, 80}};
    for (const Case& c : cases) {
        THeadless screen(c.w, c.h);
        App* app = new App;
        TDrawBuffer b;
        EXPECT_EQ(b.length(), c.length);
        EXPECT_EQ(TDrawBuffer::bufferLength(), c.length);
        TObject::destroy(app);
    }
    TDrawBuffer b;   // the screen of the last case: 80 cells
    b.moveChar(78, 'x', 0x07, 10);
    EXPECT_EQ(b[79].ch, 'x');
    b.moveChar(80, 'y', 0x07, 1);   // starts beyond the end: ignored
    EXPECT_EQ(b.moveStr(77, "abcdef", 0x1E), 3);
    EXPECT_EQ(b[79].ch, 'c');
    EXPECT_EQ(b.moveStr(80, "z", 0x1E), 0);
    EXPECT_EQ(b.moveCStr(0, "a~b~c", TAttrPair(0x70, 0x74)), 3);
    EXPECT_EQ(b[0].attr, 0x70);
    EXPECT_EQ(b[1].attr, 0x74);
    EXPECT_EQ(b[2].attr, 0x70);
    b.moveChar(0, 0, 0x30, 2);   // character 0 keeps the characters
    EXPECT_EQ(b[1].ch, 'b');
    EXPECT_EQ(b[1].attr, 0x30);
    b.moveStr(0, "Q", 0);   // attribute 0 keeps the attributes
    EXPECT_EQ(b[0].attr, 0x30);
}

TEST_F(DeskTest, AFlushWritesOnlyTheCellsThatChanged) {
    struct Clock : TView {
        using TView::TView;
        char text[9] = "12:00:00";
        void draw() override {
            TDrawBuffer b;
            b.moveChar(0, ' ', getColor(2).lo, ushort(size.x));
            b.moveStr(0, text, getColor(2).lo);
            writeLine(0, 0, size.x, 1, b);
        }
    };
    auto* clock = new Clock(TRect(71, 0, 80, 1));
    clock->growMode = gfGrowLoX | gfGrowHiX;
    app->insert(clock);
    screen.pump();
    EXPECT_EQ(screen.text(71, 0, 8), "12:00:00");
    EXPECT_EQ(screen.attr(71, 0), 0x70);
    int flushes = screen.flushCount();

    screen.pump();   // nothing changed: nothing flushed
    EXPECT_EQ(screen.flushCount(), flushes);

    clock->text[7] = '1';
    clock->drawView();
    screen.pump();
    ASSERT_EQ(screen.lastDamage().size(), 1u);
    EXPECT_EQ(screen.lastDamage()[0], (TPoint{78, 0}));

    // A larger screen: the clock keeps to the right edge, the desktop grows.
    screen.resize(100, 30);
    screen.pump();
    EXPECT_EQ(screen.width(), 100);
    EXPECT_EQ(clock->origin.x, 91);
    EXPECT_EQ(screen.text(91, 0, 8), "12:00:01");
    EXPECT_EQ(desk()->size, (TPoint{100, 28}));
    EXPECT_EQ(screen.ch(99, 28), 0xB0);
    app->remove(clock);
    delete clock;
}

TEST_F(DeskTest, TheCursorFollowsTheFocusedViewUnlessItIsCovered) {
    auto* window = new TWindow(TRect(0, 0, 30, 10), "C", wnNoNumber);
    auto* edit = new Probe(TRect(1, 1, 29, 9));
    edit->options |= ofSelectable;
    window->insert(edit);
    desk()->insert(window);
    edit->setCursor(5, 2);
    edit->showCursor();
    edit->blockCursor();
    screen.pump();
    EXPECT_TRUE(screen.cursorVisible());
    EXPECT_TRUE(screen.cursorBlock());
    EXPECT_EQ(screen.cursor(), (TPoint{6, 4}));

    auto* cover = new TWindow(TRect(4, 2, 20, 8), "Cover", wnNoNumber);
    cover->options &= ~ofSelectable;   // in front, but the edit keeps the focus
    desk()->insert(cover);
    screen.pump();
    EXPECT_EQ(window->current, edit);
    EXPECT_FALSE(screen.cursorVisible());
}

TEST_F(DeskTest, AWindowClampedByASmallerScreenStillClipsItsSubviews) {
    screen.resize(132, 43);
    screen.pump();
    // A dialog wider than the later screen, with a framed panel and a button
    // that keep their places when the dialog is cut to the desktop's width,
    // and scroll bars that move with its right edge.
    auto* dialog = new TDialog(TRect(0, 0, 108, 18), "Wide");
    dialog->options |= ofCentered;
    auto* panel = new TView(TRect(1, 1, 107, 17));
    panel->options |= ofFramed;
    dialog->insert(panel);
    dialog->insert(new TButton(TRect(90, 3, 104, 5), "~O~K", cmOK, bfNormal));
    for (int x : {18, 35, 52, 69, 86, 103})
        dialog->insert(new TScrollBar(TRect(x, 7, x + 1, 16)));
    desk()->insert(dialog);
    const auto nothingBeside = [&](int toX) {
        TRect r = dialog->getBounds();
        for (int y = 1 + r.a.y; y < std::min(1 + r.b.y, 1 + desk()->size.y); ++y)
            for (int x = r.b.x; x < toX; ++x)   // the shadow too: it shows what lies below
                ASSERT_EQ(screen.ch(x, y), 0xB0) << "drawn outside the dialog at " << x << "," << y << "\n"
                                                 << dump(screen);
    };
    screen.resize(80, 25);
    screen.pump();
    // Cut to the desktop's width, and moved left so that its cut right edge
    // lies on the screen: the button and scroll bars beyond it stay unseen.
    dialog->moveTo(-20, dialog->origin.y);
    screen.pump();
    ASSERT_EQ(dialog->size, (TPoint{80, 18}));
    nothingBeside(80);
    // When the screen grows again the dialog takes its own width back.
    screen.resize(132, 43);
    screen.pump();
    ASSERT_EQ(dialog->size, (TPoint{108, 18}));
    nothingBeside(132);
}

TEST_F(DeskTest, AViewWiderThanTheScreenDrawsUpToTheScreensRightEdge) {
    // Centred on 80 columns, a 108-column dialog starts at x = -14; its frame
    // and a plain subview must still cover the screen up to column 79.
    auto* dialog = new TDialog(TRect(0, 0, 108, 18), "Wide");
    dialog->options |= ofCentered;
    dialog->insert(new TView(TRect(1, 1, 107, 17)));
    desk()->insert(dialog);
    auto* window = new TWindow(TRect(60, 3, 80, 12), "Over", wnNoNumber);
    desk()->insert(window);
    screen.pump();
    TObject::destroy(window);
    screen.pump();
    const TRect r = dialog->getBounds();
    ASSERT_EQ(r.a.x, -14);
    const int top = 1 + r.a.y;   // the desktop starts on screen row 1
    EXPECT_EQ(screen.ch(79, top), 0xCD) << dump(screen);   // the border runs on to the edge
    for (int y = top + 2; y < top + 17; ++y)
        for (int x = 60; x < 80; ++x)
            ASSERT_EQ(screen.ch(x, y), ' ') << "stale cell at " << x << "," << y << "\n" << dump(screen);
}

}  // namespace
}  // namespace vintor::test
