#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <random>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "terminal_driver.h"
#include "win32/cp437.h"
#include "tui/keys.h"

namespace {

using Clock = std::chrono::steady_clock;

// The real driver with its input on a pipe and its output in a file, so that
// a test can type and count the bytes written.
class DriverOnFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        input_ = fdopen(fds[0], "r");
        typing_ = fds[1];
        output_ = std::tmpfile();
        ASSERT_TRUE(input_ && output_);
        TerminalConnection c;
        c.input = input_;
        c.output = output_;
        c.term = "tmux-256color";
        c.ownsProcess = false;
        c.width = 80;
        c.height = 25;
        c.inTmux = false;
        c.inScreen = false;
        c.codeset = "UTF-8";
        driver_ = openTerminalDriver(c);
        frame_.assign(80 * 25, TScreenCell{0xB1, 0x71});
        for (int x = 0; x < 80; ++x) {
            cell(x, 0) = {' ', 0x70};
            cell(x, 24) = {' ', 0x70};
        }
    }
    void TearDown() override {
        driver_.reset();
        if (typing_ >= 0)
            close(typing_);
        std::fclose(input_);
        std::fclose(output_);
    }

    TScreenCell& cell(int x, int y) { return frame_[std::size_t(y * 80 + x)]; }
    void text(int x, int y, const std::string& s, TColorAttr attr) {
        for (std::size_t i = 0; i < s.size(); ++i)
            cell(x + int(i), y) = {uchar(s[i]), attr};
    }
    long written() {
        struct stat st {};
        fstat(fileno(output_), &st);
        return long(st.st_size);
    }
    long flushCost() {
        const long before = written();
        driver_->flush(frame_.data(), 80, 25);
        return written() - before;
    }
    void type(const std::string& bytes) {
        ASSERT_EQ(write(typing_, bytes.data(), bytes.size()), ssize_t(bytes.size()));
    }

    std::FILE* input_ = nullptr;
    std::FILE* output_ = nullptr;
    int typing_ = -1;
    std::unique_ptr<TDisplayDriver> driver_;
    std::vector<TScreenCell> frame_;
};

// What a terminal shows after the bytes the driver wrote, for the sequences
// the driver uses with the entries below: cursor addressing and moves to the
// right, colours and emphasis (SGR), repeat (REP), erasing characters and
// the rest of the line in the current background, clearing the screen, UTF-8
// text. Modes, character sets and cursor shapes are read and ignored.
// What a model terminal does beyond its entry's word: whether it repeats a
// character beyond ASCII (tmux without $TMUX does not).
struct Keeps {
    bool repeatAfterNonAscii = true;
    // An 8-bit terminal (Latin-1 bytes, VT100 line drawing through SO/SI or
    // ESC ( 0), not UTF-8.
    bool eightBit = false;
};

class ModelTerminal {
public:
    struct Cell {
        char32_t ch = U' ';
        int fg = -1, bg = -1;  // -1: the terminal's default
        bool bold = false, blink = false;
    };

    ModelTerminal(int width, int height, Keeps keeps = {})
        : width_(width), height_(height), cells_(std::size_t(width * height)), keeps_(keeps) {}

