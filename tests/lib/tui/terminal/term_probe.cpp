// A small program around the real terminal driver, for the tmux test and the
// measurements: it shows a glyph chart, an attribute chart, a clock and the
// last events, and writes every event it receives to a log file.
//
//   term_probe [--log FILE] [--measure] [--no-clock] [--first-frame FILE]
//
// Keys: ^Q deletes the driver and returns from main, ^W returns from main
// without deleting it, ^X calls exit(3), ^T calls the restore hook and
// _exit(9), ^R suspends, prints a line and resumes. With --measure, L
// changes one whole line and events are not shown on the screen.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <deque>
#include <string>
#include <unistd.h>
#include <vector>

#include "tui/commands.h"
#include "tui/driver.h"
#include "tui/terminal.h"

namespace {

// Builds each frame of a full-screen test display in `Screen`, a row-major cell grid, and hands it
// whole to the terminal driver. `main` parses the options, creates the driver, sizes the grid from
// `driver->size()` and draws once. It then loops, waiting up to 100 ms per event. Each event is
// logged through `describe`, acted on if it is a control key, and followed by a redraw. With no
// event, the loop redraws only when the wall-clock second has changed. The `draw` lambda shares
// the grid, the recent-event list and the measure flag with the loop.
struct Screen {
    int width = 0, height = 0;
    std::vector<TScreenCell> cells;

    void resize(TPoint size) {
        width = size.x;
        height = size.y;
        // Resizing discards all contents; callers redraw the whole frame afterwards.
        cells.assign(std::size_t(width) * std::size_t(height), TScreenCell{' ', 0x07});
    }
    void put(int x, int y, uchar ch, TColorAttr attr) {
        // Coordinates outside the grid are dropped silently, so text running past the right edge
        // is simply clipped.
        if (x >= 0 && y >= 0 && x < width && y < height)
            cells[std::size_t(y) * std::size_t(width) + std::size_t(x)] = {ch, attr};
    }
    void text(int x, int y, const std::string& s, TColorAttr attr, int fill = 0) {
        int i = 0;
        for (; i < int(s.size()); ++i)
            put(x + i, y, uchar(s[std::size_t(i)]), attr);
        // `fill` counts columns from `x`, so text(0,0,"ab",a,5) writes a, b and three blanks;
        // passing the screen width blanks the rest of the row.
        for (; i < fill; ++i)
            put(x + i, y, ' ', attr);
    }
};

std::string describe(const TEvent& e) {
    char line[96];
    if (e.what == evKeyDown)
        std::snprintf(line, sizeof line, "key %04X state %04X", e.keyDown.keyCode, e.keyDown.controlKeyState);
    else if (e.what & (evMouseDown | evMouseUp | evMouseMove))
        std::snprintf(line, sizeof line, "%s %d,%d buttons %d state %04X",
                      e.what == evMouseDown ? "down" : e.what == evMouseUp ? "up" : "move",
                      e.mouse.where.x, e.mouse.where.y, e.mouse.buttons, e.mouse.controlKeyState);
    else if (e.what == evCommand && e.message.command == cmPasteText) {
        std::string text = "paste ";
        // For `cmPasteText`, `infoPtr` is read as pointing to a `std::string`.
        for (char c : *static_cast<const std::string*>(e.message.infoPtr)) {
            // Space, control bytes, backslash and bytes from 0x7F up become \xNN, so a pasted
            // newline logs as \x0a and each event stays on one log line.
            if (c > ' ' && c < 0x7F && c != '\\') {
                text += c;
            } else {
                std::snprintf(line, sizeof line, "\\x%02x", unsigned(uchar(c)));
                text += line;
            }
        }
        return text;
    } else
        std::snprintf(line, sizeof line, "event %04X", e.what);
    return line;
}

}  // namespace

