/*
 * Draws the framework's cell frames on a descriptor with the terminal's terminfo sequences. A copy
 * of the last frame lets write() send only changed runs, and the tracked cursor position, colours,
 * emphasis and cursor shape let it skip sequences that would change nothing. start() must come
 * first: it loads the capabilities and clears the screen. forget() drops all tracked state so that
 * the next write draws every cell; all bytes collect in out_ and leave in flushBytes().
 */
#include "terminal_output.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <unistd.h>

#include "win32/cp437.h"
#include "terminal_curses.h"

namespace {

// BIOS colour numbers in the terminal's order: red and blue change places.
constexpr int biosToAnsi[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};

// A terminfo string without its padding delays; empty when absent.
std::string capability(const char* name) {
    const char* s = tigetstr(const_cast<char*>(name));
    if (!s || s == reinterpret_cast<const char*>(-1))
        return {};
    std::string out;
    for (const char* p = s; *p; ++p) {
        if (p[0] == '$' && p[1] == '<') {
            if (const char* end = std::strchr(p, '>')) {
                p = end;
                continue;
            }
        }
        out += *p;
    }
    return out;
}

// Adds nothing when the capability is empty or tiparm fails.
void appendParam(std::string& out, const std::string& cap, int a, int b = 0) {
    if (!cap.empty())
        if (const char* s = tiparm(cap.c_str(), a, b))
            out += s;
}

// At most three bytes, so only code points below 0x10000. Example: 0x2591 becomes E2 96 91.
void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

}  // namespace

void TerminalOutput::start(int fd) {
    fd_ = fd;
    cup_ = capability("cup");
    setaf_ = capability("setaf");
    setab_ = capability("setab");
    sgr0_ = capability("sgr0");
    bold_ = capability("bold");
    blink_ = capability("blink");
    reverse_ = capability("rev");
    civis_ = capability("civis");
    cnorm_ = capability("cnorm");
    cvvis_ = capability("cvvis");
    shape_ = capability("Ss");
    clear_ = capability("clear");
    // With automatic margins but no xenl, writing the bottom-right cell scrolls the screen, so
    // that cell is never written.
    skipLastCell_ = tigetflag(const_cast<char*>("am")) == 1 && tigetflag(const_cast<char*>("xenl")) != 1;
    const int colours = tigetnum(const_cast<char*>("colors"));
    // No colours unless both setaf and setab exist.
    colours_ = setaf_.empty() || setab_.empty() ? Colours::none
             : colours >= 16 ? Colours::sixteen : colours >= 8 ? Colours::eight : Colours::none;
    forget();
    out_ += clear_;
    flushBytes();
}

void TerminalOutput::forget() {
    whole_ = true;
    // -1 means unknown, so the next move, colour, emphasis and cursor state are always sent.
    atX_ = atY_ = -1;
    fg_ = bg_ = emphasis_ = attr_ = -1;
    shownVisible_ = shownBlock_ = -1;
}

void TerminalOutput::moveTo(int x, int y) {
    if (x == atX_ && y == atY_)
        return;
    // cup takes the row first.
    appendParam(out_, cup_, y, x);
    atX_ = x;
    atY_ = y;
}

void TerminalOutput::attribute(TColorAttr a) {
    if (a == attr_)
        return;
    // The low nibble is the foreground, the next the background. With eight colours, 0x9E gives fg
    // 6, bg 1 and emphasis 3 (bold and blink), which setaf and setab send as 3 and 4.
    int fg = a & 15, bg = a >> 4, emphasis = 0;
    switch (colours_) {
    case Colours::sixteen:
        break;
    case Colours::eight:  // bright colours become bold and blink
        emphasis = (a & 0x08 ? 1 : 0) | (a & 0x80 ? 2 : 0);
        fg &= 7;
        bg &= 7;
        break;
    case Colours::none:
        // Without colours, a bright foreground becomes bold and any background other than black
        // becomes reverse.
        emphasis = (a & 0x08 ? 1 : 0) | (a & 0x70 ? 4 : 0);
        break;
    }
    if (emphasis != emphasis_) {
        out_ += sgr0_;  // the only way to turn emphasis off; it resets colours too
        if (emphasis & 1) out_ += bold_;
        if (emphasis & 2) out_ += blink_;
        if (emphasis & 4) out_ += reverse_;
        emphasis_ = emphasis;
        // sgr0 reset the colours, so both are sent again below.
        fg_ = bg_ = -1;
    }
    if (colours_ != Colours::none) {
        if (fg != fg_) appendParam(out_, setaf_, biosToAnsi[fg]);
        if (bg != bg_) appendParam(out_, setab_, biosToAnsi[bg]);
        fg_ = fg;
        bg_ = bg;
    }
    attr_ = a;
}