    void feed(const std::string& bytes) {
        for (std::size_t i = 0; i < bytes.size();) {
            const auto b = static_cast<unsigned char>(bytes[i]);
            if (b == 0x1B) {
                i = escape(bytes, i + 1);
            } else if (b == '\r') {
                x_ = 0;
                wrap_ = false;
                ++i;
            } else if (b == '\n') {
                lineFeed();
                ++i;
            } else if (b == 0x0E || b == 0x0F) {
                lineDrawing_ = b == 0x0E;
                ++i;
            } else if (b < 0x20) {
                ++i;
            } else if (keeps_.eightBit) {
                print(lineDrawing_ ? vt100(b) : char32_t(b));
                ++i;
            } else {
                int length = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
                char32_t c = length == 1 ? b : b & (0x7F >> length);
                for (int k = 1; k < length; ++k)
                    c = (c << 6) | (bytes[i + std::size_t(k)] & 0x3F);
                print(c);
                i += std::size_t(length);
            }
        }
    }
    const Cell& at(int x, int y) const { return cells_[std::size_t(y * width_ + x)]; }

private:
    std::size_t escape(const std::string& s, std::size_t i) {
        if (i >= s.size())
            return i;
        if (s[i] == '(' || s[i] == ')') {
            if (s[i] == '(' && i + 1 < s.size())
                lineDrawing_ = s[i + 1] == '0';
            return i + 2;
        }
        if (s[i] == 'M') {  // reverse index
            if (y_ == top_)
                scroll(top_, bottom_, -1);
            else if (y_ > 0)
                --y_;
            wrap_ = false;
            return i + 1;
        }
        if (s[i] != '[')
            return i + 1;
        ++i;
        const bool isPrivate = i < s.size() && (s[i] == '?' || s[i] == '>');
        if (isPrivate)
            ++i;
        std::vector<int> p(1, 0);
        bool intermediate = false;
        for (; i < s.size(); ++i) {
            const char c = s[i];
            if (c >= '0' && c <= '9')
                p.back() = p.back() * 10 + (c - '0');
            else if (c == ';')
                p.push_back(0);
            else if (c >= 0x20 && c <= 0x2F)
                intermediate = true;
            else
                break;
        }
        if (i >= s.size() || isPrivate || intermediate)
            return i + 1;
        const int n = std::max(p[0], 1);
        switch (s[i]) {
        case 'H': x_ = std::max(p.size() > 1 ? p[1] : 1, 1) - 1; y_ = std::max(p[0], 1) - 1; wrap_ = false; break;
        case 'C': x_ = std::min(x_ + n, width_ - 1); wrap_ = false; break;
        case 'b':
            if (keeps_.repeatAfterNonAscii || last_ < 0x80)
                for (int k = 0; k < n && last_; ++k) print(last_);
            break;
        case 'X': for (int k = 0; k < n && x_ + k < width_; ++k) erase(x_ + k, y_); break;
        case 'K': for (int k = x_; k < width_; ++k) erase(k, y_); break;
        case 'J': for (int k = y_ * width_ + x_; k < width_ * height_; ++k) erase(k % width_, k / width_); break;
        case 'm': sgr(p); break;
        case 'r':  // the scroll region; the cursor goes home
            top_ = std::max(p[0], 1) - 1;
            bottom_ = (p.size() > 1 && p[1] > 0 ? p[1] : height_) - 1;
            x_ = y_ = 0;
            wrap_ = false;
            break;
        case 'S': scroll(top_, bottom_, n); break;
        case 'T': scroll(top_, bottom_, -n); break;
        case 'L':
        case 'M':  // lines inserted or deleted at the cursor, within the region
            if (y_ >= top_ && y_ <= bottom_)
                scroll(y_, bottom_, s[i] == 'M' ? n : -n);
            x_ = 0;
            wrap_ = false;
            break;
        default: break;
        }
        return i + 1;
    }
    // The VT100 line-drawing glyphs, as xterm shows them.
    static char32_t vt100(unsigned char b) {
        static const std::u32string letters = U"`afgjklmnopqrstuvwxyz{|}~";
        static const std::u32string glyphs = U"◆▒°±┘┐┌└┼⎺⎻─⎼⎽├┤┴┬│≤≥π≠£·";
        const std::size_t k = letters.find(char32_t(b));
        return k == std::u32string::npos ? char32_t(b) : glyphs[k];
    }
    void lineFeed() {
        if (y_ == bottom_)
            scroll(top_, bottom_, 1);
        else if (y_ < height_ - 1)
            ++y_;
        wrap_ = false;
    }
    // Rows top..bottom move up by `by` (down when negative); the rows that
    // come in are blank in the current background.
    void scroll(int top, int bottom, int by) {
        const int count = bottom - top + 1;
        std::vector<Cell> moved(std::size_t(count * width_));
        for (int y = 0; y < count; ++y)
            for (int x = 0; x < width_; ++x) {
                const int from = y + by;
                Cell c;
                c.bg = pen_.bg;
                c.blink = pen_.blink;
                if (from >= 0 && from < count)
                    c = cells_[std::size_t((top + from) * width_ + x)];
                moved[std::size_t(y * width_ + x)] = c;
            }
        std::copy(moved.begin(), moved.end(), cells_.begin() + std::ptrdiff_t(top * width_));
    }
    void sgr(const std::vector<int>& p) {
        for (std::size_t k = 0; k < p.size(); ++k) {
            const int v = p[k];
            if (v == 0) pen_ = Cell{};
            else if (v == 1) pen_.bold = true;
            else if (v == 5) pen_.blink = true;
            else if (v >= 30 && v <= 37) pen_.fg = v - 30;
            else if (v >= 90 && v <= 97) pen_.fg = v - 90 + 8;
            else if (v >= 40 && v <= 47) pen_.bg = v - 40;
            else if (v >= 100 && v <= 107) pen_.bg = v - 100 + 8;
        }
    }
    void print(char32_t c) {
        if (wrap_) {
            x_ = 0;
            y_ = std::min(y_ + 1, height_ - 1);
            wrap_ = false;
        }
        Cell cell = pen_;
        cell.ch = c;
        cells_[std::size_t(y_ * width_ + x_)] = cell;
        last_ = c;
        if (x_ == width_ - 1)
            wrap_ = true;
        else
            ++x_;
    }
    void erase(int x, int y) {
        Cell cell;
        cell.bg = pen_.bg;  // back colour erase
        cell.blink = pen_.blink;
        cells_[std::size_t(y * width_ + x)] = cell;
    }

