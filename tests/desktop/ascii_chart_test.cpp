// The ASCII chart: the grid shows every code, keys and the mouse pick a
// cell, and the report line names the pick.
#include <filesystem>
#include <string>

#include <testsupport/catalog_writer.h>

#include "ascii_chart.h"
#include "desktop/commands.h"
#include "fixture.h"
#include "shared/messages.h"

namespace vintor::test {
namespace {

// Opens a chart with the command, takes it as the desktop's current view, and finds its grid and
// report. A failed ASSERT in SetUp ends the test before its body runs.
class AsciiChartTest : public DesktopTest {
protected:
    void SetUp() override {
        DesktopTest::SetUp();
        screen.command(cmAsciiChart);
        screen.pump();
        // The new chart must be the current view right after the command; if it is not, the cast
        // gives null and the ASSERT stops the test.
        chart = dynamic_cast<ConsoleApplication::TAsciiChart*>(TProgram::deskTop->current);
        ASSERT_NE(chart, nullptr);
        table = findSubview<ConsoleApplication::TTable>(chart);
        report = findSubview<ConsoleApplication::TReport>(chart);
        ASSERT_NE(table, nullptr);
        ASSERT_NE(report, nullptr);
    }

    // The chart opens at the desktop's top-left corner: screen row 1.
    static constexpr int gridX = 1, gridY = 2, reportY = 11;

    // The report's 32 cells on its row, starting inside the left frame at column 1.
    std::string reportOnScreen() { return screen.text(1, reportY, 32); }

