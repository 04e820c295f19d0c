// Sizes through screen resizes: a view keeps the size it was given, and a
// size the owner's limits cut while the screen was small comes back, within
// the view's grow mode, when the screen grows again.
#include <string>
#include <vector>

#include "fixture.h"

namespace vintor::test {
namespace {

enum Kind { plainView, window, dialog };

// Returns a new view that no group owns yet, so the caller must insert or destroy it. The trailing
// nullptr is reached only for a value outside Kind.
TView* make(Kind kind, const TRect& bounds) {
    switch (kind) {
    case plainView:
        return new TView(bounds);
    case window:
        return new TWindow(bounds, "W", wnNoNumber);
    case dialog: {
        // With controls that keep their places and a scroll bar that follows
        // the right edge, so that the dialog's own subviews are resized too.
        auto* d = new TDialog(bounds, "Dialog");
        // Positions come from the dialog's size. For the bounds 12..67 by 5..18 (55x13), the
        // button spans columns 39..53 and the scroll bar sits at column 35, rows 2..11.
        const TPoint s = d->size;
        d->insert(new TButton(TRect(s.x - 16, 2, s.x - 2, 4), "~O~K", cmOK, bfDefault));
        d->insert(new TScrollBar(TRect(s.x - 20, 2, s.x - 19, s.y - 2)));
        d->insert(new TStaticText(TRect(2, 2, 20, 3), "Some text"));
        return d;
    }
    }
    return nullptr;
}

// Every cell of the screen, character and attribute, for comparing screens.
std::string cells(const THeadless& s) {
    // Two bytes per cell in row-major order, character then attribute, so an 80x25 screen gives
    // 4000 bytes and any change to either one makes two snapshots differ.
    std::string all;
    for (int y = 0; y < s.height(); ++y)
        for (int x = 0; x < s.width(); ++x) {
            all += char(s.ch(x, y));
            all += char(s.attr(x, y));
        }
    return all;
}

TEST_F(DeskTest, ViewsTakeTheirGivenSizeBackWhenTheScreenGrowsAgain) {
    // One resize scenario. The view is built and inserted at 80x25, then the screen takes each
    // size in screens in turn.
    struct Case {
        const char* what;
        Kind kind;
        TRect bounds;                // in the desktop of the 80x25 screen
        uchar growMode;
        std::vector<TPoint> screens;  // the screen sizes in turn
        TPoint cut;                   // the size after the first resize
        void (*user)(THeadless&, TView*);   // what the user does then
        TRect expected;               // the bounds after the last resize
    };
    // Desktop heights here are the screen's less two rows: 80x25 gives 80x23 and 132x43 gives
    // 132x41. On a 160x48 screen the desktop of 160x46 is exactly twice 80x23, so the scaled 49x20
    // window becomes 98x40. When the user moves it to 0,0 and the screen halves again, it becomes
    // 0,0,49,20. When the user sizes the window to 30x8, that size replaces the given one: 12,5
    // plus 30x8 gives 12,5,42,13.
    const Case cases[] = {
        {.what = "a dialog that stays put, cut by a small screen",
         .kind = dialog,
         .bounds = TRect(12, 5, 67, 18),
         .growMode = 0,
         .screens = {{20, 6}, {6, 4}, {80, 25}},
         .cut = {20, 4},
         .user = nullptr,
         .expected = TRect(12, 5, 67, 18)},
        {.what = "a view at the right edge, nine columns wide",
         .kind = plainView,
         .bounds = TRect(71, 0, 80, 1),
         .growMode = gfGrowLoX | gfGrowHiX,
         .screens = {{5, 5}, {80, 25}},
         .cut = {5, 1},
         .user = nullptr,
         .expected = TRect(71, 0, 80, 1)},
        {.what = "the same view on a wider screen",
         .kind = plainView,
         .bounds = TRect(71, 0, 80, 1),
         .growMode = gfGrowLoX | gfGrowHiX,
         .screens = {{5, 5}, {132, 43}},
         .cut = {5, 1},
         .user = nullptr,
         .expected = TRect(123, 0, 132, 1)},
        {.what = "a view that grows with the desktop",
         .kind = plainView,
         .bounds = TRect(0, 0, 80, 23),
         .growMode = gfGrowHiX | gfGrowHiY,
         .screens = {{20, 6}, {6, 4}, {132, 43}},
         .cut = {20, 4},
         .user = nullptr,
         .expected = TRect(0, 0, 132, 41)},
        {.what = "a window scaled with the desktop and held at its least size",
         .kind = window,
         .bounds = TRect(0, 0, 80, 23),
         .growMode = gfGrowAll | gfGrowRel,
         .screens = {{6, 4}, {80, 25}},
         .cut = {16, 6},
         .user = nullptr,
         .expected = TRect(0, 0, 80, 23)},
        {.what = "a window scaled with the desktop comes back to its place, not only its size",
         .kind = window,
         .bounds = TRect(23, 1, 72, 21),
         .growMode = gfGrowAll | gfGrowRel,
         .screens = {{20, 6}, {6, 4}, {80, 25}},
         .cut = {16, 6},
         .user = nullptr,
         .expected = TRect(23, 1, 72, 21)},
        {.what = "a scaled window moved by the user scales from where the user put it",
         .kind = window,
         .bounds = TRect(23, 1, 72, 21),
         .growMode = gfGrowAll | gfGrowRel,
         .screens = {{160, 48}, {80, 25}},
         .cut = {98, 40},
         .user = [](THeadless&, TView* v) { v->moveTo(0, 0); },
         .expected = TRect(0, 0, 49, 20)},
        {.what = "a dialog moved by the user while cut",
         .kind = dialog,
         .bounds = TRect(12, 5, 67, 18),
         .growMode = 0,
         .screens = {{40, 10}, {80, 25}},
         .cut = {40, 8},
         .user = [](THeadless&, TView* v) { v->moveTo(2, 1); },
         .expected = TRect(2, 1, 57, 14)},
        {.what = "a window sized by the user while the screen is small",
         .kind = window,
         .bounds = TRect(12, 5, 67, 18),
         .growMode = 0,
         .screens = {{40, 12}, {80, 25}},
         .cut = {40, 10},
         .user = [](THeadless&, TView* v) { v->growTo(30, 8); },
         .expected = TRect(12, 5, 42, 13)},
        {.what = "a window the user starts to size and then puts back with Esc",
         .kind = window,
         .bounds = TRect(12, 5, 67, 18),
         .growMode = 0,
         .screens = {{40, 12}, {80, 25}},
         .cut = {40, 10},
         .user =
             [](THeadless& s, TView*) {
                 // Starts a keyboard resize of the selected window and shrinks it twice. Esc then
                 // drops the change, so the window must come back to its given bounds.
                 s.command(cmResize);
                 s.key(kbLeft, kbShift);
                 s.key(kbLeft, kbShift);
                 s.key(kbEsc);
             },
         .expected = TRect(12, 5, 67, 18)},
        {.what = "a view sized by the user, growing with the desktop",
         .kind = plainView,
         .bounds = TRect(0, 0, 80, 23),
         .growMode = gfGrowHiX | gfGrowHiY,
         .screens = {{20, 6}, {80, 25}},
         .cut = {20, 4},
         .user = [](THeadless&, TView* v) { v->growTo(10, 2); },
         .expected = TRect(0, 0, 70, 21)},
    };
    // Each case starts from an 80x25 screen, whatever size the previous case left.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        screen.resize(80, 25);
        screen.pump();
        TView* v = make(c.kind, c.bounds);
        v->growMode = c.growMode;
        desk()->insert(v);
        screen.pump();
        // Snapshot of the screen before any resize, to check later that everything is redrawn as
        // it was.
        const auto before = cells(screen);
        bool first = true;
        for (TPoint s : c.screens) {
            screen.resize(s.x, s.y);
            screen.pump();
            // The cut size and the user's action belong only to the first resize. Later sizes
            // check only the final bounds.
            if (first) {
                EXPECT_EQ(v->size, c.cut);
                if (c.user)
                    c.user(screen, v);
                screen.pump();
            }
            first = false;
        }
        EXPECT_EQ(v->getBounds(), c.expected);
        // A screen comparison makes sense only when the view ends at its given bounds on an
        // 80-column screen. Otherwise the layout legitimately differs.
        if (c.expected == c.bounds && screen.width() == 80) {
            EXPECT_TRUE(cells(screen) == before) << dump(screen);
        }
        TObject::destroy(v);
    }
}

}  // namespace
}  // namespace vintor::test
