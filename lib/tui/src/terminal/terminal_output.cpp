#include "terminal_output.h"

#include <algorithm>
#include <cerrno>
#include <unistd.h>

#include "win32/cp437.h"
#include "win32/utf8.h"
#include "row_shift.h"
#include "terminfo.h"

namespace {

// BIOS colour numbers in the terminal's order: red and blue change places.
constexpr int biosToAnsi[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};

}  // namespace

void TerminalOutput::start(int fd, bool cellByCell, const CharacterSet& characters) {
    fd_ = fd;
    characters_ = characters;
    smacs_ = terminfoString("smacs");
    rmacs_ = terminfoString("rmacs");
    cup_ = terminfoString("cup");
    cuf_ = terminfoString("cuf");
    setaf_ = terminfoString("setaf");
    setab_ = terminfoString("setab");
    sgr0_ = terminfoString("sgr0");
    bold_ = terminfoString("bold");
    blink_ = terminfoString("blink");
    reverse_ = terminfoString("rev");
    civis_ = terminfoString("civis");
    cnorm_ = terminfoString("cnorm");
    cvvis_ = terminfoString("cvvis");
    shape_ = terminfoString("Ss");
    clear_ = terminfoString("clear");
    csr_ = terminfoString("csr");
    ind_ = terminfoString("ind");
    ri_ = terminfoString("ri");
    indn_ = terminfoString("indn");
    rin_ = terminfoString("rin");
    il_ = terminfoString("il");
    dl_ = terminfoString("dl");
    il1_ = terminfoString("il1");
    dl1_ = terminfoString("dl1");
    rep_ = cellByCell ? std::string() : terminfoString("rep");
    // rep takes its character as one byte. Any other glyph can take that
    // byte's place where the sequence begins with the character.
    const std::string repeated = terminfoExpand(rep_, 'x', 3);
    repeatAnyCharacter_ = !repeated.empty() && repeated[0] == 'x' && repeated.find('x', 1) == std::string::npos;
    repeats_ = Repeats::unknown;
    // Only UTF-8 has a repeatable glyph beyond ASCII to ask about.
    const std::string question =
        repeatAnyCharacter_ && characters_.isUtf8() ? RepeatProbe::question(cup_, rep_) : std::string();
    if (!characters_.isUtf8())
        out_ += terminfoString("enacs");  // some terminals need the alternate set made ready
    repeatsAsked_ = !question.empty();
    out_ += question;  // the clear below wipes what it drew
    // Erased cells take the current background only where the terminal
    // erases with it.
    ech_ = el_ = {};
    if (!cellByCell && terminfoFlag("bce")) {
        ech_ = terminfoString("ech");
        el_ = terminfoString("el");
    }
    skipLastCell_ = terminfoFlag("am") && !terminfoFlag("xenl");
    const int colours = terminfoNumber("colors");
    colours_ = setaf_.empty() || setab_.empty() ? Colours::none
             : colours >= 16 ? Colours::sixteen : colours >= 8 ? Colours::eight : Colours::none;
    reset();
}

void TerminalOutput::forget() {
    whole_ = true;
    atX_ = atY_ = -1;
    fg_ = bg_ = emphasis_ = attr_ = -1;
    alternate_ = -1;
    shownVisible_ = shownBlock_ = -1;
}

// The cheaper of an address and, on the same row to the right, a move by
// a count.
std::string TerminalOutput::moveBytes(int x, int y) const {
    std::string move = terminfoExpand(cup_, y, x);
    if (y == atY_ && atX_ >= 0 && x > atX_ && !cuf_.empty()) {
        std::string right = terminfoExpand(cuf_, x - atX_);
        if (!right.empty() && right.size() < move.size())
            move = std::move(right);
    }
    return move;
}

void TerminalOutput::moveTo(int x, int y) {
    if (x == atX_ && y == atY_)
        return;
    out_ += moveBytes(x, y);
    atX_ = x;
    atY_ = y;
}

