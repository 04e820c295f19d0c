// The desktop's commands: About, new project, help windows, the quit
// confirmation, the ASCII chart, and the commands that reach no handler.
#include <win32/kernel32.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "ascii_chart.h"
#include "desktop/commands.h"
#include "new_project_dialog.h"
#include "fixture.h"

namespace vintor::test {
namespace {

using CommandsTest = DesktopTest;

// Finds the help viewer inside the window. Without a viewer or a topic it gives "<no viewer>", so
// the comparison fails instead of dereferencing null.
std::string firstHelpLine(TView* window) {
    auto* viewer = findSubview<THelpViewer>(static_cast<TGroup*>(window));
    return viewer && viewer->topic ? viewer->topic->getLine(0) : std::string("<no viewer>");
}

TEST_F(CommandsTest, AboutBoxShowsTwoCentredLines) {
    bool seen = false;
    screen.key(kbAltF1);
    // The callback runs while the modal box is up. Pressing Enter in it closes the box so that
    // pump can return, and seen proves the callback ran.
    screen.then([&] {
        // rowWith returns -1 when no row holds the text.
        const int first = rowWith(screen, "Kestrem 0.0.1");
        ASSERT_GE(first, 0);
        EXPECT_NE(screen.row(first - 2).find("Information"), std::string::npos);
        const std::string credit = screen.row(first + 2);
        EXPECT_NE(credit.find("Written by the vintor64 team"), std::string::npos);
        // Centred between the box's side lines.
        for (int y : {first, first + 2}) {
            const std::string row = screen.row(y);
            const size_t left = row.find('\xBA'), right = row.rfind('\xBA');
            const size_t start = row.find_first_not_of(' ', left + 1), end = row.find_last_not_of(' ', right - 1);
            // Gap from the left side line to the first letter, against the gap from the last
            // letter to the right side line. Centring allows them to differ by at most one.
            const long before = long(start - left), after = long(right - end);
            EXPECT_LE(std::abs(before - after), 1) << row;
        }
        // The button row lies two rows below the credit line.
        EXPECT_NE(screen.row(first + 4).find("O"), std::string::npos);
        seen = true;
        screen.key(kbEnter);
    });
    screen.pump();
    EXPECT_TRUE(seen);
    EXPECT_TRUE(desktopWindows().empty());
}

TEST_F(CommandsTest, NewProjectOpensAnotherDialogEachTime) {
    screen.key(kbF3);
    screen.pump();
    screen.key(kbF3);
    screen.pump();
    const std::vector<TView*> windows = desktopWindows();
    ASSERT_EQ(windows.size(), 2u);
    for (TView* w : windows)
        EXPECT_NE(dynamic_cast<ConsoleApplication::TNewProjectDialog*>(w), nullptr);
    EXPECT_NE(rowWith(screen, "E79"), -1);
}

TEST_F(CommandsTest, HelpOpensOneMoreWindowOnContextZeroEachTime) {
    screen.key(kbF1);
    screen.pump();
    screen.key(kbF1);
    screen.pump();
    const std::vector<TView*> windows = desktopWindows();
    ASSERT_EQ(windows.size(), 2u);
    for (TView* w : windows) {
        ASSERT_NE(dynamic_cast<THelpWindow*>(w), nullptr);
        EXPECT_EQ(firstHelpLine(w), "vintor64 desktop / Arbeitsfl\x84" "che");
    }
}

TEST_F(CommandsTest, HelpWithoutAHelpFileShowsTheNoHelpTopic) {
    // With the help file gone, F1 still opens a single window, which shows the no-help topic, and
    // the file is not created again.
    std::remove("vintor64.hlp");
    screen.key(kbF1);
    screen.pump();
    ASSERT_EQ(desktopWindows().size(), 1u);
    EXPECT_NE(rowWith(screen, "No help available"), -1);
    EXPECT_FALSE(std::filesystem::exists("vintor64.hlp")) << "the help file is only read";
}

TEST_F(CommandsTest, QuitAnsweredNoChangesNothing) {
    screen.key(kbF3);
    screen.pump();
    const std::vector<TView*> before = desktopWindows();
    bool asked = false;
    screen.key(kbAltX);
    screen.then([&] {
        // The confirmation box must be on screen before 'n' answers it.
        asked = rowWith(screen, "E16") != -1;
        screen.key('n');
    });
    screen.pump();
    EXPECT_TRUE(asked);
    EXPECT_EQ(desktopWindows(), before);
}

TEST_F(CommandsTest, QuitAnsweredYesEndsTheProcessWithStatusNine) {
    // EXPECT_EXIT runs the block in a child process, and answering yes must end that process with
    // status 9.
    EXPECT_EXIT(
        {
            screen.key(kbAltX);
            screen.then([&] { screen.key('y'); });
            screen.pump();
        },
        ::testing::ExitedWithCode(9), "");
}

TEST_F(CommandsTest, QuitGoesOnWhenTheOwnProcessCannotBeOpened) {
    // The next process open fails. The yes answer then does not end the process, and a later Alt-X
    // must ask again.
    win32::failNextOpenProcess();
    screen.key(kbAltX);
    screen.then([&] { screen.key('y'); });
    screen.pump();
    // Still here, and a second quit command asks again.
    bool askedAgain = false;
    screen.key(kbAltX);
    screen.then([&] {
        askedAgain = rowWith(screen, "E16") != -1;
        screen.key('n');
    });
    screen.pump();
    EXPECT_TRUE(askedAgain);
}

TEST_F(CommandsTest, AsciiChartOpensAnotherWindowWithHelpContextOne) {
    screen.command(cmAsciiChart);
    screen.command(cmAsciiChart);
    screen.pump();
    const std::vector<TView*> windows = desktopWindows();
    ASSERT_EQ(windows.size(), 2u);
    for (TView* w : windows) {
        EXPECT_NE(dynamic_cast<ConsoleApplication::TAsciiChart*>(w), nullptr);
        // Each chart carries help context 1, and each command opens another one.
        EXPECT_EQ(w->helpCtx, 1);
    }
}

// Reserved commands, a stray key and a click on the empty desktop must open no window and show no
// error box.
TEST_F(CommandsTest, ReservedCommandsAndStrayEventsHaveNoEffect) {
    screen.command(cmReserved101);
    screen.command(cmReserved102);
    screen.command(cmReserved205);
    screen.command(cmReserved206);
    screen.key('q');
    screen.click(40, 12);
    screen.pump();
    EXPECT_TRUE(desktopWindows().empty());
    EXPECT_EQ(rowWith(screen, "Error"), -1);
}

// Tile and Cascade are enabled only while a tileable window is on the desktop; the chart alone
// does not count.
TEST_F(CommandsTest, TileAndCascadeFollowTileableWindows) {
    EXPECT_FALSE(TView::commandEnabled(cmTile));
    EXPECT_FALSE(TView::commandEnabled(cmCascade));

    auto* editorLike = new TWindow(TRect(2, 2, 30, 10), "T", wnNoNumber);
    editorLike->options |= ofTileable;
    TProgram::deskTop->insert(editorLike);
    screen.command(cmAsciiChart);   // not tileable
    screen.pump();
    EXPECT_TRUE(TView::commandEnabled(cmTile));
    EXPECT_TRUE(TView::commandEnabled(cmCascade));

    // Destroying the only tileable window and pumping once disables both commands again.
    TObject::destroy(editorLike);
    screen.pump();
    EXPECT_FALSE(TView::commandEnabled(cmTile));
    EXPECT_FALSE(TView::commandEnabled(cmCascade));
}

} // namespace
} // namespace vintor::test