    int width_, height_;
    std::vector<Cell> cells_;
    Keeps keeps_;
    bool lineDrawing_ = false;
    Cell pen_;
    int x_ = 0, y_ = 0;
    int top_ = 0, bottom_ = height_ - 1;
    bool wrap_ = false;
    char32_t last_ = 0;
};

// How the entries show a framework cell: with 16 colours as they are; with 8
// the bright foreground as bold and the bright background as blink.
bool shownAs(const ModelTerminal::Cell& shown, TScreenCell cell, bool eightColours) {
    static constexpr int ansi[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
    const int fg = eightColours ? ansi[cell.attr & 7] : ansi[cell.attr & 15];
    const int bg = eightColours ? ansi[(cell.attr >> 4) & 7] : ansi[cell.attr >> 4];
    if (shown.ch != win32::cp437ToUnicode[cell.ch] || shown.bg != bg)
        return false;
    if (eightColours && shown.blink != bool(cell.attr & 0x80))
        return false;
    if (shown.ch == U' ')
        return true;  // a blank shows no foreground
    return shown.fg == fg && (!eightColours || shown.bold == bool(cell.attr & 0x08));
}

// How an 8-bit terminal shows a framework cell: ASCII (and in Latin-1 its
// letters) as they are, lines, corners and shades as line-drawing glyphs, anything else
// as some ASCII character; the colours as shownAs has them.
bool shownInEightBits(const ModelTerminal::Cell& shown, TScreenCell cell, bool eightColours, bool latin1) {
    const char32_t c = win32::cp437ToUnicode[cell.ch];
    ModelTerminal::Cell as = shown;
    as.ch = c;
    if (!shownAs(as, cell, eightColours))
        return false;
    if (c < 0x80 || (latin1 && c >= 0xA0 && c <= 0xFF))
        return shown.ch == c;
    const bool lines = (c >= 0x2500 && c <= 0x256C) || (c >= 0x2591 && c <= 0x2593);
    const bool drawn = (shown.ch >= 0x2500 && shown.ch <= 0x259F) || (shown.ch >= 0x23BA && shown.ch <= 0x23BD);
    return lines ? drawn || shown.ch < 0x80 : shown.ch < 0x80 || drawn || shown.ch == U'°' || shown.ch == U'·';
}

long msSince(Clock::time_point t) {
    return long(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - t).count());
}

}  // namespace

TEST_F(DriverOnFilesTest, WritesOnlyWhatChanged) {
    EXPECT_EQ(driver_->size(), (TPoint{80, 25}));
    text(1, 0, "File  Edit  Window", 0x70);
    EXPECT_GT(flushCost(), 2000);  // the first frame is written whole

    EXPECT_EQ(flushCost(), 0);  // an identical frame writes nothing
    driver_->setCursor(0, 0, false, false);
    EXPECT_EQ(flushCost(), 0);

    // A clock of 8 cells changing costs the cells and one cursor address.
    text(72, 0, "12:00:01", 0x70);
    const long clock = flushCost();
    EXPECT_GT(clock, 8);
    EXPECT_LT(clock, 30);

    // One whole line of an 80x25 screen, every cell different.
    text(0, 12, std::string(80, 'A'), 0x1F);
    flushCost();
    text(0, 12, std::string(80, 'B'), 0x1F);
    EXPECT_LT(flushCost(), 100);
}

TEST_F(DriverOnFilesTest, TheCursorIsWrittenOnlyWhenItChanges) {
    flushCost();
    driver_->setCursor(5, 3, true, true);
    EXPECT_GT(flushCost(), 0);
    driver_->setCursor(5, 3, true, true);
    EXPECT_EQ(flushCost(), 0);
    driver_->setCursor(6, 3, true, true);
    const long moved = flushCost();
    EXPECT_GT(moved, 0);
    EXPECT_LT(moved, 12);  // one cursor address, no shape or visibility again
}