void TerminalOutput::attribute(TColorAttr a) {
    if (a == attr_)
        return;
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
        emphasis = (a & 0x08 ? 1 : 0) | (a & 0x70 ? 4 : 0);
        break;
    }
    if (emphasis != emphasis_) {
        out_ += sgr0_;  // the only way to turn emphasis off; it resets colours too
        alternate_ = -1;  // and, in some entries, the character set
        if (emphasis & 1) out_ += bold_;
        if (emphasis & 2) out_ += blink_;
        if (emphasis & 4) out_ += reverse_;
        emphasis_ = emphasis;
        fg_ = bg_ = -1;
    }
    if (colours_ != Colours::none) {
        if (fg != fg_) out_ += terminfoExpand(setaf_, biosToAnsi[fg]);
        if (bg != bg_) out_ += terminfoExpand(setab_, biosToAnsi[bg]);
        fg_ = fg;
        bg_ = bg;
    }
    attr_ = a;
}

void TerminalOutput::characterSetFor(uchar ch) {
    if (characters_.isUtf8())
        return;
    const int alternate = characters_.alternate(ch) ? 1 : 0;
    if (alternate != alternate_) {
        out_ += alternate ? smacs_ : rmacs_;
        alternate_ = alternate;
    }
}

void TerminalOutput::glyph(uchar ch) {
    characterSetFor(ch);
    out_ += characters_.bytes(ch);
    // After the last column the cursor waits to wrap: its place is unknown.
    atX_ = atX_ + 1 >= columns_ ? -1 : atX_ + 1;
}

bool TerminalOutput::canRepeat(uchar ch) const {
    const char32_t c = win32::cp437ToUnicode[ch];
    if (rep_.empty() || repeats_ == Repeats::none)
        return false;
    return (c >= 0x20 && c < 0x7F) || (repeatAnyCharacter_ && repeats_ == Repeats::any && characters_.isUtf8());
}

void TerminalOutput::sameCells(uchar ch, int count, bool toLineEnd) {
    const char32_t c = win32::cp437ToUnicode[ch];
    const std::string& one = characters_.bytes(ch);
    std::string best;
    std::size_t bestCost = one.size() * std::size_t(count);  // the cells written out
    int advance = count;  // how far the cursor moves
    // `extra`: bytes that the way costs later (a move after an erase).
    auto consider = [&](std::string bytes, std::size_t extra, int moves) {
        if (!bytes.empty() && bytes.size() + extra < bestCost) {
            bestCost = bytes.size() + extra;
            best = std::move(bytes);
            advance = moves;
        }
    };
    if (count >= 2 && canRepeat(ch)) {
        // rep counts all the cells, the first one included.
        if (c < 0x80)
            consider(terminfoExpand(rep_, int(c), count), 0, count);
        else
            consider(one + terminfoExpand(rep_, 'x', count).substr(1), 0, count);
    }
    // Blanks can be erased in the current colours (not while blink or
    // reverse stand for colours); erasing leaves the cursor where it is.
    if (c == U' ' && colours_ != Colours::none && !(emphasis_ & 6)) {
        if (toLineEnd)
            consider(el_, 0, 0);
        if (count >= 2 && !ech_.empty())
            consider(terminfoExpand(ech_, count), toLineEnd ? 0 : moveBytes(atX_ + count, atY_).size(), 0);
    }
    if (best.empty()) {
        for (int i = 0; i < count; ++i)
            glyph(ch);
        return;
    }
    if (advance > 0)
        characterSetFor(ch);  // a repeat writes the glyph
    out_ += best;
    if (advance > 0)
        atX_ = atX_ + advance >= columns_ ? -1 : atX_ + advance;
}

void TerminalOutput::setTerminalSize(int width, int height) {
    columns_ = width;
    rows_ = height;
}

