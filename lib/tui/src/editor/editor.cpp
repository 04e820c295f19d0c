// TEditor: editing text in a view.
#include "tui/editor.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include "tui/clipboard.h"
#include "tui/scrollbar.h"
#include "tui/util.h"

#define cpEditor "\x06\x07"

TEditorDialog TEditor::editorDialog = defEditorDialog;
ushort TEditor::editorFlags = efBackupFiles | efPromptOnReplace;
char TEditor::findStr[maxFindStrLen] = "";
char TEditor::replaceStr[maxReplaceStrLen] = "";

namespace {

// Columns the horizontal bar offers at least (the longest line known widens it).
constexpr int maxLineLength = 256;

bool isWordChar(char ch) {
    const auto c = static_cast<uchar>(ch);
    // ASCII letters and digits, '_', and the accented letters of code page 437.
    return std::isalnum(c) || c == '_' || (c >= 0x80 && c <= 0xA5) || c == 0xE1;
}

struct KeyBinding {
    ushort key;
    ushort command;
};
constexpr ushort prefixQ = 0xFF02;   // Ctrl-Q: the next key picks from quickKeys

constexpr KeyBinding firstKeys[] = {
    {kbCtrlA, cmWordLeft},   {kbCtrlC, cmPageDown},     {kbCtrlD, cmCharRight},
    {kbCtrlE, cmLineUp},     {kbCtrlF, cmWordRight},    {kbCtrlG, cmDelChar},
    {kbCtrlH, cmBackSpace},  {kbCtrlL, cmSearchAgain},  {kbCtrlM, cmNewLine},
    {kbCtrlQ, prefixQ},      {kbCtrlR, cmPageUp},       {kbCtrlS, cmCharLeft},
    {kbCtrlT, cmDelWord},    {kbCtrlU, cmUndo},         {kbCtrlV, cmInsMode},
    {kbCtrlX, cmLineDown},   {kbCtrlY, cmDelLine},      {kbLeft, cmCharLeft},
    {kbRight, cmCharRight},  {kbCtrlLeft, cmWordLeft},  {kbCtrlRight, cmWordRight},
    {kbHome, cmLineStart},   {kbEnd, cmLineEnd},        {kbUp, cmLineUp},
    {kbDown, cmLineDown},    {kbPgUp, cmPageUp},        {kbPgDn, cmPageDown},
    {kbCtrlPgUp, cmTextStart}, {kbCtrlPgDn, cmTextEnd}, {kbIns, cmInsMode},
    {kbDel, cmDelChar},      {kbShiftIns, cmPaste},     {kbShiftDel, cmCut},
    {kbCtrlIns, cmCopy},     {kbCtrlDel, cmClear},
};
constexpr KeyBinding quickKeys[] = {
    {'A', cmReplace}, {'C', cmTextEnd},  {'D', cmLineEnd},  {'F', cmFind},
    {'H', cmDelStart}, {'R', cmTextStart}, {'S', cmLineStart}, {'Y', cmDelEnd},
};

// Bindings without a scan code match the character code alone, so that
// Ctrl-H and Backspace, Ctrl-M and Enter are the same key.
template <size_t N>
ushort lookUp(const KeyBinding (&map)[N], ushort key) {
    for (const KeyBinding& b : map) {
        if ((b.key & 0xFF00) == 0 ? (key & 0xFF) == b.key && (key & 0xFF) != 0 : key == b.key)
            return b.command;
    }
    return 0;
}

}  // namespace

TEditor::TEditor(const TRect& bounds, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar,
                 TIndicator* aIndicator, uint)
    : TView(bounds), hScrollBar(aHScrollBar), vScrollBar(aVScrollBar), indicator(aIndicator) {
    growMode = gfGrowHiX | gfGrowHiY;
    options |= ofSelectable;
    eventMask = evMouseDown | evKeyDown | evCommand | evBroadcast;
    showCursor();
    limit = {maxLineLength, 1};
    update(ufView);
}