int main(int argc, char** argv) {
    const char* logPath = nullptr;
    const char* firstFramePath = nullptr;
    bool measure = false, showClock = true;
    // Unknown arguments are ignored, as is --log or --first-frame given without a following value.
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--log") && i + 1 < argc) logPath = argv[++i];
        else if (!std::strcmp(argv[i], "--first-frame") && i + 1 < argc) firstFramePath = argv[++i];
        else if (!std::strcmp(argv[i], "--measure")) measure = true;
        else if (!std::strcmp(argv[i], "--no-clock")) showClock = false;
    }
    std::FILE* log = logPath ? std::fopen(logPath, "w") : nullptr;
    // Flushing after every line keeps the log complete even when the process ends through `_exit`,
    // which skips stdio buffers.
    auto record = [log](const std::string& line) {
        if (log) {
            std::fprintf(log, "%s\n", line.c_str());
            std::fflush(log);
        }
    };

    std::printf("probe starting\n");
    TDisplayDriver* driver = createTerminalDriver();

    Screen screen;
    std::deque<std::string> shown;
    bool changedLine = false;
    std::time_t lastSecond = 0;
    auto draw = [&](std::time_t now) {
        for (auto& c : screen.cells) c = {0xB1, 0x71};  // the desktop pattern
        screen.text(0, 0, " vintor64 terminal probe", 0x70, screen.width);
        // The left block holds every character code in attribute 0x07. The right block shows an X
        // in every attribute: row r, column c is r*16+c, so row 1, column 15 is 0x1F.
        for (int r = 0; r < 16; ++r)
            for (int c = 0; c < 16; ++c) {
                screen.put(c, 1 + r, uchar(r * 16 + c), 0x07);
                screen.put(20 + c, 1 + r, 'X', TColorAttr(r * 16 + c));
            }
        if (measure)
            screen.text(0, 17, std::string(std::size_t(screen.width), changedLine ? 'B' : 'A'), 0x1F);
        // At most six event lines are kept, so they fill rows 18 to 23.
        int row = 18;
        for (const auto& line : shown)
            screen.text(0, row++, line, 0x1F, screen.width);
        screen.text(0, screen.height - 1, " ^Q quit  ^W return  ^X exit  ^T hook  ^R suspend", 0x30, screen.width);
        if (showClock) {
            char hms[16];
            std::strftime(hms, sizeof hms, "%H:%M:%S", std::localtime(&now));
            // The clock takes the last eight columns of row 0, for example columns 72 to 79 at
            // width 80.
            screen.text(screen.width - 8, 0, hms, 0x70);
        }
        driver->flush(screen.cells.data(), screen.width, screen.height);
    };

    screen.resize(driver->size());
    lastSecond = std::time(nullptr);
    if (!measure)
        driver->setCursor(2, screen.height - 1, true, false);
    draw(lastSecond);
    // The time is taken after the first flush returns, as nanoseconds of `CLOCK_REALTIME`.
    if (firstFramePath) {
        timespec ts;
        clock_gettime(CLOCK_REALTIME, &ts);
        if (std::FILE* f = std::fopen(firstFramePath, "w")) {
            std::fprintf(f, "%lld\n", (long long)ts.tv_sec * 1000000000LL + ts.tv_nsec);
            std::fclose(f);
        }
    }
    record("ready " + std::to_string(screen.width) + "x" + std::to_string(screen.height) + " pid " +
           std::to_string(getpid()));

    for (;;) {
        TEvent e{};
        // The 100 ms wait lets the clock advance within about a tenth of a second while no input
        // arrives.
        if (driver->getEvent(e, 100)) {
            if (e.what == evCommand && e.message.command == cmScreenChanged) {
                // Resizing blanks the grid; the draw at the end of this branch fills it again.
                screen.resize(driver->size());
                record("screen " + std::to_string(screen.width) + "x" + std::to_string(screen.height));
            } else {
                record(describe(e));
            }
            if (e.what == evKeyDown) {
                switch (e.keyDown.keyCode) {
                case kbCtrlQ:
                    delete driver;
                    std::printf("probe done\n");
                    return 0;
                case kbCtrlW: return 0;
                case kbCtrlX: std::exit(3);
                case kbCtrlT:
                    tuiRestoreTerminal();
                    _exit(9);
                case kbCtrlR:
                    // The line is printed and flushed between `suspend` and `resume`, so it is
                    // written while the driver is suspended.
                    driver->suspend();
                    std::printf("probe suspended\n");
                    std::fflush(stdout);
                    driver->resume();
                    break;
                default:
                    if (measure && e.keyDown.keyCode == 'L')
                        changedLine = !changedLine;
                    break;
                }
            }
            // Under --measure, events are not shown, so a redraw changes only row 17 and the
            // clock.
            if (!measure) {
                shown.push_back(describe(e));
                if (shown.size() > 6)
                    shown.pop_front();
            }
            draw(std::time(nullptr));
        } else if (showClock && std::time(nullptr) != lastSecond) {
            lastSecond = std::time(nullptr);
            draw(lastSecond);
        }
    }
}