    ConsoleApplication::TAsciiChart* chart = nullptr;
    ConsoleApplication::TTable* table = nullptr;
    ConsoleApplication::TReport* report = nullptr;
};

// Code c sits at column gridX + c % 32 and row gridY + c / 32, so 65 is at column 2, row 4, and
// 255 at column 32, row 9.
TEST_F(AsciiChartTest, OpensAtTheTopLeftWithEveryCodeAndCodeZeroReported) {
    EXPECT_EQ(chart->getBounds(), TRect(0, 0, 34, 12));
    EXPECT_NE(screen.row(1).find("E41"), std::string::npos);
    for (int code : {1, 65, 126, 176, 255})
        EXPECT_EQ(screen.ch(gridX + code % 32, gridY + code / 32), code) << code;
    EXPECT_EQ(table->cursor, (TPoint{0, 0}));
    EXPECT_TRUE(table->getState(sfFocused));
    EXPECT_EQ(report->selectedChar, 0);
    // Code 0 is shown as a blank after "Char:".
    EXPECT_EQ(reportOnScreen().substr(0, 9), "  Char:  ");
    // The framed report draws the separator line above it.
    EXPECT_EQ(screen.ch(0, reportY - 1), 0xC7);
    EXPECT_EQ(screen.ch(33, reportY - 1), 0xB6);
}

TEST_F(AsciiChartTest, KeysPickCellsAndTheReportNamesThem) {
    struct Case {
        ushort key;
        TPoint cell;
        const char* line;   // the report as composed
    };
    // The cases run in order, each from the cell the last one left. The cell is (code % 32, code /
    // 32): 'A' is 65, which gives {1, 2}, End gives 255 at {31, 7}, and Ctrl-J gives 10 at {10,
    // 0}.
    const Case cases[] = {
        {'A', {1, 2}, "  Char: AE81 65 Hex 41     "},
        {kbEnd, {31, 7}, "  Char: \xFF" "E81255 Hex FF     "},
        {kbHome, {0, 0}, "  Char:  E81  0 Hex  0     "},
        {kbCtrlJ, {10, 0}, "  Char: \nE81 10 Hex  A     "},
        {kbTab, {9, 0}, "  Char: \tE81  9 Hex  9     "},
        {kbEsc, {27, 0}, "  Char: \x1B" "E81 27 Hex 1B     "},
        {kbF5, {0, 0}, "  Char:  E81  0 Hex  0     "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        screen.key(c.key);
        screen.pump();
        EXPECT_EQ(table->cursor, c.cell);
        // The composed line is checked, and only as much of the screen as its length is compared.
        EXPECT_EQ(asciiReportLine(report->selectedChar), c.line);
        EXPECT_EQ(reportOnScreen().substr(0, std::string(c.line).size()), c.line);
    }
    // Tab and Esc stayed in the grid: the chart is open and the grid focused.
    EXPECT_EQ(TProgram::deskTop->current, chart);
    EXPECT_TRUE(table->getState(sfFocused));
}

TEST_F(AsciiChartTest, ArrowsStopAtTheEdgesAndStillReport) {
    screen.key(kbEnd);
    screen.pump();
    // selectedChar is cleared while the cursor sits on the last cell. Reading 255 after Right and
    // Down, which cannot move the cursor, shows that the report is set again anyway.
    report->selectedChar = 0;
    screen.key(kbRight);
    screen.key(kbDown);
    screen.pump();
    EXPECT_EQ(table->cursor, (TPoint{31, 7}));
    EXPECT_EQ(report->selectedChar, 255);

    screen.key(kbHome);
    screen.key(kbLeft);
    screen.key(kbUp);
    screen.pump();
    EXPECT_EQ(table->cursor, (TPoint{0, 0}));
    screen.key(kbRight);
    screen.key(kbDown);
    screen.pump();
    EXPECT_EQ(table->cursor, (TPoint{1, 1}));
    EXPECT_EQ(report->selectedChar, 33);
}

// Drag positions outside the grid are ignored, so the last inside position (5, 2) stays: 2 * 32 +
// 5 = 69, the "E" in the report.
TEST_F(AsciiChartTest, MouseTracksInsideTheGridOnly) {
    screen.mouseDown(gridX + 3, gridY + 1);
    screen.mouseMove(gridX + 5, gridY + 2);
    screen.mouseMove(gridX + 40, gridY + 2);   // outside: nothing changes
    screen.mouseMove(gridX + 5, gridY + 12);
    screen.mouseUp(gridX + 40, gridY + 12);
    screen.pump();
    EXPECT_EQ(table->cursor, (TPoint{5, 2}));
    EXPECT_EQ(report->selectedChar, 69);
    EXPECT_EQ(reportOnScreen().substr(0, 9), "  Char: E");
}

TEST_F(AsciiChartTest, WithTheBuiltCatalogsEveryReportCellHasTheReportsColour) {
    // Each built catalog is copied into the working directory and uiLanguage is set to match it
    // before any keys are sent.
    for (const char* language : {"eng", "deu"}) {
        SCOPED_TRACE(language);
        const std::string file = std::string("locale.") + language;
        std::filesystem::copy_file(std::string(VINTOR_RUN_DIR) + "/" + file, file,
                                   std::filesystem::copy_options::overwrite_existing);
        uiLanguage = language[0] == 'd' ? 2 : 1;
        for (ushort key : {ushort('A'), kbEnd, kbHome}) {
            screen.key(key);
            screen.pump();
            EXPECT_EQ(reportOnScreen(), asciiReportLine(report->selectedChar));
            // Every one of the 32 report cells must carry the same attribute after each key.
            for (int x = 1; x <= 32; ++x)
                EXPECT_EQ(screen.attr(x, reportY), 0x70) << "report cell " << x - 1 << " after key " << key;
        }
    }
}

TEST_F(AsciiChartTest, ReportLineIsCutToTheReportsWidth) {
    std::vector<std::string> texts(messageCount, "m");
    // Only message 81 gets a long text. The full line then runs past 32 characters, and the screen
    // shows just its first 32.
    texts[81] = " is the character with the code ";
    writeCatalog("locale.eng", texts);
    screen.key('A');
    screen.pump();
    const std::string full = asciiReportLine('A');
    EXPECT_EQ(full, "  Char: A is the character with the code  65 Hex 41     ");
    EXPECT_EQ(reportOnScreen(), full.substr(0, 32));
    // Column 33 is the frame, and the cut text must not spill into it.
    EXPECT_NE(screen.ch(33, reportY), 'e') << "nothing beyond the report";
}

} // namespace
} // namespace vintor::test
