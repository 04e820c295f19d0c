// The ASCII chart: window, grid and report line.
#include "ascii_chart.h"

#include <cstdint>
#include <cstdio>
#include <string>

#include "desktop/commands.h"
#include "shared/message_catalog.h"

namespace vintor {

namespace {

// The grid's 32 columns by 8 rows give one cell to each of the 256 byte codes. A code maps back to
// its cell with % and /: code 65 is column 65 % 32 = 1, row 65 / 32 = 2.
constexpr int gridColumns = 32;
constexpr int gridRows = 8;
// The grid and the report both use this palette index, so they draw in the same colour.
constexpr ushort chartColor = 6;

} // namespace

// The window.

ConsoleApplication::TAsciiChart::TAsciiChart()
    : TWindow(TRect(0, 0, 34, 12), getMessage(msgAsciiChart).c_str(), wnNoNumber), streamName("TAsciiChart") {
    // Without grow and zoom, the window keeps its 34 x 12 bounds, so the 32 x 8 grid and the
    // report line always fit inside the frame.
    flags &= ~(wfGrow | wfZoom);
    growMode = 0;
    palette = wpGrayWindow;

    insert(new TReport(TRect(1, 10, 33, 11)));
    // The table is inserted last and then selected, so it holds the focus and gets the keyboard
    // events.
    auto* table = new TTable(TRect(1, 1, 33, 9));
    insert(table);
    table->select();
}

ConsoleApplication::TAsciiChart::~TAsciiChart() = default;

void ConsoleApplication::TAsciiChart::handleEvent(TEvent& event) { TWindow::handleEvent(event); }

const char* ConsoleApplication::TAsciiChart::streamableName() const { return streamName; }

void ConsoleApplication::TAsciiChart::write(opstream& os) { TWindow::write(os); }

void* ConsoleApplication::TAsciiChart::read(ipstream& is) {
    TWindow::read(is);
    return this;
}

// The grid: the cell in column x, row y stands for the code 32 * y + x.

ConsoleApplication::TTable::TTable(const TRect& bounds) : TView(bounds), streamName("TTable") {
    options |= ofSelectable | ofFramed;
    eventMask |= evKeyDown;
    blockCursor();
}

ConsoleApplication::TTable::~TTable() = default;

void ConsoleApplication::TTable::draw() {
    TDrawBuffer buf;
    const TColorAttr color = getColor(chartColor).lo;
    for (int y = 0; y < gridRows; ++y) {
        // Each row is first blanked across the view's full width, then its 32 cells are filled
        // with the raw codes 32 * y to 32 * y + 31, control codes included.
        buf.moveChar(0, ' ', color, ushort(size.x));
        for (int x = 0; x < gridColumns; ++x)
            buf.putChar(ushort(x), uchar(gridColumns * y + x));
        writeLine(0, y, size.x, 1, buf);
    }
    // The cursor marks the selected cell.
    showCursor();
}

void ConsoleApplication::TTable::charFocused() {
    // The code travels as a pointer-sized integer. TReport reads it back from infoLong and keeps
    // only the low byte. For example, the cursor at (1, 2) sends 65.
    const long code = gridColumns * cursor.y + cursor.x;
    message(owner, evBroadcast, cmCharSelected, reinterpret_cast<void*>(static_cast<std::intptr_t>(code)));
}

void ConsoleApplication::TTable::handleEvent(TEvent& event) {
    TView::handleEvent(event);

    if (event.what == evMouseDown) {
        // Follow the mouse while the button is held; outside the grid nothing changes.
        do {
            if (mouseInView(event.mouse.where)) {
                const TPoint cell = makeLocal(event.mouse.where);
                setCursor(cell.x, cell.y);
                charFocused();
            }
        } while (mouseEvent(event, evMouseMove));
        clearEvent(event);
    } else if (event.what == evKeyDown) {
        switch (event.keyDown.keyCode) {
        case kbHome:
            setCursor(0, 0);
            break;
        case kbEnd:
            setCursor(gridColumns - 1, gridRows - 1);
            break;
        case kbUp:
            if (cursor.y > 0)
                setCursor(cursor.x, cursor.y - 1);
            break;
        case kbDown:
            if (cursor.y < gridRows - 1)
                setCursor(cursor.x, cursor.y + 1);
            break;
        case kbLeft:
            if (cursor.x > 0)
                setCursor(cursor.x - 1, cursor.y);
            break;
        case kbRight:
            if (cursor.x < gridColumns - 1)
                setCursor(cursor.x + 1, cursor.y);
            break;
        // Any other key jumps to the cell of its character code: 'a' (97) goes to column 1, row 3.
        // A key with char code 0 goes to (0, 0), and Esc (27) goes to cell (27, 0).
        default: {
            const uchar code = event.keyDown.charScan.charCode;
            setCursor(code % gridColumns, code / gridColumns);
            break;
        }
        }
        // The broadcast is sent after every key, even when the cursor did not move, so the report
        // always shows the cursor cell.
        charFocused();
        // Every key is consumed here, so none reaches the window.
        clearEvent(event);
    }
}

const char* ConsoleApplication::TTable::streamableName() const { return streamName; }

void ConsoleApplication::TTable::write(opstream& os) { TView::write(os); }

void* ConsoleApplication::TTable::read(ipstream& is) {
    TView::read(is);
    return this;
}

// The report line.

std::string asciiReportLine(unsigned char code) {
    std::string line = "  Char: ";
    // Code 0 is shown as a blank. A NUL byte would end the string at draw's c_str, cutting off the
    // rest of the line.
    line += code ? static_cast<char>(code) : ' ';
    line += getMessage(msgCharCodeLabel);
    char number[8];
    // "%3u" pads the number to three places: 65 becomes " 65". "%2X" then gives "41". The buffer
    // holds either result.
    std::snprintf(number, sizeof number, "%3u", unsigned(code));
    line += number;
    line += " Hex ";
    std::snprintf(number, sizeof number, "%2X", unsigned(code));
    line += number;
    line += "     ";
    return line;
}

// selectedChar starts at 0, so before any pick the report shows a blank character with code 0.
ConsoleApplication::TReport::TReport(const TRect& bounds) : TView(bounds), selectedChar(0), streamName("TReport") {
    options |= ofFramed;
    // The report takes broadcasts so that it receives the grid's cmCharSelected.
    eventMask |= evBroadcast;
}

ConsoleApplication::TReport::~TReport() = default;

void ConsoleApplication::TReport::draw() {
    TDrawBuffer buf;
    buf.moveStr(0, asciiReportLine(selectedChar).c_str(), getColor(chartColor).lo);
    writeLine(0, 0, size.x, 1, buf);
}

void ConsoleApplication::TReport::handleEvent(TEvent& event) {
    TView::handleEvent(event);
    if (event.what == evBroadcast && event.message.command == cmCharSelected) {
        selectedChar = static_cast<unsigned char>(event.message.infoLong & 0xFF);
        drawView();
    }
}

const char* ConsoleApplication::TReport::streamableName() const { return streamName; }

// The selected code is written after the view's own data, and read must take it back in the same
// order.
void ConsoleApplication::TReport::write(opstream& os) {
    TView::write(os);
    os << static_cast<uchar>(selectedChar);
}

void* ConsoleApplication::TReport::read(ipstream& is) {
    TView::read(is);
    uchar code = 0;
    is >> code;
    selectedChar = code;
    return this;
}

} // namespace vintor
