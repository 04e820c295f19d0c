// The catalog's titles and grid.
#include "catalog_frame.h"

#include <algorithm>
#include <string>

#include "shared/message_catalog.h"

namespace vintor {

namespace {

// Pairs a catalog message number with the column on row 1 where that title's text begins.
struct PanelTitle {
    std::uint32_t message;
    short column;
};

// Row 1 of the frame; a later title may overwrite the end of an earlier one.
constexpr PanelTitle panelTitles[] = {
    {msgPanel1Title, 8},  {msgPanel2Title, 24}, {msgPanel3Title, 41},
    {msgPanel4Title, 57}, {msgPanel5Title, 74}, {msgPanel6Title, 89},
};

constexpr TColorAttr titleAttr = 0x70;

// The grid: three horizontal lines crossed by seven vertical ones.
constexpr short gridRows[] = {2, 5, 15};
// The first and last columns are the grid's outer edges; the five inner columns separate the six
// panels.
constexpr short gridColumns[] = {1, 18, 35, 52, 69, 86, 103};
constexpr short gridLeft = 2;
constexpr unsigned short gridWidth = 102;
constexpr short gridTop = 3;
constexpr unsigned short gridHeight = 12;

// These are the line and joint characters of the grid, written unchanged into the draw buffer.
// Which joint a crossing gets depends on whether its column is the first, the last or an inner
// one.
constexpr char horizontalLine = '\xCD';
constexpr char verticalLine = '\xBA';
constexpr char topJoint = '\xCB';
constexpr char middleLeft = '\xCC';
constexpr char middleCross = '\xCE';
constexpr char middleRight = '\xB9';
constexpr char bottomLeft = '\xC8';
constexpr char bottomJoint = '\xCA';
constexpr char bottomRight = '\xBC';

} // namespace

ConsoleApplication::VN_dBaseFrame::VN_dBaseFrame(const TRect& bounds) : TView(bounds) {}

ConsoleApplication::VN_dBaseFrame::~VN_dBaseFrame() = default;

void ConsoleApplication::VN_dBaseFrame::draw() {
    TView::draw();

    for (const PanelTitle& title : panelTitles) {
        const std::string text = getMessage(title.message);
        TDrawBuffer b;
        b.moveStr(0, text.c_str(), titleAttr);
        // The title is cut to the cells left in the buffer after its column. For example, a
        // 20-character title at column 89 loses its end if the buffer holds fewer than 109 cells.
        const int cells = std::min<int>(static_cast<int>(text.size()), b.length() - title.column);
        writeLine(title.column, 1, cells, 1, b);
    }

    // Only the low byte of this colour pair reaches the screen, because drawRun masks attr with
    // 0xFF.
    const unsigned short attr = getColor(0x0310).lo;
    for (short row : gridRows)
        drawRun(gridLeft, row, horizontalLine, attr, gridWidth, false);
    for (short column : gridColumns)
        drawRun(column, gridTop, verticalLine, attr, gridHeight, true);

    // The joints are drawn after the lines so that they overwrite the crossing cells. On row 2
    // every column, the edges included, gets the same joint.
    const short first = gridColumns[0];
    const short last = gridColumns[std::size(gridColumns) - 1];
    for (short column : gridColumns) {
        drawRun(column, gridRows[0], topJoint, attr, 1, false);
        const bool inner = column != first && column != last;
        drawRun(column, gridRows[1], inner ? middleCross : column == first ? middleLeft : middleRight, attr, 1, false);
        drawRun(column, gridRows[2], inner ? bottomJoint : column == first ? bottomLeft : bottomRight, attr, 1, false);
    }
}

void ConsoleApplication::VN_dBaseFrame::drawRun(short x, short y, char ch, unsigned short attr,
                                                 unsigned short count, bool vertical) {
    const TColorAttr colour = static_cast<TColorAttr>(attr & 0xFF);
    TDrawBuffer b;
    if (!vertical) {
        b.moveChar(0, ch, colour, count);
        // The run is clipped so that it never reads past the buffer's end when x is near the right
        // edge.
        writeLine(x, y, std::min<int>(count, b.length() - x), 1, b);
        return;
    }
    // A one-cell buffer is written once per row, from y to y + count - 1. For example, y = 3 and
    // count = 12 cover rows 3 to 14, which leaves row 15 to the bottom line and its joints.
    b.moveChar(0, ch, colour, 1);
    for (int row = y; row < y + count; ++row)
        writeLine(x, row, std::min(1, b.length() - x), 1, b);
}

} // namespace vintor