TEditor::~TEditor() = default;

void TEditor::shutDown() {
    // An editor that goes while active takes its commands with it; the window
    // that becomes active next enables its own.
    if (state & sfActive) {
        state &= ~sfActive;
        updateCommands();
    }
    // The bars and the indicator belong to the owner, which may dispose of them first.
    hScrollBar = vScrollBar = nullptr;
    indicator = nullptr;
    TView::shutDown();
}

TPalette& TEditor::getPalette() const {
    static TPalette palette(cpEditor, sizeof(cpEditor) - 1);
    return palette;
}

Boolean TEditor::valid(ushort) { return isValid; }

void TEditor::changeBounds(const TRect& bounds) {
    setBounds(bounds);
    delta.x = std::max(0, std::min(delta.x, limit.x - size.x));
    delta.y = std::max(0, std::min(delta.y, limit.y - size.y));
    update(ufView);
}

void TEditor::setState(ushort aState, Boolean enable) {
    TView::setState(aState, enable);
    if (aState == sfActive) {
        if (hScrollBar) hScrollBar->setState(sfVisible, enable);
        if (vScrollBar) vScrollBar->setState(sfVisible, enable);
        if (indicator) indicator->setState(sfVisible, enable);
        updateCommands();
    } else if (aState == sfExposed && enable) {
        update(ufView);
    }
}

void TEditor::setCmdState(ushort command, Boolean enable) {
    if (enable && (state & sfActive))
        enableCommand(command);
    else
        disableCommand(command);
}

void TEditor::updateCommands() {
    setCmdState(cmUndo, canUndo);
    setCmdState(cmCut, hasSelection());
    setCmdState(cmCopy, hasSelection());
    setCmdState(cmPaste, !TClipboard::isEmpty());
    setCmdState(cmClear, hasSelection());
    setCmdState(cmFind, True);
    setCmdState(cmReplace, True);
    setCmdState(cmSearchAgain, True);
}

// Updating the screen.

void TEditor::unlock() {
    if (lockCount > 0 && --lockCount == 0) doUpdate();
}

void TEditor::update(uchar flags) {
    updateFlags |= flags;
    if (lockCount == 0) doUpdate();
}

void TEditor::doUpdate() {
    const uchar flags = updateFlags;
    if (flags == 0) return;
    updateFlags = 0;
    setCursor(curPos.x - delta.x, curPos.y - delta.y);
    if (flags & (ufView | ufLine)) drawView();
    if (hScrollBar) hScrollBar->setParams(delta.x, 0, std::max(0, limit.x - size.x), size.x / 2, 1);
    if (vScrollBar) vScrollBar->setParams(delta.y, 0, std::max(0, limit.y - size.y), size.y - 1, 1);
    if (indicator) indicator->setValue(curPos, modified);
    if (state & sfActive) updateCommands();
}

Boolean TEditor::cursorVisible() const { return curPos.y >= delta.y && curPos.y < delta.y + size.y; }

void TEditor::scrollTo(int x, int y) {
    x = std::max(0, std::min(x, limit.x - size.x));
    y = std::max(0, std::min(y, limit.y - size.y));
    if (x != delta.x || y != delta.y) {
        delta = {x, y};
        update(ufView);
    }
}

void TEditor::trackCursor(Boolean center) {
    if (center)
        scrollTo(curPos.x - size.x + 1, curPos.y - size.y / 2);
    else
        scrollTo(std::max(curPos.x - size.x + 1, std::min(delta.x, curPos.x)),
                 std::max(curPos.y - size.y + 1, std::min(delta.y, curPos.y)));
}