void TerminalOutput::write(const TScreenCell* cells, int width, int height) {
    if (width <= 0 || height <= 0)
        return;
    if (width != width_ || height != height_) {
        last_.assign(std::size_t(width) * std::size_t(height), TScreenCell{});
        width_ = width;
        height_ = height;
        whole_ = true;
    }
    // A frame drawn before the framework learnt of a resize is clipped: a
    // row longer than the terminal would wrap, and on the last row scroll.
    const int rows = std::min(height, rows_);
    if (whole_ || !writeShifted(cells, width, rows))
        writeCells(cells, last_.data(), nullptr, width, rows);
    if (cells != last_.data())
        std::copy(cells, cells + last_.size(), last_.begin());
    whole_ = false;
    if (!out_.empty() || shownVisible_ < 0 || !(cursor_ == placed_))
        placeCursor();
    flushBytes();
}

// Moves the rows top..bottom by `by` (up when positive); empty when the
// entry cannot. The cursor's place is unknown afterwards.
std::string TerminalOutput::shiftBytes(int top, int bottom, int by) const {
    const int n = by > 0 ? by : -by;
    auto times = [](const std::string& one, int count) {
        std::string all;
        for (int i = 0; i < count; ++i)
            all += one;
        return all;
    };
    std::string best;
    auto consider = [&best](std::string bytes) {
        if (!bytes.empty() && (best.empty() || bytes.size() < best.size()))
            best = std::move(bytes);
    };
    // In a scroll region (setting one puts the cursor at the top left).
    const std::string& one = by > 0 ? ind_ : ri_;
    const std::string& many = by > 0 ? indn_ : rin_;
    if (!csr_.empty() && (!one.empty() || !many.empty())) {
        const std::string at = terminfoExpand(cup_, by > 0 ? bottom : top, 0);
        const std::string moves = n > 1 && !many.empty() ? terminfoExpand(many, n)
                                : !one.empty()           ? times(one, n)
                                                         : terminfoExpand(many, n);
        consider(terminfoExpand(csr_, top, bottom) + at + moves + terminfoExpand(csr_, 0, rows_ - 1));
    }
    // Deleting lines at one end of the rows and inserting as many at the
    // other; the rows below stay where they are.
    auto lines = [&](const std::string& counted, const std::string& single) {
        return !counted.empty() ? terminfoExpand(counted, n) : single.empty() ? std::string() : times(single, n);
    };
    const std::string remove = lines(dl_, dl1_), insert = lines(il_, il1_);
    if (!remove.empty() && !insert.empty()) {
        std::string bytes;
        if (by > 0) {
            bytes = terminfoExpand(cup_, top, 0) + remove;
            if (bottom < rows_ - 1)
                bytes += terminfoExpand(cup_, bottom - n + 1, 0) + insert;
        } else {
            if (bottom < rows_ - 1)
                bytes = terminfoExpand(cup_, bottom - n + 1, 0) + remove;
            bytes += terminfoExpand(cup_, top, 0) + insert;
        }
        consider(std::move(bytes));
    }
    return best;
}

