#pragma once
// Known line starts of the editor's text, every few thousand lines: a line
// far from the cursor and the top of the window is then a short walk from
// the nearest of them, not a walk over millions of lines. Built in the same
// pass that counts the lines of a loaded text, and kept up to date by every
// change as the line count is; a walk over a part without marks (a paste of
// many lines) leaves marks behind it.
#include <vector>
#include "tui/editbuffer.h"
#include "tui/types.h"

class TLineIndex {
public:
    // The lines between two marks.
    static constexpr int spacing = 4096;

    struct Mark {
        uint pos;   // the start of a line
        int line;   // its number, from 0
    };

    // Marks the whole text anew; returns the number of its '\n'.
    uint build(const TEditBuffer& text);
    void clear() { marks.clear(); }

    // The marks nearest to a line, or to a position, on either side; null
    // where there is none.
    const Mark* beforeLine(int line) const;
    const Mark* afterLine(int line) const;
    const Mark* beforePos(uint pos) const;
    const Mark* afterPos(uint pos) const;

    // A line start a walk passed: kept when no mark is near it.
    void note(uint pos, int line);

    // The text [from, to), which held removedLines '\n', was replaced by
    // length bytes holding addedLines of them.
    void changed(uint from, uint to, uint length, int removedLines, int addedLines);

    const std::vector<Mark>& all() const { return marks; }

private:
    std::vector<Mark> marks;   // ascending in position and line
};
