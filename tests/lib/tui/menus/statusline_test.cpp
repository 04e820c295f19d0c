// The status line: its look, key conversion in place, hidden bindings, the
// empty clickable slot, mouse tracking and the choice of definition.
#include <testsupport/test_app.h>

namespace vintor::test {
namespace {

using StatusLineTest = AppTest;

const int row = 24;
const int slot = 39;   // the empty item's two columns follow the visible ones

TEST_F(StatusLineTest, DrawsVisibleItemsThenTheEmptySlot) {
    EXPECT_EQ(screen.text(0, row, 43), " F1 Help  F3 New  F10 Menu  F2 Compile     ");
    EXPECT_EQ(screen.attr(1, row), 0x74);   // "F1" shortcut
    EXPECT_EQ(screen.attr(2, row), 0x74);
    EXPECT_EQ(screen.attr(4, row), 0x70);
    // cmResize is disabled: its slot is drawn in the disabled colour.
    EXPECT_EQ(screen.attr(slot, row), 0x78);
    EXPECT_EQ(screen.attr(slot + 1, row), 0x78);
    EXPECT_EQ(screen.attr(slot + 2, row), 0x70);

    setEnabled(cmResize, true);
    EXPECT_EQ(screen.attr(slot, row), 0x70);
    EXPECT_EQ(screen.attr(slot + 1, row), 0x70);
}

TEST_F(StatusLineTest, KeysBecomeCommandsOnlyWhenEnabled) {
    screen.key(kbF1);
    screen.key(kbAltX);      // a binding without a slot
    screen.key(kbShiftDel);
    screen.pump();
    EXPECT_EQ(app->commands, (std::vector<ushort>{cmShowHelp, cmQuitConfirm, cmCut}));
    EXPECT_EQ(app->infos, (std::vector<void*>{nullptr, nullptr, nullptr}));

    app->commands.clear();
    setEnabled(cmCut, false);
    screen.key(kbShiftDel);
    screen.pump();
    EXPECT_TRUE(app->commands.empty());
    EXPECT_EQ(app->keys, std::vector<ushort>{kbShiftDel});
    // A disabled item is drawn grey only when it has a slot; hidden ones draw nothing.
    EXPECT_EQ(screen.text(0, row, 43), " F1 Help  F3 New  F10 Menu  F2 Compile     ");
}

TEST_F(StatusLineTest, ClicksSendTheCommandOfTheItemReleasedOn) {
    struct Case {
        int pressX, releaseX;
        bool resizeOn;
        std::vector<ushort> expected;
    };
    const Case cases[] = {
        {.pressX = 2, .releaseX = 2, .resizeOn = false, .expected = {cmShowHelp}},
        // The trailing blank belongs to the item.
        {.pressX = 8, .releaseX = 8, .resizeOn = false, .expected = {cmShowHelp}},
        {.pressX = 9, .releaseX = 9, .resizeOn = false, .expected = {cmNewProject}},
        {.pressX = 2, .releaseX = 12, .resizeOn = false, .expected = {cmNewProject}},  // dragged onto the next item
        {.pressX = slot, .releaseX = slot, .resizeOn = false, .expected = {}},         // the slot's command is disabled
        {.pressX = slot, .releaseX = slot + 1, .resizeOn = true, .expected = {cmResize}},
        {.pressX = slot + 2, .releaseX = slot + 2, .resizeOn = true, .expected = {}},  // past the last slot
        {.pressX = 2, .releaseX = 70, .resizeOn = false, .expected = {}},              // dragged off the items
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pressX << " -> " << c.releaseX);
        setEnabled(cmResize, c.resizeOn);
        app->commands.clear();
        screen.mouseDown(c.pressX, row);
        screen.mouseMove(c.releaseX, row);
        screen.mouseUp(c.releaseX, row);
        screen.pump();
        EXPECT_EQ(app->commands, c.expected);
    }
}

TEST_F(StatusLineTest, ThePressedItemIsHighlightedWhileHeld) {
    screen.mouseDown(12, row);
    screen.then([&] {
        EXPECT_EQ(screen.attr(12, row), 0x20);
        EXPECT_EQ(screen.attr(10, row), 0x24);
        EXPECT_EQ(screen.attr(2, row), 0x74);
        screen.mouseUp(12, row);
    });
    screen.pump();
    EXPECT_EQ(app->commands, std::vector<ushort>{cmNewProject});
    EXPECT_EQ(screen.attr(12, row), 0x70);
}

// A window whose help context picks the status definition.
class ContextWindow : public TWindow {
public:
    explicit ContextWindow(ushort ctx) : TWindow(TRect(5, 2, 30, 10), "W", wnNoNumber) { helpCtx = ctx; }
};

TEST_F(StatusLineTest, UpdatePicksTheDefinitionOfTheTopViewsHelpContext) {
    TStatusLine* line = new TStatusLine(TRect(0, 20, 80, 21),
        *new TStatusDef(0, 9) + *new TStatusItem("~Low~", kbF9, 400) +
        *new TStatusDef(10, 20) + *new TStatusItem("~High~", kbF9, 401));
    app->insert(line);
    screen.pump();
    EXPECT_EQ(screen.text(0, 20, 7), " Low   ");

    TProgram::deskTop->insert(new ContextWindow(15));
    line->update();
    screen.pump();
    EXPECT_EQ(screen.text(0, 20, 7), " High  ");
    // Pre-processing, the second line turns F9 into its command too.
    screen.key(kbF9);
    screen.pump();
    EXPECT_EQ(app->commands, std::vector<ushort>{401});

    TProgram::deskTop->insert(new ContextWindow(40));
    line->update();
    screen.pump();
    EXPECT_EQ(screen.text(0, 20, 7), "       ");   // no definition covers 40
    app->commands.clear();
    screen.key(kbF9);
    screen.pump();
    EXPECT_TRUE(app->commands.empty());
    EXPECT_EQ(app->keys, std::vector<ushort>{kbF9});
}

}  // namespace
}  // namespace vintor::test