TEST_F(DriverOnFilesTest, WaitsForInputWithoutSpinning) {
    TEvent e{};
    auto start = Clock::now();
    EXPECT_FALSE(driver_->getEvent(e, 40));
    EXPECT_GE(msSince(start), 39);

    // A lone ESC becomes Esc once the short wait is over, not at once and
    // not only at the caller's timeout.
    type("\x1b");
    start = Clock::now();
    ASSERT_TRUE(driver_->getEvent(e, 2000));
    EXPECT_EQ(e.keyDown.keyCode, kbEsc);
    EXPECT_GE(msSince(start), 20);
    EXPECT_LT(msSince(start), 1000);

    // ESC with its key in one read is Alt at once.
    type("\x1bx");
    start = Clock::now();
    ASSERT_TRUE(driver_->getEvent(e, 2000));
    EXPECT_EQ(e.keyDown.keyCode, kbAltX);
    EXPECT_LT(msSince(start), 20);

    // The rest of a sequence that arrives later still joins it.
    type("\x1b[1");
    EXPECT_FALSE(driver_->getEvent(e, 0));
    type("7;2~");
    ASSERT_TRUE(driver_->getEvent(e, 2000));
    EXPECT_EQ(e.keyDown.keyCode, kbShiftF6);
}

TEST_F(DriverOnFilesTest, ClosedInputDoesNotSpin) {
    close(typing_);
    typing_ = -1;
    rusage before{}, after{};
    getrusage(RUSAGE_SELF, &before);
    TEvent e{};
    const auto start = Clock::now();
    for (int i = 0; i < 5; ++i)
        EXPECT_FALSE(driver_->getEvent(e, 40));
    EXPECT_GE(msSince(start), 190);
    getrusage(RUSAGE_SELF, &after);
    auto cpuMs = [](const rusage& r) {
        return (r.ru_utime.tv_sec + r.ru_stime.tv_sec) * 1000L + (r.ru_utime.tv_usec + r.ru_stime.tv_usec) / 1000L;
    };
    EXPECT_LT(cpuMs(after) - cpuMs(before), 100);
}

namespace {

// The real driver writing into a file, with what it wrote so far handed out
// piece by piece.
struct DriverIntoFile {
    // `answer`: what the terminal answers to the driver's questions at the
    // start (they are answered before they are asked).
    DriverIntoFile(const char* term, int columns, int rows, bool inTmux, const std::string& answer = {},
                   const char* codeset = "UTF-8")
        : width(columns), height(rows) {
        int fds[2];
        if (pipe(fds) == 0) {
            if (!answer.empty() && write(fds[1], answer.data(), answer.size()) != ssize_t(answer.size()))
                ADD_FAILURE() << "the answer was not written";
            close(fds[1]);
            input = fdopen(fds[0], "r");
        }
        output = std::tmpfile();
        TerminalConnection c;
        c.input = input;
        c.output = output;
        c.term = term;
        c.ownsProcess = false;
        c.width = width;
        c.height = height;
        c.inTmux = inTmux;
        c.inScreen = false;
        c.codeset = codeset;
        driver = openTerminalDriver(c);
    }
    ~DriverIntoFile() {
        driver.reset();
        std::fclose(input);
        std::fclose(output);
    }
    std::string flush(const std::vector<TScreenCell>& frame) {
        driver->flush(frame.data(), width, height);
        std::string bytes;
        char buffer[65536];
        ssize_t n;
        while ((n = pread(fileno(output), buffer, sizeof buffer, offset)) > 0) {
            bytes.append(buffer, std::size_t(n));
            offset += n;
        }
        return bytes;
    }

    int width, height;
    std::FILE* input;
    std::FILE* output;
    off_t offset = 0;
    std::unique_ptr<TDisplayDriver> driver;
};

// The cursor position reports of a terminal that repeated the probe's
// letter and shade, and of one that repeated only the letter.
const char* const repeatsAll = "\x1b[2;5R";
const char* const repeatsAscii = "\x1b[2;4R";

// A desktop: menu bar, the shaded background, a status line.
std::vector<TScreenCell> desktopFrame(int width, int height) {
    std::vector<TScreenCell> frame(std::size_t(width * height), TScreenCell{0xB0, 0x71});
    for (int x = 0; x < width; ++x) {
        frame[std::size_t(x)] = {' ', 0x70};
        frame[std::size_t((height - 1) * width + x)] = {' ', 0x70};
    }
    const std::string menu = "  =  File  Window  Info";
    for (std::size_t i = 0; i < menu.size(); ++i)
        frame[i] = {uchar(menu[i]), 0x70};
    return frame;
}

}  // namespace

