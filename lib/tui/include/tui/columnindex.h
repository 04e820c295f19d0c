#pragma once
// The screen columns of the long lines of the editor's text, remembered. A
// column is found by scanning the line from its start; on a line of
// megabytes that is the whole cost of a key. The index keeps a mark (a
// position and its column) every few kilobytes of the long lines last asked
// about (as many as a screen shows), so a column, or the byte at a column, is
// a scan of a few kilobytes from the nearest mark. It also remembers how far
// each line is known to run without a line end, and where it ends once that
// is seen.
#include <vector>
#include "tui/editbuffer.h"
#include "tui/types.h"

// The column after the character c that starts at column col: tabs stop at
// every eighth column; in a UTF-8 text the bytes that continue a sequence
// take no column of their own.
inline int columnAfter(int col, char c, bool utf8) {
    if (c == '\t') return (col | 7) + 1;
    if (utf8 && (uchar(c) & 0xC0) == 0x80) return col;
    return col + 1;
}

class TColumnIndex {
public:
    // Lines shorter than this are scanned as they are, without marks.
    static constexpr uint spacing = 4096;
    // The most lines remembered; the one asked about least recently goes.
    static constexpr size_t mostLines = 128;

    // Forgets the line (a new text, or columns counted another way).
    void reset();
    void setUtf8(bool on) {
        utf8 = on;
        reset();
    }

    // The column of p on the line that starts at lineStart (p on that line).
    int column(const TEditBuffer& text, uint lineStart, uint p);
    // The first character whose columns reach column on the line that starts
    // at lineStart, or the line's end (before a CR LF) when it is shorter; a
    // tab that covers the column is the one found. at is its column.
    uint position(const TEditBuffer& text, uint lineStart, int column, int& at);

    // The start of p's line when p lies in the part of a remembered line
    // known to hold no line end; false when that is not known.
    bool knownStart(uint p, uint& start) const;
    // The position of the '\n' that ends p's line, or the text's length:
    // remembered, or searched from as far as the line is known to run.
    uint newlineAfter(const TEditBuffer& text, uint p);

    // The text [from, to) was replaced by length bytes, newline telling
    // whether they hold a '\n'. What lies before the change stays known.
    void changed(uint from, uint to, uint length, bool newline);

private:
    struct Mark {
        uint pos;
        int col;
    };
    struct Line {
        uint start = 0;           // the line's start
        uint scanned = 0;         // no line end in [start, scanned)
        bool endKnown = false;
        uint end = 0;             // its '\n' (or the text's length), when endKnown
        std::vector<Mark> marks;  // ascending, the first at start
        unsigned long used = 0;   // when it was last asked about
    };
    // The remembered line that starts at lineStart, or null.
    Line* find(uint lineStart);
    // The remembered line that holds p, or null.
    const Line* holding(uint p) const;
    // Remembers the line that starts at lineStart, its marks from the start.
    Line& adopt(uint lineStart);
    // Scans from the last mark, marking as it goes, until p (when column is
    // negative) or the column is reached or the line ends.
    void extend(Line& line, const TEditBuffer& text, uint p, int column);
    // Applies a change to one line; false when it is no longer known.
    static bool changed(Line& line, uint from, uint to, uint length, bool newline);

    bool utf8 = false;
    std::vector<Line> lines;
    unsigned long clock = 0;
};
