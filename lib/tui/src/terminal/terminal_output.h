#pragma once
// The screen side of the terminal driver. It keeps the frame shown last and
// what it knows of the terminal (cursor position, colours, cursor shape), and
// writes only the cells that differ, as runs, with the terminal's own
// sequences from terminfo. Nothing at all is written when nothing changed.
// Where the entry has them, a run of one character is repeated (rep), blanks
// are erased in the current colours (ech, el, with bce) and the cursor moves
// right by a count (cuf), whichever costs fewer bytes than the cells.
#include <string>
#include <vector>

#include "character_set.h"
#include "repeat_probe.h"
#include "tui/driver.h"

class TerminalOutput {
public:
    // Reads the capabilities of curses' current terminal; `fd` receives the
    // output. With `cellByCell` runs are written out cell by cell whatever
    // the entry says (in a tmux pane, whose own description has neither rep
    // nor bce, under a TERM that claims them). Where the entry has rep for
    // any character, the terminal is asked whether it keeps it (RepeatProbe);
    // until repeatsAnswered tells, only ASCII is repeated.
    // Glyphs are written in `characters` (UTF-8 unless set otherwise).
    void start(int fd, bool cellByCell = false, const CharacterSet& characters = CharacterSet());
    // The terminal was asked whether it repeats characters.
    bool repeatsAsked() const { return repeatsAsked_; }
    void repeatsAnswered(Repeats repeats) { repeats_ = repeats; }
    // The terminal's size; cells outside it are not written.
    void setTerminalSize(int width, int height);
    // Shows a frame: the cells that changed, then the cursor where
    // setCursor put it.
    void write(const TScreenCell* cells, int width, int height);
    void setCursor(int x, int y, bool visible, bool block);
    // The terminal's contents and modes are unknown (after a resize): clears
    // it; the next frame is written whole.
    void reset();
    // Like reset, and writes the last frame again (the terminal was taken back).
    void repaint();
    // Extra bytes, in order with the rest.
    void send(const std::string& bytes);

private:
    enum class Colours { sixteen, eight, none };
    struct Cursor {
        int x = 0, y = 0;
        bool visible = false, block = false;
        friend bool operator==(const Cursor&, const Cursor&) = default;
    };
    void forget();
    std::string moveBytes(int x, int y) const;
    void moveTo(int x, int y);
    void attribute(TColorAttr a);
    void glyph(uchar ch);
    // Switches the alternate character set on or off for `ch`.
    void characterSetFor(uchar ch);
    // Writes `count` cells of one character from the cursor on, in the
    // current colours, in the cheapest way the terminal has. `toLineEnd`:
    // they are the row's last cells.
    void sameCells(uchar ch, int count, bool toLineEnd);
    bool canRepeat(uchar ch) const;
    // Writes the cells of `cells` that differ from `old` (all of them in the
    // rows marked in `forced`, when given).
    void writeCells(const TScreenCell* cells, const TScreenCell* old, const char* forced, int width, int rows);
    // Where rows of the last frame show again moved, moves them on the
    // terminal and writes the rest, when that costs fewer bytes than the
    // cells; false when it does not.
    bool writeShifted(const TScreenCell* cells, int width, int rows);
    std::string shiftBytes(int top, int bottom, int by) const;
    void placeCursor();
    void flushBytes();

    int fd_ = -1;
    Colours colours_ = Colours::none;
    std::string cup_, cuf_, setaf_, setab_, sgr0_, bold_, blink_, reverse_, civis_, cnorm_, cvvis_, shape_,
        clear_, rep_, ech_, el_, smacs_, rmacs_, csr_, ind_, ri_, indn_, rin_, il_, dl_, il1_, dl1_;
    bool repeatAnyCharacter_ = false;  // rep takes every glyph, not only ASCII
    CharacterSet characters_;
    bool repeatsAsked_ = false;
    Repeats repeats_ = Repeats::unknown;  // what the terminal showed it repeats
    bool skipLastCell_ = false;  // the terminal scrolls when its last cell is written

    std::vector<TScreenCell> last_;
    int width_ = 0, height_ = 0;  // of the last frame
    int columns_ = 0, rows_ = 0;  // of the terminal
    bool whole_ = true;

    // What the terminal is known to show; -1 is unknown.
    int atX_ = -1, atY_ = -1;
    int fg_ = -1, bg_ = -1, emphasis_ = -1, attr_ = -1;
    int alternate_ = -1;  // the alternate character set is on
    Cursor cursor_, placed_;
    int shownVisible_ = -1, shownBlock_ = -1;

    std::string out_;
};