// Whatever the entry offers (repeating a character, erasing blanks in the
// current background, moving right by a count) or lacks, the terminal ends
// up showing the frame: the first one, and after each of many changes of
// every kind (runs of one character, blanks, text, single cells).
TEST(TerminalOutput, TheTerminalShowsEveryFrameWhateverWaysTheEntryHas) {
    struct Entry {
        const char* term;
        bool inTmux, eightColours;
        const char* answer;  // to the question whether the terminal repeats
        Keeps keeps;
        const char* codeset = "UTF-8";
    };
    const Keeps asciiRepeatOnly{false};
    const Keeps eightBits{false, true};
    for (const Entry& e : {Entry{"xterm-256color", false, false, repeatsAll, {}},
                           Entry{"xterm-256color", false, false, repeatsAscii, asciiRepeatOnly},
                           Entry{"xterm-256color", false, false, "", asciiRepeatOnly},
                           Entry{"linux", false, true, "", {}},
                           Entry{"tmux-256color", false, false, "", {}},
                           Entry{"xterm-256color", true, false, "", asciiRepeatOnly},
                           Entry{"xterm-256color", false, false, repeatsAll, eightBits, "ISO-8859-1"},
                           Entry{"xterm-256color", false, false, "", eightBits, "ANSI_X3.4-1968"},
                           Entry{"linux", false, true, "", eightBits, "ISO-8859-1"}}) {
        SCOPED_TRACE(std::string(e.term) + (e.inTmux ? " in tmux" : "") + " answering " + e.answer + " in " +
                     e.codeset);
        const int width = 100, height = 30;
        DriverIntoFile out(e.term, width, height, e.inTmux, e.answer, e.codeset);
        ModelTerminal terminal(width, height, e.keeps);
        std::vector<TScreenCell> frame = desktopFrame(width, height);
        std::mt19937 random(7);
        auto pick = [&](int n) { return int(random() % unsigned(n)); };
        for (int round = 0; round < 300; ++round) {
            if (round > 0) {
                const int x0 = pick(width), y0 = pick(height);
                const int w = 1 + pick(round % 3 == 0 ? width : 12), h = 1 + pick(4);
                const uchar glyphs[] = {' ', 0xB0, 0xB1, 0xDB, 0xC4, 'A', 0x00, 0xFF, 0x82, 0xE1, 0xFE, 0x18};
                const uchar fill = glyphs[pick(12)];
                const TColorAttr attr = TColorAttr(pick(256));
                // A fill, text, a window (a frame round blanks), or rows of a
                // window that scroll by a row or a few, a new row coming in.
                const int kind = pick(4);
                if (kind == 3) {
                    const int by = pick(2) ? 1 + pick(3) : -1 - pick(3);
                    const int top = pick(height), bottom = std::min(height - 1, top + 2 + pick(height));
                    const int left = pick(3) ? 0 : pick(width / 2), right = pick(3) ? width : left + 1 + pick(width / 2);
                    std::vector<TScreenCell> before = frame;
                    for (int y = top; y <= bottom; ++y)
                        for (int x = left; x < right; ++x) {
                            const int from = y + by;
                            frame[std::size_t(y * width + x)] = from >= top && from <= bottom
                                ? before[std::size_t(from * width + x)]
                                : TScreenCell{uchar('a' + pick(26)), attr};
                        }
                }
                const int x1 = std::min(width, x0 + w) - 1, y1 = std::min(height, y0 + h) - 1;
                for (int y = y0; y <= y1 && kind != 3; ++y)
                    for (int x = x0; x <= x1; ++x) {
                        uchar ch = kind == 0 ? fill : kind == 1 ? uchar('a' + pick(26)) : ' ';
                        if (kind == 2 && (x == x0 || x == x1))
                            ch = 0xBA;
                        frame[std::size_t(y * width + x)] = {ch, attr};
                    }
            }
            terminal.feed(out.flush(frame));
            int wrong = 0;
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x)
                    if (!(e.keeps.eightBit
                              ? shownInEightBits(terminal.at(x, y), frame[std::size_t(y * width + x)], e.eightColours,
                                                 std::string(e.codeset) == "ISO-8859-1")
                              : shownAs(terminal.at(x, y), frame[std::size_t(y * width + x)], e.eightColours)) &&
                        wrong++ < 3)
                        ADD_FAILURE() << "round " << round << ": cell " << x << "," << y << " shows U+" << std::hex
                                      << unsigned(terminal.at(x, y).ch) << " for " << unsigned(frame[std::size_t(y * width + x)].ch);
            if (wrong)
                break;
        }
    }
}