void TEditor::draw() {
    const TAttrPair color = getColor(0x0201);
    uint p = topPtr();
    for (int y = 0; y < size.y; ++y) {
        TDrawBuffer b;
        b.moveChar(0, ' ', color.lo, ushort(size.x));
        if (delta.y + y < limit.y) {
            const uint end = lineEnd(p);
            const auto put = [&](int col, char c, TColorAttr attr) {
                if (col >= delta.x && col - delta.x < size.x) {
                    b.putChar(ushort(col - delta.x), uchar(c));
                    b.putAttribute(ushort(col - delta.x), attr);
                }
            };
            int col = 0;
            for (uint q = p; q < end && col < delta.x + size.x; ++q) {
                const TColorAttr attr = q >= selStart && q < selEnd ? color.hi : color.lo;
                const char c = bufChar(q);
                if (c == '\t') {
                    for (const int next = (col | 7) + 1; col < next; ++col) put(col, ' ', attr);
                } else {
                    put(col++, c, attr);
                }
            }
            // A selected line end shows as a selected rest of the line.
            if (end < bufLength() && end >= selStart && end < selEnd)
                for (; col < delta.x + size.x; ++col) put(col, ' ', color.hi);
            p = nextLine(p);
        }
        writeLine(0, y, size.x, 1, b);
    }
}

// Positions.

uint TEditor::lineStart(uint p) const { return buffer.lineStart(p); }

uint TEditor::lineEnd(uint p) const {
    const uint len = bufLength();
    p = buffer.findNewline(std::min(p, len));
    if (p < len && p > 0 && bufChar(p - 1) == '\r') --p;
    return p;
}

uint TEditor::nextLine(uint p) const { return nextChar(lineEnd(p)); }

uint TEditor::prevLine(uint p) const { return lineStart(prevChar(lineStart(p))); }

uint TEditor::nextChar(uint p) const {
    const uint len = bufLength();
    if (p >= len) return len;
    if (bufChar(p) == '\r' && p + 1 < len && bufChar(p + 1) == '\n') return p + 2;
    return p + 1;
}

