// Laying a help topic out in lines of a width.
#include "tui/helpfile.h"

#include <algorithm>

// Paragraph texts are joined into one string; cross-reference offsets and line offsets both count
// into it. Adding a paragraph marks the layout stale.
void THelpTopic::addParagraph(TParagraph p) {
    text += p.text;
    totalLength = int(text.size());
    paras.push_back(std::move(p));
    laidOut = false;
}

void THelpTopic::addCrossRef(TCrossRef r) { crossRefs.push_back(r); }

// A width of at least 1 makes every hard cut in layout move forward.
void THelpTopic::setWidth(int w) {
    width = std::max(1, w);
    laidOut = false;
}

// Splits each paragraph at '\n' and, in wrapped paragraphs, at the last space within width
// columns; lines hold an offset and a length into text. Spaces at a break belong to neither line,
// and a word longer than width is cut at width. For example, at width 10 "hello big world" gives
// "hello big" at 0 and "world" at 10.
void THelpTopic::layout() const {
    if (laidOut) return;
    laidOut = true;
    lines.clear();
    int base = 0;
    for (const TParagraph& p : paras) {
        const int end = base + int(p.text.size());
        int s = base;
        while (true) {
            int segEnd = s;
            while (segEnd < end && text[size_t(segEnd)] != '\n') ++segEnd;
            if (p.wrap) {
                while (segEnd - s > width) {
                    // segEnd - s > width here, so text[brk] lies inside the segment.
                    int brk = s + width;
                    while (brk > s && text[size_t(brk)] != ' ') --brk;
                    if (brk == s) {
                        lines.push_back({s, width});
                        s += width;
                    } else {
                        int lineEnd = brk;
                        while (lineEnd > s && text[size_t(lineEnd - 1)] == ' ') --lineEnd;
                        lines.push_back({s, lineEnd - s});
                        s = brk;
                        while (s < segEnd && text[size_t(s)] == ' ') ++s;
                    }
                }
            }
            lines.push_back({s, segEnd - s});
            if (segEnd >= end) break;
            s = segEnd + 1;
        }
        base = end;
    }
}

// Returns an empty string for lines outside the topic.
std::string THelpTopic::getLine(int line) const {
    if (line < 0 || line >= numLines()) return {};
    const Line& l = lines[size_t(line)];
    return text.substr(size_t(l.offset), size_t(l.length));
}

int THelpTopic::lineOffset(int line) const {
    if (line < 0 || line >= numLines()) return totalLength;
    return lines[size_t(line)].offset;
}

// Maps a text offset to (column, line). It gives {-1, -1} when no line holds the offset, as for a
// '\n' or a space dropped at a wrap.
TPoint THelpTopic::locate(int offset) const {
    layout();
    auto it = std::upper_bound(lines.begin(), lines.end(), offset,
                               [](int o, const Line& l) { return o < l.offset; });
    if (it == lines.begin()) return {-1, -1};
    --it;
    if (offset >= it->offset + it->length) return {-1, -1};
    return {offset - it->offset, int(it - lines.begin())};
}

// Returns the first character of reference i that lies on a line. If none does, it locates the
// clamped offset, which can still give -1 for the row.
TPoint THelpTopic::crossRefStart(int i) const {
    const TCrossRef& r = crossRefs[size_t(i)];
    for (int o = r.offset; o < r.offset + r.length; ++o) {
        TPoint p = locate(o);
        if (p.y >= 0) return p;
    }
    return locate(std::min(r.offset, std::max(0, totalLength - 1)));
}

// Returns the index of the first reference that covers the cell's text offset, or -1 for cells
// outside the lines or past a line's end.
int THelpTopic::crossRefAt(TPoint cell) const {
    if (cell.y < 0 || cell.y >= numLines() || cell.x < 0) return -1;
    const Line& l = lines[size_t(cell.y)];
    if (cell.x >= l.length) return -1;
    const int o = l.offset + cell.x;
    for (int i = 0; i < getNumCrossRefs(); ++i) {
        const TCrossRef& r = crossRefs[size_t(i)];
        if (o >= r.offset && o < r.offset + r.length) return i;
    }
    return -1;
}