// An editor window scrolled by one line: where the entry can move rows (a
// scroll region, inserting and deleting lines) they are moved and only the
// new line is written, in a window as wide as the screen or narrower; the
// terminal shows the frame either way.
TEST(TerminalOutput, RowsThatMovedAreMovedOnTheTerminal) {
    struct Entry {
        const char* term;
        int width, height;
        bool eightColours;
    };
    for (const Entry& e : {Entry{"xterm-256color", 80, 25, false}, Entry{"xterm-256color", 250, 80, false},
                           Entry{"linux", 80, 25, true}, Entry{"tmux-256color", 250, 80, false}}) {
        for (const int left : {0, 10}) {
            SCOPED_TRACE(std::string(e.term) + " " + std::to_string(e.width) + " window at " + std::to_string(left));
            DriverIntoFile out(e.term, e.width, e.height, false, repeatsAll);
            ModelTerminal terminal(e.width, e.height);
            std::vector<TScreenCell> frame = desktopFrame(e.width, e.height);
            auto at = [&](int x, int y) -> TScreenCell& { return frame[std::size_t(y * e.width + x)]; };
            const int right = e.width - left - 1, top = 1, bottom = e.height - 2;
            int next = 0;
            auto line = [&](int y) {
                const std::string text = "line " + std::to_string(next++) + " of the text, with words";
                for (int x = left; x <= right; ++x) {
                    const std::size_t i = std::size_t(x - left - 1);
                    at(x, y) = {x == left || x == right ? uchar(0xBA) : i < text.size() ? uchar(text[i]) : uchar(' '), 0x1E};
                }
            };
            for (int y = top; y <= bottom; ++y)
                line(y);
            terminal.feed(out.flush(frame));
            for (int step = 0; step < 3; ++step) {
                for (int y = top; y < bottom; ++y)
                    for (int x = left; x <= right; ++x)
                        at(x, y) = at(x, y + 1);
                line(bottom);
                const std::string bytes = out.flush(frame);
                terminal.feed(bytes);
                // About the new row's cells (all of them where blanks cannot
                // be erased or shades repeated), not the window's.
                EXPECT_LT(bytes.size(), std::size_t(e.width) * 2 + 60);
            }
            int wrong = 0;
            for (int y = 0; y < e.height; ++y)
                for (int x = 0; x < e.width; ++x)
                    if (!shownAs(terminal.at(x, y), frame[std::size_t(y * e.width + x)], e.eightColours) && wrong++ < 3)
                        ADD_FAILURE() << "cell " << x << "," << y;
        }
    }
}

// A wide desktop is a few bytes a row where the terminal showed that it
// repeats the shade; where it repeats only ASCII, does not answer, or is a
// tmux pane under a TERM that claims rep, every cell is written out.
TEST(TerminalOutput, RunsOfOneCharacterAreRepeatedWhereTheTerminalCan) {
    const std::vector<TScreenCell> frame = desktopFrame(250, 80);
    DriverIntoFile xterm("xterm-256color", 250, 80, false, repeatsAll);
    EXPECT_LT(xterm.flush(frame).size(), 3000u);
    for (const char* answer : {repeatsAscii, "", "\x1b[2;3R"}) {
        DriverIntoFile other("xterm-256color", 250, 80, false, answer);
        EXPECT_GT(other.flush(frame).size(), 3u * 250 * 78) << answer + 1;
    }
    DriverIntoFile tmux("xterm-256color", 250, 80, true);
    EXPECT_GT(tmux.flush(frame).size(), 3u * 250 * 78);

    // Keys typed around the answer stay keys; the answer is no key.
    DriverIntoFile typed("xterm-256color", 250, 80, false, std::string("q") + repeatsAll + "w");
    EXPECT_LT(typed.flush(frame).size(), 3000u);
    std::string keys;
    TEvent e{};
    while (typed.driver->getEvent(e, 50))
        if (e.what == evKeyDown)
            keys += char(e.keyDown.charScan.charCode);
    EXPECT_EQ(keys, "qw");
}
