// The console application: program directory and name from argument 0, the
// data directory of the table library, and the clock.
#include <xbase/xbase.h>

#include <cstring>
#include <regex>
#include <string>

#include "desktop/app_globals.h"
#include "desktop/clock_view.h"
#include "fixture.h"

namespace vintor::test {
namespace {

class ApplicationTest : public DesktopTest {
protected:
    ApplicationTest() { startInSetUp = false; }
};

TEST_F(ApplicationTest, ProgramPathSplitsAtTheLastSeparator) {
    struct Case {
        const char* argument0;
        const char* directory;
        const char* name;
        const char* libraryDirectory;   // as the table library keeps it
    };
    const Case cases[] = {
        {"C:\\tools\\vintor64.exe", "C:\\tools", "vintor64.exe", "C:/tools"},
        {"C:/a\\b/vintor64.exe", "C:/a\\b", "vintor64.exe", "C:/a/b"},
        {"vintor64", "", "vintor64", ""},
        {"C:\\tools\\", "C:\\tools", "", "C:/tools"},
        {"./vintor64", ".", "vintor64", "."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.argument0);
        start({c.argument0, "-oout"});
        EXPECT_EQ(app->programDirectory, c.directory);
        EXPECT_EQ(app->programFileName, c.name);
        EXPECT_EQ(dataPath, c.directory);
        ASSERT_NE(xbaseContext, nullptr);
        EXPECT_EQ(std::string(xbaseContext->GetDataDirectory().Str()), c.libraryDirectory);
        ASSERT_NE(newProjectData, nullptr);
        stop();
        EXPECT_EQ(xbaseContext, nullptr);
        EXPECT_EQ(newProjectData, nullptr);
    }

    // The process's own argument list shows each UTF-16 unit's low byte; the
    // data directory is the directory's real name, which the entry kept.
    argumentList = {"/opt/T\xFCr/vintor64", "-oout"};
    argumentFileNames = {"/opt/T\xC3\xBCr/vintor64", "-oout"};
    start(argumentList);
    EXPECT_EQ(app->programDirectory, "/opt/T\xFCr");
    EXPECT_EQ(dataPath, "/opt/T\xC3\xBCr");
    EXPECT_EQ(std::string(xbaseContext->GetDataDirectory().Str()), "/opt/T\xC3\xBCr");
    stop();
    argumentList.clear();
    argumentFileNames.clear();
}

TEST_F(ApplicationTest, ClockShowsTheTimeAndRedrawsOnlyOnChange) {
    start();
    ConsoleApplication::TClockView* clock = app->clock;
    ASSERT_NE(clock, nullptr);
    EXPECT_EQ(clock->getBounds(), TRect(71, 0, 80, 1));
    EXPECT_TRUE(std::regex_match(std::string(clock->currentTime), std::regex("[0-2][0-9]:[0-5][0-9]:[0-6][0-9]")))
        << clock->currentTime;
    EXPECT_STREQ(clock->drawnTime, clock->currentTime);

    // A text that differs from the drawn one is drawn and becomes the drawn one.
    std::strcpy(clock->drawnTime, "xx:xx:xx");
    clock->update();
    EXPECT_STREQ(clock->drawnTime, clock->currentTime);
    screen.pump();
    EXPECT_EQ(screen.text(71, 0, 9), std::string(clock->currentTime) + " ");

    // The clock keeps to the nine right-most columns when the screen changes.
    screen.resize(100, 30);
    screen.pump();
    EXPECT_EQ(clock->getBounds(), TRect(91, 0, 100, 1));
    EXPECT_EQ(screen.text(91, 0, 8), std::string(clock->currentTime));
}

} // namespace
} // namespace vintor::test
