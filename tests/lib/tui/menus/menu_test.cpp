// Menus: the bar's look, opening by F10, Alt letters and clicks, keyboard
// navigation in the boxes, and the hot-key routing in menu order.
#include <stdexcept>

#include <testsupport/test_app.h>

namespace vintor::test {
namespace {

using MenuTest = AppTest;

TEST_F(MenuTest, BarShowsTitlesWithShortcutLetters) {
    EXPECT_EQ(screen.text(0, 0, 25), "  =  File  Window  Help  ");
    EXPECT_EQ(screen.attr(0, 0), 0x70);
    EXPECT_EQ(screen.attr(5, 0), 0x74);   // 'F'
    EXPECT_EQ(screen.attr(6, 0), 0x70);
    EXPECT_EQ(screen.attr(79, 0), 0x70);
}

TEST_F(MenuTest, F10OpensTheBarAndTheKeysWalkIt) {
    screen.key(kbF10);
    screen.then([&] {
        // The first title is highlighted, nothing is dropped down yet.
        EXPECT_EQ(screen.attr(1, 0), 0x20);
        EXPECT_EQ(screen.attr(2, 0), 0x20);
        EXPECT_EQ(screen.attr(4, 0), 0x70);
        EXPECT_EQ(screen.ch(4, 1), 0xB0);
        screen.key(kbRight);
        screen.key(kbEnter);
    });
    screen.then([&] {
        EXPECT_EQ(screen.attr(5, 0), 0x24);   // selected shortcut
        EXPECT_EQ(screen.attr(6, 0), 0x20);
        // The box under "File": frame, entries, hints right-aligned, the separator.
        EXPECT_EQ(screen.text(3, 1, 21), " \xDA\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xBF ");
        EXPECT_EQ(screen.text(3, 2, 21), " \xB3 New project  F3 \xB3 ");
        EXPECT_EQ(screen.text(3, 3, 21), " \xB3 Reserved     F2 \xB3 ");
        EXPECT_EQ(screen.text(3, 4, 21), " \xC3\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xB4 ");
        EXPECT_EQ(screen.text(3, 6, 21), " \xB3 Exit      Alt-X \xB3 ");
        EXPECT_EQ(screen.text(3, 7, 21), " \xC0\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xD9 ");
        EXPECT_EQ(screen.attr(5, 2), 0x20);   // the highlighted entry
        EXPECT_EQ(screen.attr(6, 2), 0x24);   // its letter
        EXPECT_EQ(screen.attr(21, 2), 0x20);
        EXPECT_EQ(screen.attr(4, 2), 0x70);   // the frame
        EXPECT_EQ(screen.attr(6, 3), 0x74);   // a normal entry's letter
        EXPECT_EQ(screen.attr(24, 2), 0x08);  // the shadow
        screen.key(kbDown);
        screen.key(kbDown);   // over the separator
    });
    screen.then([&] {
        EXPECT_EQ(screen.attr(7, 5), 0x20);   // "Other"
        screen.key(kbEnter);
    });
    screen.pump();
    EXPECT_EQ(app->commands, std::vector<ushort>{cmReserved102});
    EXPECT_EQ(screen.ch(4, 1), 0xB0);   // the box is gone
    EXPECT_EQ(screen.attr(5, 0), 0x74);   // the bar is passive again
}

TEST_F(MenuTest, AltLetterOpensTheSubmenuAndALetterChooses) {
    screen.key(kbAltF);
    screen.then([&] {
        EXPECT_EQ(screen.text(6, 2, 11), "New project");
        screen.key('x');
    });
    screen.pump();
    EXPECT_EQ(app->commands, std::vector<ushort>{cmQuitConfirm});
}

TEST_F(MenuTest, DisabledEntriesAreGreyAndCannotBeChosen) {
    screen.key(kbAltW);
    screen.then([&] {
        // Every window command is disabled: grey, the highlighted one in the
        // selected-disabled colour.
        EXPECT_EQ(screen.text(12, 2, 9), "Size/Move");
        EXPECT_EQ(screen.attr(12, 2), 0x28);
        EXPECT_EQ(screen.attr(12, 3), 0x78);
        screen.key(kbEnter);   // chooses nothing
        screen.key('n');       // a disabled entry's letter chooses nothing
    });
    screen.then([&] {
        EXPECT_EQ(screen.text(12, 2, 9), "Size/Move");   // still open
        screen.key(kbEsc);
    });
    screen.pump();
    EXPECT_TRUE(app->commands.empty());
    EXPECT_EQ(screen.ch(12, 2), 0xB0);
}

TEST_F(MenuTest, EscInABoxClosesTheWholeMenu) {
    screen.key(kbAltH);
    screen.then([&] { screen.key(kbEsc); });
    screen.then([&] {
        EXPECT_EQ(screen.ch(20, 2), 0xB0);
        EXPECT_EQ(screen.attr(19, 0), 0x74);   // the bar no longer highlighted
        screen.key(kbF3);   // and keys go their usual way again
    });
    screen.pump();
    EXPECT_EQ(app->commands, std::vector<ushort>{cmNewProject});
}

TEST_F(MenuTest, ArrowsMoveBetweenOpenSubmenus) {
    screen.key(kbAltF);
    screen.key(kbRight);
    screen.then([&] {
        EXPECT_EQ(screen.text(12, 2, 9), "Size/Move");
        screen.key(kbRight);
    });
    screen.then([&] {
        EXPECT_EQ(screen.text(20, 2, 5), "Spare");
        screen.key(kbUp);   // wraps to the last entry
        screen.key(kbEnter);
    });
    screen.pump();
    EXPECT_EQ(app->commands, std::vector<ushort>{cmAbout});
}

TEST_F(MenuTest, MouseOpensAndChooses) {
    // Click on a title: the box stays open; click on an entry chooses it.
    screen.click(6, 0);
    screen.then([&] {
        EXPECT_EQ(screen.text(6, 2, 11), "New project");
        screen.click(8, 5);
    });
    screen.pump();
    EXPECT_EQ(app->commands, std::vector<ushort>{cmReserved102});

    // Press on a title, drag into the box and release on an entry.
    app->commands.clear();
    screen.mouseDown(6, 0);
    screen.mouseMove(8, 3);
    screen.mouseMove(8, 6);
    screen.mouseUp(8, 6);
    screen.pump();
    EXPECT_EQ(app->commands, std::vector<ushort>{cmQuitConfirm});

    // A click outside closes the menu without a command.
    app->commands.clear();
    screen.click(6, 0);
    screen.then([&] { screen.click(60, 15); });
    screen.pump();
    EXPECT_TRUE(app->commands.empty());
    EXPECT_EQ(screen.ch(6, 2), 0xB0);
}

TEST_F(MenuTest, KeysTakeTheFirstEnabledEntryInMenuOrder) {
    struct Case {
        ushort key;
        ushort enabled;   // a framework command enabled for the case, or 0
        ushort expected;  // 0: the key reaches the application unhandled
    };
    const Case cases[] = {
        {.key = kbCtrlF5, .enabled = 0, .expected = cmReserved205},   // cmResize disabled: the later entry
        {.key = kbCtrlF5, .enabled = cmResize, .expected = cmResize}, // the status line's empty slot takes it
        {.key = kbF6, .enabled = 0, .expected = cmReserved206},
        {.key = kbF6, .enabled = cmNext, .expected = cmNext},
        {.key = kbF2, .enabled = 0, .expected = cmCompile},           // the status line before the menu
        {.key = kbAltF1, .enabled = 0, .expected = cmAbout},
        {.key = kbShiftF6, .enabled = 0, .expected = 0},
        {.key = kbShiftF6, .enabled = cmPrev, .expected = cmPrev},
        {.key = kbAltF3, .enabled = cmClose, .expected = cmClose},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "key " << std::hex << c.key);
        if (c.enabled)
            setEnabled(c.enabled, true);
        app->desk()->commands.clear();
        app->keys.clear();
        screen.key(c.key);
        screen.pump();
        if (c.expected) {
            EXPECT_EQ(app->desk()->commands, std::vector<ushort>{c.expected});
            EXPECT_TRUE(app->keys.empty());
        } else {
            EXPECT_TRUE(app->desk()->commands.empty());
            EXPECT_EQ(app->keys, std::vector<ushort>{c.key});
        }
        if (c.enabled)
            setEnabled(c.enabled, false);
    }
}

TEST_F(MenuTest, AnEntryBuiltDisabledFollowsTheNextCommandSetBroadcast) {
    TSubMenu& tree = *new TSubMenu("~A~", kbNoKey) + *new TMenuItem("~F~irst", cmClose, kbF9) +
                     *new TMenuItem("~S~econd", 400, kbF9);
    TMenuBar bar(TRect(0, 0, 20, 1), tree);
    TMenuItem* first = tree.subMenu->items;
    EXPECT_TRUE(first->disabled);
    EXPECT_EQ(bar.hotKey(kbF9), first->next);

    // The set changes, but the cached flag waits for the broadcast.
    TView::enableCommand(cmClose);
    EXPECT_EQ(bar.hotKey(kbF9), first->next);
    message(&bar, evBroadcast, cmCommandSetChanged, nullptr);
    EXPECT_EQ(bar.hotKey(kbF9), first);
    TView::disableCommand(cmClose);
    message(&bar, evBroadcast, cmCommandSetChanged, nullptr);
    EXPECT_EQ(bar.hotKey(kbF9), first->next);
    EXPECT_EQ(bar.hotKey(kbF8), nullptr);
}

TEST_F(MenuTest, AnExceptionLeavesTheMenuUnchangedAndTheMenuStillWorks) {
    screen.key(kbAltF);
    screen.then([] { throw std::runtime_error("from a handler"); });
    EXPECT_THROW(screen.pump(), std::runtime_error);
    screen.pump();
    EXPECT_EQ(screen.ch(6, 2), 0xB0);   // no box left behind

    screen.key(kbAltF);
    screen.then([&] { screen.key('n'); });
    screen.pump();
    EXPECT_EQ(app->commands, std::vector<ushort>{cmNewProject});
}

} // namespace
} // namespace vintor::test
