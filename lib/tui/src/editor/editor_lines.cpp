// The editor's positions: character, word and line steps, screen columns,
// and the line bookkeeping that finds a line without counting from the start.
#include "tui/editor.h"

#include <algorithm>
#include <cstdlib>
#include "editor_internal.h"

uint TEditor::lineStart(uint p) const {
    uint start;
    if (columns.knownStart(std::min(p, bufLength()), start)) return start;
    return buffer.lineStart(p);
}

uint TEditor::lineEnd(uint p) const {
    const uint len = bufLength();
    p = columns.newlineAfter(buffer, std::min(p, len));
    if (p < len && p > 0 && bufChar(p - 1) == '\r') --p;
    return p;
}

uint TEditor::nextLine(uint p) const { return nextChar(lineEnd(p)); }

uint TEditor::prevLine(uint p) const { return lineStart(prevChar(lineStart(p))); }

uint TEditor::nextChar(uint p) const {
    const uint len = bufLength();
    if (p >= len) return len;
    if (bufChar(p) == '\r' && p + 1 < len && bufChar(p + 1) == '\n') return p + 2;
    // A UTF-8 character is stepped over whole.
    if (isUtf8)
        while (++p < len && (uchar(bufChar(p)) & 0xC0) == 0x80) {}
    else
        ++p;
    return p;
}

uint TEditor::prevChar(uint p) const {
    p = std::min(p, bufLength());
    if (p == 0) return 0;
    if (p >= 2 && bufChar(p - 1) == '\n' && bufChar(p - 2) == '\r') return p - 2;
    if (isUtf8) {
        const uint least = p >= 4 ? p - 4 : 0;
        while (--p > least && (uchar(bufChar(p)) & 0xC0) == 0x80) {}
        return p;
    }
    return p - 1;
}

uint TEditor::nextWord(uint p) const {
    const uint len = bufLength();
    while (p < len && isWordChar(bufChar(p))) p = nextChar(p);
    while (p < len && !isWordChar(bufChar(p))) p = nextChar(p);
    return p;
}

uint TEditor::prevWord(uint p) const {
    while (p > 0 && !isWordChar(bufChar(prevChar(p)))) p = prevChar(p);
    while (p > 0 && isWordChar(bufChar(prevChar(p)))) p = prevChar(p);
    return p;
}

// Columns come from the column index: on a long line it scans from the
// nearest mark, not from the line's start.
int TEditor::charPos(uint lineStartPtr, uint p) const { return columns.column(buffer, lineStartPtr, p); }

uint TEditor::charPtr(uint lineStartPtr, int column) const {
    int at;
    return columns.position(buffer, lineStartPtr, column, at);
}

uint TEditor::lineMove(uint p, int count) const {
    if (count == 0) return p;
    uint start = lineStart(p);
    // The cursor's column is known; another place's is counted.
    const int pos = p == curPtr ? curPos.x : charPos(start, p);
    const uint from = start;
    for (; count < 0 && start > 0; ++count) start = prevLine(start);
    for (; count > 0 && start < bufLength(); --count) start = nextLine(start);
    return start == from ? p : charPtr(start, pos);
}

uint TEditor::getMousePtr(TPoint m) {
    TPoint mouse = makeLocal(m);
    mouse.x = std::max(0, std::min(mouse.x, size.x - 1));
    mouse.y = std::max(0, std::min(mouse.y, size.y - 1));
    const int line = std::min(delta.y + mouse.y, limit.y - 1);
    return charPtr(lineToPtr(line), mouse.x + delta.x);
}

// Lines. Four places always have a known line: the start (0), the end (the
// last line), the cursor (curPos.y) and, unless a change before it made it
// unknown, the start of the line drawn last at the top (drawLine); and the
// line index knows a line start every few thousand lines. Lines are counted
// from the nearest of them, so what a key costs depends on how far it moves
// within a few thousand lines, not on where in the text it is.
int TEditor::lineOf(uint p) const {
    const uint len = bufLength();
    p = std::min(p, len);
    const auto distance = [p](uint q) { return p > q ? p - q : q - p; };
    uint from = 0;
    int line = 0;
    const auto consider = [&](uint q, int qLine) {
        if (distance(q) < distance(from)) {
            from = q;
            line = qLine;
        }
    };
    consider(len, limit.y - 1);
    consider(curPtr, curPos.y);
    if (drawLine >= 0) consider(drawPtr, drawLine);
    if (const auto* m = lineIndex.beforePos(p)) consider(m->pos, m->line);
    if (const auto* m = lineIndex.afterPos(p)) consider(m->pos, m->line);
    return p >= from ? line + int(buffer.countLines(from, p)) : line - int(buffer.countLines(p, from));
}

uint TEditor::lineToPtr(int line) const {
    line = std::max(0, std::min(line, limit.y - 1));
    enum { atStart, atCursor, atTop, atEnd, atMark } nearest = atStart;
    int from = 0;
    uint markPos = 0;
    const auto consider = [&](int l, decltype(nearest) place) {
        if (std::abs(line - l) < std::abs(line - from)) {
            from = l;
            nearest = place;
            return true;
        }
        return false;
    };
    consider(curPos.y, atCursor);
    if (drawLine >= 0) consider(drawLine, atTop);
    consider(limit.y - 1, atEnd);
    for (const auto* m : {lineIndex.beforeLine(line), lineIndex.afterLine(line)})
        if (m && consider(m->line, atMark)) markPos = m->pos;
    const uint len = bufLength();
    uint p = nearest == atCursor ? lineStart(curPtr)
           : nearest == atTop    ? drawPtr
           : nearest == atEnd    ? buffer.lineStart(len)
           : nearest == atMark   ? markPos
                               : 0;
    // A long walk leaves marks behind, for the next one.
    const int walked = std::abs(line - from);
    for (; from < line && p < len; ++from) {
        p = std::min(buffer.findNewline(p) + 1, len);
        if (walked > TLineIndex::spacing && (from + 1) % TLineIndex::spacing == 0) lineIndex.note(p, from + 1);
    }
    for (; from > line && p > 0; --from) {
        p = buffer.lineStart(p - 1);
        if (walked > TLineIndex::spacing && (from - 1) % TLineIndex::spacing == 0) lineIndex.note(p, from - 1);
    }
    return p;
}

uint TEditor::topPtr() {
    const int line = std::max(0, std::min(delta.y, limit.y - 1));
    if (drawLine != line) {
        drawPtr = lineToPtr(line);
        drawLine = line;
    }
    return drawPtr;
}

void TEditor::placeCursor(uint p) {
    p = std::min(p, bufLength());
    curPos.y = lineOf(p);
    curPtr = p;
    curPos.x = charPos(lineStart(p), p);
    limit.x = std::max(limit.x, curPos.x + 1);
}