bool TerminalOutput::writeShifted(const TScreenCell* cells, int width, int rows) {
    // Whole rows of the terminal move: only a frame as wide as the terminal,
    // and not its last row where the terminal's last cell is never written.
    if (width != columns_ || rows < 3)
        return false;
    const RowShift shift = findRowShift(last_.data(), cells, width, rows);
    if (!shift.found() || (skipLastCell_ && shift.bottom == rows_ - 1))
        return false;
    const std::string moves = shiftBytes(shift.top, shift.bottom, shift.by);
    if (moves.empty())
        return false;

    // What the terminal knows; both ways start from it.
    struct Known {
        int atX, atY, fg, bg, emphasis, attr, alternate;
    };
    const auto known = [this] { return Known{atX_, atY_, fg_, bg_, emphasis_, attr_, alternate_}; };
    const auto take = [this](const Known& k) {
        atX_ = k.atX;
        atY_ = k.atY;
        fg_ = k.fg;
        bg_ = k.bg;
        emphasis_ = k.emphasis;
        attr_ = k.attr;
        alternate_ = k.alternate;
    };
    const Known before = known();
    const std::size_t start = out_.size();
    writeCells(cells, last_.data(), nullptr, width, rows);
    std::string plain = out_.substr(start);
    const Known afterPlain = known();
    out_.resize(start);
    take(before);

    // The terminal after the move: the moved rows, and new rows that show
    // nothing known (their colours depend on the terminal) and are written whole.
    std::vector<TScreenCell> shifted(last_.begin(), last_.begin() + std::ptrdiff_t(rows) * width);
    std::vector<char> forced(std::size_t(rows), 0);
    const int n = shift.by > 0 ? shift.by : -shift.by;
    auto rowAt = [&](std::vector<TScreenCell>& v, int y) { return v.begin() + std::ptrdiff_t(y) * width; };
    if (shift.by > 0) {
        std::copy(rowAt(shifted, shift.top + n), rowAt(shifted, shift.bottom + 1), rowAt(shifted, shift.top));
        for (int y = shift.bottom - n + 1; y <= shift.bottom; ++y)
            forced[std::size_t(y)] = 1;
    } else {
        std::copy_backward(rowAt(shifted, shift.top), rowAt(shifted, shift.bottom - n + 1),
                           rowAt(shifted, shift.bottom + 1));
        for (int y = shift.top; y < shift.top + n; ++y)
            forced[std::size_t(y)] = 1;
    }
    out_ += moves;
    atX_ = atY_ = -1;
    writeCells(cells, shifted.data(), forced.data(), width, rows);
    if (out_.size() - start < plain.size())
        return true;
    out_.resize(start);
    out_ += plain;
    take(afterPlain);
    return true;
}

void TerminalOutput::writeCells(const TScreenCell* cells, const TScreenCell* last, const char* forced, int width,
                                int rows) {
    for (int y = 0; y < rows; ++y) {
        const TScreenCell* row = cells + std::size_t(y) * std::size_t(width);
        const TScreenCell* old = last + std::size_t(y) * std::size_t(width);
        const bool all = whole_ || (forced && forced[y]);
        int w = std::min(width, columns_);
        if (skipLastCell_ && y == rows_ - 1 && w == columns_)
            --w;
        int x = 0;
        while (x < w) {
            if (!all && row[x] == old[x]) {
                ++x;
                continue;
            }
            // A run of changed cells; a few equal cells inside it cost less
            // than moving the cursor again.
            int end = x + 1;
            for (int k = end; k < w && k - end < 4; ++k)
                if (all || row[k] != old[k])
                    end = k + 1;
            // Each stretch of one character in one colour at a time.
            while (x < end) {
                int k = x + 1;
                while (k < end && row[k] == row[x])
                    ++k;
                moveTo(x, y);
                attribute(row[x].attr);
                sameCells(row[x].ch, k - x, k == columns_);
                x = k;
            }
        }
    }
}

void TerminalOutput::setCursor(int x, int y, bool visible, bool block) {
    cursor_ = {x, y, visible, block};
}

void TerminalOutput::placeCursor() {
    placed_ = cursor_;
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
            out_ += terminfoExpand(shape_, cursor_.block ? 1 : 3);
        } else {
            out_ += cursor_.block && !cvvis_.empty() ? cvvis_ : cnorm_;
        }
        shownVisible_ = 1;
        shownBlock_ = cursor_.block;
    }
}

void TerminalOutput::reset() {
    forget();
    // Moving rows counts on the scroll region being the whole terminal, as
    // it is left after each move; whatever set it before (curses at its
    // start, for the size it knew) is undone here.
    if (!csr_.empty() && rows_ > 0)
        out_ += terminfoExpand(csr_, 0, rows_ - 1);
    out_ += clear_;
    flushBytes();
}

void TerminalOutput::repaint() {
    reset();
    if (!last_.empty())
        write(last_.data(), width_, height_);
}

void TerminalOutput::send(const std::string& bytes) {
    out_ += bytes;
    flushBytes();
}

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
