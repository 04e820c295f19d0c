// The sparse index of line starts.
#include "tui/lineindex.h"

#include <algorithm>

uint TLineIndex::build(const TEditBuffer& text) {
    marks.clear();
    const uint len = text.length();
    constexpr uint chunk = 64u << 10;
    uint lines = 0;
    uint next = spacing;
    for (uint pos = 0; pos < len;) {
        // Taking the min before adding pos keeps pos + chunk from wrapping near the top of the
        // uint range.
        const uint end = std::min(len - pos, chunk) + pos;
        const uint n = text.countLines(pos, end);
        if (lines + n < next) {
            lines += n;
        } else {   // a mark falls in this chunk: its line ends one by one
            // The loop ends once q reaches end, so a newline at end - 1 is the last one this chunk
            // counts, which matches countLines(pos, end).
            for (uint q = text.findNewline(pos); q < end; q = text.findNewline(q + 1)) {
                if (++lines == next) {
                    marks.push_back(Mark{q + 1, int(lines)});
                    next += spacing;
                }
            }
        }
        pos = end;
    }
    return lines;
}

// Finds the last mark whose line is at most line, or nullptr when every mark is later or there are
// none. The binary search needs the marks sorted by line.
const TLineIndex::Mark* TLineIndex::beforeLine(int line) const {
    const auto after = std::upper_bound(marks.begin(), marks.end(), line,
                                        [](int l, const Mark& m) { return l < m.line; });
    return after == marks.begin() ? nullptr : &*(after - 1);
}

// Finds the first mark whose line is at least line, or nullptr when none is.
const TLineIndex::Mark* TLineIndex::afterLine(int line) const {
    const auto at = std::lower_bound(marks.begin(), marks.end(), line,
                                     [](const Mark& m, int l) { return m.line < l; });
    return at == marks.end() ? nullptr : &*at;
}

// Finds the last mark at or before pos; this is the position counterpart of beforeLine and needs
// the marks sorted by pos as well.
const TLineIndex::Mark* TLineIndex::beforePos(uint pos) const {
    const auto after = std::upper_bound(marks.begin(), marks.end(), pos,
                                        [](uint p, const Mark& m) { return p < m.pos; });
    return after == marks.begin() ? nullptr : &*(after - 1);
}

// Finds the first mark at or after pos, or nullptr.
const TLineIndex::Mark* TLineIndex::afterPos(uint pos) const {
    const auto at = std::lower_bound(marks.begin(), marks.end(), pos,
                                     [](const Mark& m, uint p) { return m.pos < p; });
    return at == marks.end() ? nullptr : &*at;
}

// Inserts a mark for a line found elsewhere, unless a neighbour on either side is within spacing/2
// lines, so the index stays sparse. pos and line must agree with the existing marks so that both
// orders still hold.
void TLineIndex::note(uint pos, int line) {
    const auto at = std::lower_bound(marks.begin(), marks.end(), pos,
                                     [](const Mark& m, uint p) { return m.pos < p; });
    if (at != marks.end() && at->line - line < spacing / 2) return;
    if (at != marks.begin() && line - (at - 1)->line < spacing / 2) return;
    marks.insert(at, Mark{pos, line});
}

// The text in [from, to) was replaced by length bytes. For example, replacing 100..110 with 4
// bytes that hold one newline fewer moves a mark at 200 to 194 and lowers its line by 1.
void TLineIndex::changed(uint from, uint to, uint length, int removedLines, int addedLines) {
    // Marks up to from stay; those whose line end was in [from, to) go; the
    // rest move along.
    const auto first = std::upper_bound(marks.begin(), marks.end(), from,
                                        [](uint p, const Mark& m) { return p < m.pos; });
    auto last = first;
    while (last != marks.end() && last->pos <= to) ++last;
    const auto kept = marks.erase(first, last);
    // Done in long long so that a shrinking edit gives a negative shift; the uint cast on the next
    // line wraps it back to the right position.
    const long long shift = (long long)length - (long long)(to - from);
    for (auto m = kept; m != marks.end(); ++m) {
        m->pos = uint(m->pos + shift);
        m->line += addedLines - removedLines;
    }
}
