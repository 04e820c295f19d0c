// The column marks of the long lines.
#include "tui/columnindex.h"

#include <algorithm>

void TColumnIndex::reset() { lines.clear(); }

TColumnIndex::Line* TColumnIndex::find(uint lineStart) {
    for (Line& l : lines)
        if (l.start == lineStart) {
            // The clock stamp marks the line as most recently used, and adopt evicts by this
            // stamp.
            l.used = ++clock;
            return &l;
        }
    return nullptr;
}

const TColumnIndex::Line* TColumnIndex::holding(uint p) const {
    for (const Line& l : lines)
        if (p >= l.start && (p <= l.scanned || (l.endKnown && p <= l.end))) return &l;
    return nullptr;
}

TColumnIndex::Line& TColumnIndex::adopt(uint lineStart) {
    // At capacity, the line with the oldest stamp is dropped.
    if (lines.size() >= mostLines)
        lines.erase(std::min_element(lines.begin(), lines.end(),
                                     [](const Line& a, const Line& b) { return a.used < b.used; }));
    Line& l = lines.emplace_back();
    l.start = l.scanned = lineStart;
    // Every line keeps a first mark at its start with column 0. column and position depend on it
    // when they step back from upper_bound.
    l.marks.assign(1, Mark{lineStart, 0});
    l.used = ++clock;
    return l;
}

void TColumnIndex::extend(Line& line, const TEditBuffer& text, uint p, int column) {
    const uint len = text.length();
    Mark m = line.marks.back();
    uint next = m.pos + spacing;
    for (uint q = m.pos; q < len; ++q) {
        // A negative column means scan up to p. Otherwise scan until the column reaches the
        // requested one.
        if (column < 0 ? q >= p : m.col >= column) break;
        const char c = text.at(q);
        if (c == '\n') {
            line.endKnown = true;
            line.end = q;
            break;
        }
        // Marks stand on the start of a character, never inside a sequence.
        if (q >= next && columnAfter(0, c, utf8) != 0) {
            line.marks.push_back(Mark{q, m.col});
            next = q + spacing;
        }
        m.col = columnAfter(m.col, c, utf8);
        m.pos = q + 1;
        line.scanned = std::max(line.scanned, q + 1);
    }
    // Reaching the end of the text without a newline makes the text end the line end.
    if (m.pos >= len && !line.endKnown) {
        line.endKnown = true;
        line.end = len;
    }
}

int TColumnIndex::column(const TEditBuffer& text, uint lineStart, uint p) {
    Line* line = find(lineStart);
    // p must not be before lineStart. A short distance on an unremembered line is scanned
    // directly, without adopting it.
    if (!line && p - lineStart < spacing) {
        int col = 0;
        for (uint q = lineStart; q < p; ++q) col = columnAfter(col, text.at(q), utf8);
        return col;
    }
    if (!line) line = &adopt(lineStart);
    // Marks are added only when p lies beyond the last mark by more than `spacing`. Otherwise the
    // walk starts from the nearest mark.
    if (p > line->marks.back().pos + spacing) extend(*line, text, p, -1);
    const auto after = std::upper_bound(line->marks.begin(), line->marks.end(), p,
                                        [](uint pos, const Mark& m) { return pos < m.pos; });
    // The first mark is at lineStart, which is not after p, so after - 1 is always valid.
    const Mark m = *(after - 1);
    int col = m.col;
    for (uint q = m.pos; q < p; ++q) col = columnAfter(col, text.at(q), utf8);
    line->scanned = std::max(line->scanned, p);
    return col;
}

uint TColumnIndex::position(const TEditBuffer& text, uint lineStart, int column, int& at) {
    const uint len = text.length();
    Line* line = find(lineStart);
    Mark m{lineStart, 0};
    if (line) {
        // The marks are extended until they reach the requested column, so the search below finds
        // the nearest one.
        if (column > line->marks.back().col) extend(*line, text, 0, column);
        const auto after = std::upper_bound(line->marks.begin(), line->marks.end(), column,
                                            [](int col, const Mark& k) { return col < k.col; });
        // This is the last mark whose column does not exceed the requested one. column must not be
        // negative, or the step back leaves the marks.
        m = *(after - 1);
    }
    uint q = m.pos;
    int col = m.col;
    while (q < len && col < column) {
        const char c = text.at(q);
        // The scan stops before "\n" or the "\r" of "\r\n", so it never crosses into the next
        // line.
        if (c == '\n' || (c == '\r' && q + 1 < len && text.at(q + 1) == '\n')) break;
        const int nextCol = columnAfter(col, c, utf8);
        if (nextCol > column) break;   // a tab over the column
        col = nextCol;
        ++q;
        // A long scan on a line not remembered: remember it from here on.
        if (!line && q - lineStart >= spacing) {
            adopt(lineStart);
            // The recursive call finds the adopted line and restarts from its first mark, so this
            // happens at most once per call.
            return position(text, lineStart, column, at);
        }
    }
    // The bytes that continue the character belong to it.
    while (utf8 && q < len && (uchar(text.at(q)) & 0xC0) == 0x80) ++q;
    if (line) line->scanned = std::max(line->scanned, q);
    // `at` is the column actually reached. It is less than requested on a short line or before a
    // tab.
    at = col;
    return q;
}

bool TColumnIndex::knownStart(uint p, uint& lineStart) const {
    const Line* line = holding(p);
    if (!line) return false;
    lineStart = line->start;
    return true;
}

uint TColumnIndex::newlineAfter(const TEditBuffer& text, uint p) {
    // The end is searched lazily from the later of p and the scanned point, then cached in the
    // line.
    auto* line = const_cast<Line*>(holding(p));
    if (!line) return text.findNewline(p);
    if (!line->endKnown) {
        line->end = text.findNewline(std::max(p, line->scanned));
        line->endKnown = true;
    }
    return line->end;
}

bool TColumnIndex::changed(Line& l, uint from, uint to, uint length, bool newline) {
    // shift is inserted bytes minus removed bytes. Replacing 3 bytes with 5 gives +2.
    const long long shift = (long long)length - (long long)(to - from);
    if (to < l.start) {   // wholly before the line: it moves along
        l.start = uint(l.start + shift);
        l.scanned = uint(l.scanned + shift);
        if (l.endKnown) l.end = uint(l.end + shift);
        for (Mark& m : l.marks) m.pos = uint(m.pos + shift);
        return true;
    }
    if (from < l.start) return false;   // the line end before the line may be gone
    if (l.endKnown && from > l.end) return true;   // after the line
    while (l.marks.size() > 1 && l.marks.back().pos > from) l.marks.pop_back();
    const bool removedEnd = l.endKnown ? to > l.end : to > l.scanned;
    // An edit inside the scanned part that adds no newline moves the scanned point to the end of
    // the inserted text. With from 40, to 45 and length 2, scanned becomes 42. Otherwise it falls
    // back to from.
    l.scanned = !newline && to <= l.scanned ? from + length : std::min(l.scanned, from);
    if (l.endKnown) {
        // An added newline or a removed line end makes the end unknown. Otherwise the end moves by
        // shift.
        if (newline || removedEnd)
            l.endKnown = false;
        else
            l.end = uint(l.end + shift);
    }
    return true;
}

void TColumnIndex::changed(uint from, uint to, uint length, bool newline) {
    // Lines for which the per-line update returns false are forgotten.
    lines.erase(std::remove_if(lines.begin(), lines.end(),
                               [&](Line& l) { return !changed(l, from, to, length, newline); }),
                lines.end());
}