void TerminalOutput::glyph(uchar ch) {
    appendUtf8(out_, win32::cp437ToUnicode[ch]);
    // After the last column the cursor waits to wrap: its place is unknown.
    atX_ = atX_ + 1 >= columns_ ? -1 : atX_ + 1;
}

void TerminalOutput::setTerminalSize(int width, int height) {
    columns_ = width;
    rows_ = height;
}

void TerminalOutput::write(const TScreenCell* cells, int width, int height) {
    if (width <= 0 || height <= 0)
        return;
    if (width != width_ || height != height_) {
        // A new frame size throws away the last frame and forces a whole redraw.
        last_.assign(std::size_t(width) * std::size_t(height), TScreenCell{});
        width_ = width;
        height_ = height;
        whole_ = true;
    }
    // A frame drawn before the framework learnt of a resize is clipped: a
    // row longer than the terminal would wrap, and on the last row scroll.
    const int rows = std::min(height, rows_);
    for (int y = 0; y < rows; ++y) {
        const TScreenCell* row = cells + std::size_t(y) * std::size_t(width);
        const TScreenCell* old = last_.data() + std::size_t(y) * std::size_t(width);
        // Columns beyond the terminal are cut off, and so is the last cell of the last row when it
        // must be skipped.
        int w = std::min(width, columns_);
        if (skipLastCell_ && y == rows_ - 1 && w == columns_)
            --w;
        int x = 0;
        while (x < w) {
            if (!whole_ && row[x] == old[x]) {
                ++x;
                continue;
            }
            // A run of changed cells; a few equal cells inside it cost less
            // than moving the cursor again.
            int end = x + 1;
            // A run goes on across up to three equal cells: a change at 0, equal cells at 1 to 3
            // and a change at 4 make one run ending at 5, while a gap of four ends it.
            for (int k = end; k < w && k - end < 4; ++k)
                if (whole_ || row[k] != old[k])
                    end = k + 1;
            moveTo(x, y);
            for (; x < end; ++x) {
                attribute(row[x].attr);
                glyph(row[x].ch);
            }
        }
    }
    // repaint() passes last_ itself, and a copy onto itself is skipped.
    if (cells != last_.data())
        std::copy(cells, cells + last_.size(), last_.begin());
    whole_ = false;
    // Drawing moved the cursor, visibility may be unknown, or a different cursor was asked for.
    if (!out_.empty() || shownVisible_ < 0 || !(cursor_ == placed_))
        placeCursor();
    flushBytes();
}

void TerminalOutput::setCursor(int x, int y, bool visible, bool block) {
    // Only recorded; it shows on the next write.
    cursor_ = {x, y, visible, block};
}

void TerminalOutput::placeCursor() {
    placed_ = cursor_;
    // A cursor outside the terminal is hidden.
    const bool visible = cursor_.visible && cursor_.x >= 0 && cursor_.y >= 0 &&
                         cursor_.x < columns_ && cursor_.y < rows_;
    if (!visible) {
        if (shownVisible_ != 0)
            out_ += civis_;
        shownVisible_ = 0;
        return;
    }
    moveTo(cursor_.x, cursor_.y);
    if (shownVisible_ != 1 || shownBlock_ != int(cursor_.block)) {
        if (!shape_.empty()) {
            out_ += cnorm_;
            // Blinking block while inserting, otherwise a blinking underline.
            appendParam(out_, shape_, cursor_.block ? 1 : 3);
        } else {
            // Without a shape capability, a block uses cvvis when it exists, otherwise the normal
            // cursor.
            out_ += cursor_.block && !cvvis_.empty() ? cvvis_ : cnorm_;
        }
        shownVisible_ = 1;
        shownBlock_ = cursor_.block;
    }
}

void TerminalOutput::reset() {
    forget();
    out_ += clear_;
    flushBytes();
}

// With no frame drawn yet, only the screen is cleared.
void TerminalOutput::repaint() {
    reset();
    if (!last_.empty())
        write(last_.data(), width_, height_);
}

void TerminalOutput::send(const std::string& bytes) {
    out_ += bytes;
    flushBytes();
}

// Partial writes continue from where they stopped and EINTR retries; any other error drops what is
// left. out_ is emptied either way.
void TerminalOutput::flushBytes() {
    const char* p = out_.data();
    std::size_t n = out_.size();
    while (n > 0) {
        const ssize_t w = ::write(fd_, p, n);
        if (w < 0) {
            if (errno == EINTR)
                continue;
            break;
        }
        p += w;
        n -= std::size_t(w);
    }
    out_.clear();
}