uint TEditor::prevChar(uint p) const {
    p = std::min(p, bufLength());
    if (p == 0) return 0;
    if (p >= 2 && bufChar(p - 1) == '\n' && bufChar(p - 2) == '\r') return p - 2;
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

int TEditor::charPos(uint lineStartPtr, uint p) const {
    int pos = 0;
    for (uint q = lineStartPtr; q < p; ++q) pos = bufChar(q) == '\t' ? (pos | 7) + 1 : pos + 1;
    return pos;
}

uint TEditor::charPtr(uint lineStartPtr, int column) const {
    const uint end = lineEnd(lineStartPtr);
    uint q = lineStartPtr;
    int pos = 0;
    while (pos < column && q < end) {
        pos = bufChar(q) == '\t' ? (pos | 7) + 1 : pos + 1;
        ++q;
    }
    if (pos > column) --q;
    return q;
}

uint TEditor::lineMove(uint p, int count) const {
    uint start = lineStart(p);
    const int pos = charPos(start, p);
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
// unknown, the start of the line drawn last at the top (drawLine). Lines are
// counted from the nearest of them, so what a key costs depends on how far it
// moves, not on where in the text it is.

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
    return p >= from ? line + int(buffer.countLines(from, p)) : line - int(buffer.countLines(p, from));
}

uint TEditor::lineToPtr(int line) const {
    line = std::max(0, std::min(line, limit.y - 1));
    enum { start, cursor, top, end } nearest = start;
    int from = 0;
    const auto consider = [&](int l, decltype(nearest) place) {
        if (std::abs(line - l) < std::abs(line - from)) {
            from = l;
            nearest = place;
        }
    };
    consider(curPos.y, cursor);
    if (drawLine >= 0) consider(drawLine, top);
    consider(limit.y - 1, end);
    const uint len = bufLength();
    uint p = nearest == cursor ? buffer.lineStart(curPtr)
           : nearest == top    ? drawPtr
           : nearest == end    ? buffer.lineStart(len)
                               : 0;
    for (; from < line && p < len; ++from) p = std::min(buffer.findNewline(p) + 1, len);
    for (; from > line && p > 0; --from) p = buffer.lineStart(p - 1);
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

// Selection and cursor.

void TEditor::setSelect(uint newStart, uint newEnd, Boolean curStart) {
    const uint len = bufLength();
    newStart = std::min(newStart, len);
    newEnd = std::min(std::max(newEnd, newStart), len);
    const uint p = curStart ? newStart : newEnd;
    uchar flags = ufUpdate;
    if ((newStart != selStart || newEnd != selEnd) && (newStart != newEnd || selStart != selEnd))
        flags = ufView;
    if (p != curPtr) placeCursor(p);
    selStart = newStart;
    selEnd = newEnd;
    update(flags);
}

void TEditor::setCurPtr(uint p, uchar selectMode) {
    uint anchor;
    if ((selectMode & smExtend) == 0)
        anchor = p;
    else if (curPtr == selStart)
        anchor = selEnd;
    else
        anchor = selStart;
    if (p < anchor) {
        if (selectMode & smDouble) {
            p = prevLine(nextLine(p));
            anchor = nextLine(prevLine(anchor));
        }
        setSelect(p, anchor, True);
    } else {
        if (selectMode & smDouble) {
            p = nextLine(p);
            anchor = prevLine(nextLine(anchor));
        }
        setSelect(anchor, p, False);
    }
    undoMerge = False;
}

// Changing the text.

Boolean TEditor::changeText(uint from, uint to, const char* s, uint length) {
    const int line = lineOf(from);   // the change leaves the lines before it alone
    const int removedLines = int(buffer.countLines(from, to));
    if (!buffer.replace(from, to - from, s, length)) return False;
    const int addedLines = int(std::count(s, s + length, '\n'));
    limit.y += addedLines - removedLines;
    if (drawLine >= 0 && from < drawPtr) {
        if (to < drawPtr) {   // wholly before the top line: it moves along
            drawPtr = drawPtr - (to - from) + length;
            drawLine += addedLines - removedLines;
        } else {
            drawLine = -1;
        }
    }
    selStart = selEnd = curPtr = from;
    curPos.y = line;
    curPos.x = charPos(lineStart(from), from);
    limit.x = std::max(limit.x, curPos.x + 1);
    modified = True;
    return True;
}

Boolean TEditor::replaceRange(uint from, uint to, const char* s, uint length) {
    if (bufLength() - (to - from) + size_t(length) > maxBufSize) {
        editorDialog(edOutOfMemory);
        return False;
    }
    std::string removed = buffer.text(from, to - from);
    const uint oldCur = curPtr;
    // The selection is rebuilt by the caller; meanwhile the cursor stands at from.
    if (!changeText(from, to, s, length)) {
        editorDialog(edOutOfMemory);
        return False;
    }
    UndoStep& u = undoStep;
    if (undoMerge && canUndo && from == to && from == u.pos + u.inserted) {
        u.inserted += length;   // typing on
    } else if (undoMerge && canUndo && length == 0 && to == u.pos + u.inserted && to - from <= u.inserted) {
        u.inserted -= to - from;   // rubbing out what was just typed
    } else if (undoMerge && canUndo && length == 0 && u.inserted == 0 && to == u.pos) {
        u.removed.insert(0, removed);   // backspacing on
        u.pos = from;
    } else if (undoMerge && canUndo && length == 0 && u.inserted == 0 && from == u.pos) {
        u.removed += removed;   // deleting on
    } else {
        u = UndoStep{from, std::move(removed), length, oldCur};
    }
    canUndo = True;
    update(ufView);
    return True;
}

Boolean TEditor::insertText(const char* s, uint length, Boolean selectText) {
    lock();
    const uint at = selStart;
    const Boolean ok = replaceRange(selStart, selEnd, s, length);
    if (ok) {
        if (selectText)
            setSelect(at, at + length, False);
        else
            setSelect(at + length, at + length, False);
    }
    unlock();
    return ok;
}

void TEditor::deleteSelect() { insertText("", 0, False); }

void TEditor::deleteRange(uint startPtr, uint endPtr, Boolean delSelect) {
    if (hasSelection() && delSelect) {
        deleteSelect();
    } else if (startPtr < endPtr) {
        lock();
        const Boolean merging = undoMerge;
        replaceRange(startPtr, endPtr, "", 0);
        setSelect(startPtr, startPtr, False);
        undoMerge = merging;
        unlock();
    }
}

void TEditor::newLine() { insertText(eol.data(), uint(eol.size()), False); }

void TEditor::undo() {
    if (!canUndo) return;
    lock();
    undoMerge = False;
    const UndoStep& u = undoStep;
    if (changeText(u.pos, u.pos + u.inserted, u.removed.data(), uint(u.removed.size()))) {
        canUndo = False;
        const uint p = std::min(u.oldCur, bufLength());
        setSelect(p, p, False);
        trackCursor(!cursorVisible());
        update(ufView);
    } else {
        editorDialog(edOutOfMemory);
    }
    unlock();
}

void TEditor::setText(const std::string& s) {
    if (s.size() > maxBufSize || !buffer.assign(s.data(), uint(s.size()))) {
        buffer.clear();
        editorDialog(edOutOfMemory);
    }
    textReset();
}

void TEditor::textReset() {
    const uint firstEnd = buffer.findNewline(0);
    eol = firstEnd < bufLength() && firstEnd > 0 && bufChar(firstEnd - 1) == '\r' ? "\r\n" : "\n";
    canUndo = undoMerge = False;
    undoStep = UndoStep{};
    modified = False;
    selStart = selEnd = curPtr = 0;
    curPos = {0, 0};
    delta = {0, 0};
    drawPtr = 0;
    drawLine = 0;
    limit.x = maxLineLength;
    limit.y = int(buffer.countLines(0, bufLength())) + 1;
    update(ufView);
}

void TEditor::toggleInsMode() {
    overwrite = !overwrite;
    setState(sfCursorIns, !getState(sfCursorIns));
}

// The clipboard.

Boolean TEditor::clipCopy() {
    if (!hasSelection()) return False;
    TClipboard::setText(buffer.text(selStart, selEnd - selStart));
    update(ufUpdate);
    return True;
}

void TEditor::clipCut() {
    if (clipCopy()) deleteSelect();
}

void TEditor::clipPaste() {
    const std::string& s = TClipboard::text();
    if (s.size() > maxBufSize)
        editorDialog(edOutOfMemory);
    else if (!s.empty())
        insertText(s.data(), uint(s.size()), False);
}

void TEditor::pasteText(const char* s, size_t length) {
    if (length == 0) return;
    if (length > maxBufSize) {
        editorDialog(edOutOfMemory);
        return;
    }
    if (eol == "\n") {
        insertText(s, uint(length), False);
        return;
    }
    std::string text;
    text.reserve(length + length / 8);
    for (size_t i = 0; i < length; ++i) {
        if (s[i] == '\n' && (i == 0 || s[i - 1] != '\r'))
            text += eol;
        else
            text += s[i];
    }
    if (text.size() > maxBufSize)
        editorDialog(edOutOfMemory);
    else
        insertText(text.data(), uint(text.size()), False);
}

// Searching.

Boolean TEditor::search(const char* what, ushort opts) {
    const size_t n = std::strlen(what);
    const uint len = bufLength();
    if (n == 0 || n > len) return False;
    const bool exact = (opts & efCaseSensitive) != 0;
    const auto same = [&](char a, char b) {
        return exact ? a == b : std::toupper(uchar(a)) == std::toupper(uchar(b));
    };
    for (uint pos = curPtr; pos + n <= len; ++pos) {
        uint i = 0;
        while (i < n && same(bufChar(pos + i), what[i])) ++i;
        if (i < n) continue;
        if ((opts & efWholeWordsOnly) &&
            ((pos > 0 && isWordChar(bufChar(pos - 1))) || (pos + n < len && isWordChar(bufChar(pos + uint(n))))))
            continue;
        lock();
        setSelect(pos, pos + uint(n), False);
        trackCursor(!cursorVisible());
        unlock();
        return True;
    }
    return False;
}

void TEditor::find() {
    TFindDialogRec rec{};
    strnzcpy(rec.find, findStr, sizeof rec.find);
    rec.options = editorFlags;
    if (editorDialog(edFind, &rec) != cmCancel) {
        strnzcpy(findStr, rec.find, sizeof findStr);
        editorFlags = rec.options & ~efDoReplace;
        doSearchReplace();
    }
}

void TEditor::replace() {
    TReplaceDialogRec rec{};
    strnzcpy(rec.find, findStr, sizeof rec.find);
    strnzcpy(rec.replace, replaceStr, sizeof rec.replace);
    rec.options = editorFlags;
    if (editorDialog(edReplace, &rec) != cmCancel) {
        strnzcpy(findStr, rec.find, sizeof findStr);
        strnzcpy(replaceStr, rec.replace, sizeof replaceStr);
        editorFlags = rec.options | efDoReplace;
        doSearchReplace();
    }
}

void TEditor::doSearchReplace() {
    ushort answer;
    do {
        answer = cmCancel;
        if (!search(findStr, editorFlags)) {
            if ((editorFlags & (efReplaceAll | efDoReplace)) != (efReplaceAll | efDoReplace))
                editorDialog(edSearchFailed);
        } else if (editorFlags & efDoReplace) {
            answer = cmYes;
            if (editorFlags & efPromptOnReplace) {
                TPoint c = makeGlobal(cursor);
                answer = editorDialog(edReplacePrompt, &c);
            }
            if (answer == cmYes) {
                lock();
                insertText(replaceStr, uint(std::strlen(replaceStr)), False);
                trackCursor(False);
                unlock();
            } else if (answer == cmNo) {
                setSelect(selEnd, selEnd, False);   // go on after this one
            }
        }
    } while (answer != cmCancel && (editorFlags & efReplaceAll));
}

// Events.

void TEditor::convertKey(TEvent& event) {
    ushort key = event.keyDown.keyCode;
    ushort command;
    if (keyState != 0) {
        uchar low = uchar(key & 0xFF);
        if (low >= 0x01 && low <= 0x1A) low += 0x40;   // Ctrl-Q Ctrl-F as Ctrl-Q F
        if (low >= 'a' && low <= 'z') low -= 0x20;
        command = lookUp(quickKeys, low);
        keyState = 0;
    } else {
        command = lookUp(firstKeys, key);
    }
    if (command == prefixQ) {
        keyState = 1;
        clearEvent(event);
    } else if (command != 0) {
        event.what = evCommand;
        event.message.command = command;
        event.message.infoPtr = nullptr;
    }
}

void TEditor::handleEvent(TEvent& event) {
    TView::handleEvent(event);
    Boolean centerCursor = !cursorVisible();
    uchar selectMode = 0;
    if (event.what == evKeyDown) {
        if (selecting || (event.keyDown.controlKeyState & kbShift)) selectMode = smExtend;
        convertKey(event);
    }

    switch (event.what) {
    case evMouseDown: {
        if (event.mouse.controlKeyState & kbShift) selectMode |= smExtend;
        if (event.mouse.eventFlags & meDoubleClick) selectMode |= smDouble;
        do {
            lock();
            if (event.what == evMouseAuto) {
                const TPoint mouse = makeLocal(event.mouse.where);
                TPoint d = delta;
                if (mouse.x < 0) --d.x;
                if (mouse.x >= size.x) ++d.x;
                if (mouse.y < 0) --d.y;
                if (mouse.y >= size.y) ++d.y;
                scrollTo(d.x, d.y);
            }
            setCurPtr(getMousePtr(event.mouse.where), selectMode);
            selectMode |= smExtend;
            unlock();
        } while (mouseEvent(event, evMouseMove | evMouseAuto));
        break;
    }
    case evKeyDown: {
        const uchar ch = event.keyDown.charScan.charCode;
        if (ch == 9 || (ch >= 32 && ch < 255)) {
            lock();
            if (overwrite && !hasSelection() && curPtr != lineEnd(curPtr)) selEnd = nextChar(curPtr);
            const char c = char(ch);
            const Boolean merging = undoMerge && !hasSelection();
            undoMerge = merging;
            insertText(&c, 1, False);
            undoMerge = True;
            trackCursor(centerCursor);
            unlock();
        } else {
            return;
        }
        break;
    }
    case evCommand: {
        const ushort command = event.message.command;
        lock();
        switch (command) {
        case cmFind: find(); break;
        case cmReplace: replace(); break;
        case cmSearchAgain: doSearchReplace(); break;
        case cmCut: clipCut(); break;
        case cmCopy: clipCopy(); break;
        case cmPaste: clipPaste(); break;
        case cmPasteText:
            if (const auto* pasted = static_cast<const std::string*>(event.message.infoPtr))
                pasteText(pasted->data(), pasted->size());
            break;
        case cmUndo: undo(); break;
        case cmClear: deleteSelect(); break;
        case cmCharLeft: setCurPtr(prevChar(curPtr), selectMode); break;
        case cmCharRight: setCurPtr(nextChar(curPtr), selectMode); break;
        case cmWordLeft: setCurPtr(prevWord(curPtr), selectMode); break;
        case cmWordRight: setCurPtr(nextWord(curPtr), selectMode); break;
        case cmLineStart: setCurPtr(lineStart(curPtr), selectMode); break;
        case cmLineEnd: setCurPtr(lineEnd(curPtr), selectMode); break;
        case cmLineUp: setCurPtr(lineMove(curPtr, -1), selectMode); break;
        case cmLineDown: setCurPtr(lineMove(curPtr, 1), selectMode); break;
        case cmPageUp:
            scrollTo(delta.x, delta.y - (size.y - 1));
            setCurPtr(lineMove(curPtr, -(size.y - 1)), selectMode);
            break;
        case cmPageDown:
            scrollTo(delta.x, delta.y + (size.y - 1));
            setCurPtr(lineMove(curPtr, size.y - 1), selectMode);
            break;
        case cmTextStart: setCurPtr(0, selectMode); break;
        case cmTextEnd: setCurPtr(bufLength(), selectMode); break;
        case cmNewLine: undoMerge = False; newLine(); break;
        case cmBackSpace: deleteRange(prevChar(curPtr), curPtr, True); undoMerge = True; break;
        case cmDelChar: deleteRange(curPtr, nextChar(curPtr), True); undoMerge = True; break;
        case cmDelWord: undoMerge = False; deleteRange(curPtr, nextWord(curPtr), False); break;
        case cmDelStart: undoMerge = False; deleteRange(lineStart(curPtr), curPtr, False); break;
        case cmDelEnd: undoMerge = False; deleteRange(curPtr, lineEnd(curPtr), False); break;
        case cmDelLine: undoMerge = False; deleteRange(lineStart(curPtr), nextLine(curPtr), False); break;
        case cmInsMode: toggleInsMode(); break;
        default:
            unlock();
            return;
        }
        if (command != cmBackSpace && command != cmDelChar && command != cmInsMode) undoMerge = False;
        trackCursor(centerCursor);
        unlock();
        break;
    }
    case evBroadcast:
        if (event.message.command == cmScrollBarChanged &&
            (event.message.infoPtr == hScrollBar || event.message.infoPtr == vScrollBar) &&
            event.message.infoPtr != nullptr) {
            auto* bar = static_cast<TScrollBar*>(event.message.infoPtr);
            int& d = bar == hScrollBar ? delta.x : delta.y;
            if (bar->value != d) {
                d = bar->value;
                update(ufView);
            }
        } else {
            return;
        }
        break;
    default:
        return;
    }
    clearEvent(event);
}
