// The help window and its viewer on the headless screen.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include <testsupport/desktop_application.h>
#include <testsupport/help_files.h>
#include <testsupport/scratch_directory.h>

#include "tui/tv.h"

namespace vintor::test {
namespace {

// An application with only a desktop, and a scratch directory for files.
class HelpWindowTest : public ::testing::Test {
protected:
    void SetUp() override { app = new DesktopApplication; }
    void TearDown() override { TObject::destroy(app); }

    ScratchDirectory scratch{"help"};
    const std::filesystem::path& dir = scratch.path();
    THeadless screen{80, 25};
    DesktopApplication* app = nullptr;
};

const std::string source =
    ".topic 0\n"
    "Start. Go to {first:5} or {second:6}.\n"
    ".topic 5\n"
    "Topic five.\n"
    ".topic 6\n"
    "Topic six, a long paragraph that the window wraps to the width of its viewer.\n";

THelpWindow* openHelp(ushort context, const std::string& text = source) {
    auto* w = new THelpWindow(new THelpFile(compileHelp(text)), context);
    TProgram::deskTop->insert(w);
    return w;
}

// The help window is centred in the desktop (rows 1-23): 50x18 at screen (15, 4);
// its text starts at screen (17, 4).
TEST_F(HelpWindowTest, ShowsTheTopicWithItsCrossReferences) {
    THelpWindow* w = openHelp(0);
    screen.pump();
    EXPECT_EQ(w->getBounds(), TRect(15, 2, 65, 20));
    EXPECT_STREQ(w->getTitle(0), "Help");
    EXPECT_NE(screen.row(3).find(" Help "), std::string::npos);
    EXPECT_EQ(screen.text(17, 4, 32), "Start. Go to first or second.   ");
    EXPECT_EQ(screen.attr(17, 4), 0x30);   // text
    EXPECT_EQ(screen.attr(30, 4), 0x1E);   // the selected cross reference
    EXPECT_EQ(screen.attr(39, 4), 0x3E);   // another cross reference

    screen.key(kbTab);
    screen.pump();
    EXPECT_EQ(screen.attr(30, 4), 0x3E);
    EXPECT_EQ(screen.attr(39, 4), 0x1E);
    screen.key(kbTab);   // round to the first
    screen.key(kbShiftTab);   // and back to the last
    screen.key(kbEnter);
    screen.pump();
    EXPECT_EQ(screen.text(17, 4, 46), "Topic six, a long paragraph that the window   ");
    EXPECT_EQ(screen.text(17, 5, 34), "wraps to the width of its viewer. ");

    // A wider window wraps the paragraph again.
    TRect r = w->getBounds();
    r.b.x += 10;
    w->changeBounds(r);
    screen.pump();
    EXPECT_EQ(screen.text(17, 4, 56), "Topic six, a long paragraph that the window wraps to the");
    EXPECT_EQ(screen.text(17, 5, 21), "width of its viewer. ");
}

TEST_F(HelpWindowTest, ADoubleClickFollowsACrossReference) {
    openHelp(0);
    screen.click(40, 4);   // a click only selects
    screen.pump();
    EXPECT_EQ(screen.attr(39, 4), 0x1E);
    EXPECT_EQ(screen.text(17, 4, 5), "Start");
    screen.doubleClick(31, 4);
    screen.pump();
    EXPECT_EQ(screen.text(17, 4, 11), "Topic five.");
}

TEST_F(HelpWindowTest, WithoutATopicItShowsTheNoHelpTopic) {
    THelpWindow* w = new THelpWindow(new THelpFile(*new fpstream((dir / "none.hlp").c_str(), std::ios::in | std::ios::binary)), 3);
    TProgram::deskTop->insert(w);
    screen.pump();
    EXPECT_EQ(screen.text(17, 4, 10), "          ");
    EXPECT_EQ(screen.text(17, 5, 35), " No help available in this context.");
    EXPECT_FALSE(std::filesystem::exists(dir / "none.hlp"));
}

// A help command is not the window's business, so every F1 can open one more.
TEST_F(HelpWindowTest, LeavesTheHelpCommandAlone) {
    THelpWindow* w = openHelp(0);
    TEvent e{};
    e.what = evCommand;
    e.message.command = 204;
    w->handleEvent(e);
    EXPECT_EQ(e.what, evCommand);
}

}  // namespace
}  // namespace vintor::test
