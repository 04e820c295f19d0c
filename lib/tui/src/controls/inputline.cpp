/*
 * Implements a one-line text editor over a zero-terminated buffer of maxLen + 1 bytes. Its shared
 * state is curPos (the cursor), firstPos (the first visible character) and the selection
 * [selStart, selEnd). Events are handled only while the line is selected, and are routed to the
 * mouse, command or key handlers. Those handlers edit through deleteSelect and insertText, then
 * scrollToCursor moves firstPos so the cursor stays visible and redraws. draw puts the text in
 * cells 1..size.x-2 and uses the edge cells for scroll arrows.
 */
#include "tui/inputline.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <iterator>
#include <string>
#include "tui/clipboard.h"
#include "tui/util.h"

const char* const TInputLine::name = "TInputLine";
const char TInputLine::rightArrow = '\x10';
const char TInputLine::leftArrow = '\x11';

TInputLine::TInputLine(const TRect& bounds, int limit) : TView(bounds) {
    // A limit below 1 is raised to 1 so the buffer always has room for the terminator. A limit of
    // 80 allows 79 characters.
    if (limit < 1)
        limit = 1;
    maxLen = limit - 1;
    // The empty parentheses zero the buffer, so the line starts empty.
    data = new char[size_t(limit)]();
    state |= sfCursorVis;
    options |= ofSelectable | ofFirstClick;
}

TInputLine::~TInputLine() {
    delete[] data;
}

int TInputLine::length() const {
    return int(std::strlen(data));
}

ushort TInputLine::dataSize() {
    return ushort(maxLen + 1);
}

// Copies all maxLen + 1 bytes, including those past the terminator, so rec must be at least that
// large.
void TInputLine::getData(void* rec) {
    std::memcpy(rec, data, dataSize());
}

void TInputLine::setData(void* rec) {
    // Up to the source's zero and never beyond the line's limit: callers may
    // pass a plain string as well as a full-size record.
    const char* src = static_cast<const char*>(rec);
    // Clearing the whole buffer and copying at most maxLen bytes keeps data terminated for any
    // source.
    const size_t n = strnlen(src, size_t(maxLen));
    std::memset(data, 0, size_t(maxLen) + 1);
    std::memcpy(data, src, n);
    selectAll(True);
}

TPalette& TInputLine::getPalette() const {
    static TPalette palette(cpInputLine, sizeof(cpInputLine) - 1);
    return palette;
}

// A delta of 0 never scrolls. Scrolling right is allowed while the text past firstPos, plus the
// two edge cells, exceeds the width. For example, length 30, firstPos 0 and size.x 20 give 32 >
// 20.
Boolean TInputLine::canScroll(int delta) {
    if (delta < 0)
        return firstPos > 0;
    if (delta > 0)
        return length() - firstPos + 2 > size.x;
    return False;
}

void TInputLine::draw() {
    TColorAttr color = (state & sfFocused) ? getColor(2).lo : getColor(1).lo;
    TDrawBuffer b;
    b.moveChar(0, ' ', color, ushort(size.x));
    // Two cells are kept for the arrows, one at each edge.
    const int visible = std::max(0, size.x - 2);
    if (firstPos < length()) {
        std::string shown(data + firstPos, size_t(std::min(visible, length() - firstPos)));
        b.moveStr(1, shown.c_str(), color);
    }
    if (canScroll(1))
        b.moveChar(ushort(size.x - 1), rightArrow, getColor(4).lo, 1);
    if (state & sfSelected) {
        if (canScroll(-1))
            b.moveChar(0, leftArrow, getColor(4).lo, 1);
        // The selection is clipped to the visible window, measured from firstPos.
        int l = std::max(0, selStart - firstPos);
        int r = std::min(visible, selEnd - firstPos);
        if (l < r)
            b.moveChar(ushort(l + 1), 0, getColor(3).lo, ushort(r - l));
    }
    writeLine(0, 0, size.x, size.y, b);
    // The +1 skips the left edge cell.
    setCursor(curPos - firstPos + 1, 0);
}

int TInputLine::mouseDelta(TEvent& event) {
    TPoint mouse = makeLocal(event.mouse.where);
    if (mouse.x <= 0)
        return -1;
    if (mouse.x >= size.x - 1)
        return 1;
    return 0;
}

int TInputLine::mousePos(TEvent& event) {
    TPoint mouse = makeLocal(event.mouse.where);
    // A click on the left edge cell maps to firstPos, and the result is clamped to [0, length].
    mouse.x = std::max(mouse.x, 1);
    int pos = mouse.x + firstPos - 1;
    return std::min(std::max(pos, 0), length());
}

void TInputLine::deleteSelect() {
    if (selStart < selEnd) {
        // The +1 moves the terminator too. For example, "abcdef" with selection 1..3 becomes
        // "adef".
        std::memmove(data + selStart, data + selEnd, size_t(length() - selEnd + 1));
        curPos = selStart;
        selEnd = selStart;
    }
}

void TInputLine::insertText(const char* text, int count) {
    // Text that would pass maxLen is cut. With maxLen 5 and "abc", pasting 4 characters inserts
    // only 2.
    const int room = maxLen - length();
    count = std::min(count, room);
    if (count <= 0)
        return;
    std::memmove(data + curPos + count, data + curPos, size_t(length() - curPos + 1));
    std::memcpy(data + curPos, text, size_t(count));
    curPos += count;
}

// Orders the cursor and the anchor so that selStart <= selEnd whichever way the selection grew.
void TInputLine::adjustSelectBlock(int anchor) {
    if (curPos < anchor) {
        selStart = curPos;
        selEnd = anchor;
    } else {
        selStart = anchor;
        selEnd = curPos;
    }
}

void TInputLine::selectAll(Boolean enable) {
    selStart = 0;
    curPos = selEnd = enable ? length() : 0;
    // Scrolls so the cursor sits in the last text cell. For example, length 50 and width 20 give
    // firstPos 32.
    firstPos = std::max(0, curPos - size.x + 2);
    drawView();
}

void TInputLine::setState(ushort aState, Boolean enable) {
    TView::setState(aState, enable);
    // Gaining or losing selection, or activation while selected, selects all or clears to the
    // start. A focus change alone only redraws.
    if (aState == sfSelected || (aState == sfActive && (state & sfSelected)))
        selectAll(enable);
    else if (aState & sfFocused)
        drawView();
}

// Only spaces and tabs separate words.
static bool isWordChar(char c) {
    return c != ' ' && c != '\t';
}

// Skips gaps leftward, then the word itself. In "foo bar", position 7 gives 4.
int TInputLine::prevWord(int pos) {
    while (pos > 0 && !isWordChar(data[pos - 1]))
        --pos;
    while (pos > 0 && isWordChar(data[pos - 1]))
        --pos;
    return pos;
}

// Skips the current word, then the gap after it. In "foo bar", position 0 gives 4.
int TInputLine::nextWord(int pos) {
    const int len = length();
    while (pos < len && isWordChar(data[pos]))
        ++pos;
    while (pos < len && !isWordChar(data[pos]))
        ++pos;
    return pos;
}

void TInputLine::handleEvent(TEvent& event) {
    TView::handleEvent(event);
    // An unselected line ignores input entirely.
    if (!(state & sfSelected))
        return;
    switch (event.what) {
    case evMouseDown:
        handleMouse(event);
        break;
    case evCommand:
        handleCommand(event);
        break;
    case evKeyDown:
        handleKey(event);
        break;
    }
}

void TInputLine::handleMouse(TEvent& event) {
    int delta = mouseDelta(event);
    // A press on an edge cell with text beyond it scrolls. Otherwise a double click selects all,
    // and anything else starts a drag selection.
    if (canScroll(delta))
        scrollByMouse(event, delta);
    else if (event.mouse.eventFlags & meDoubleClick)
        selectAll(True);
    else
        selectByMouse(event);
    clearEvent(event);
}

void TInputLine::scrollByMouse(TEvent& event, int delta) {
    // Keeps scrolling one character per auto-repeat while the button is held.
    do {
        if (canScroll(delta)) {
            firstPos += delta;
            drawView();
        }
    } while (mouseEvent(event, evMouseAuto));
}

void TInputLine::selectByMouse(TEvent& event) {
    // The anchor stays at the press point while moves and auto-repeats extend the selection from
    // it.
    int anchor = mousePos(event);
    do {
        if (event.what == evMouseAuto) {
            int delta = mouseDelta(event);
            if (canScroll(delta))
                firstPos += delta;
        }
        curPos = mousePos(event);
        adjustSelectBlock(anchor);
        drawView();
    } while (mouseEvent(event, evMouseMove | evMouseAuto));
}

void TInputLine::handleCommand(TEvent& event) {
    switch (event.message.command) {
    case cmCut:
    case cmCopy:
        // Only a non-empty selection reaches the clipboard, and cut then removes it.
        if (selStart < selEnd)
            TClipboard::setText(data + selStart, size_t(selEnd - selStart));
        if (event.message.command == cmCut)
            deleteSelect();
        break;
    case cmPaste:
    case cmPasteText:
        pasteLine(event);
        break;
    // Other commands return before clearEvent, so they stay unconsumed for other views.
    default:
        return;
    }
    // Copy keeps the selection. Cut and paste clear it.
    if (event.message.command != cmCopy)
        selStart = selEnd = 0;
    scrollToCursor(event);
}

void TInputLine::pasteLine(TEvent& event) {
    // One line of the clipboard or of the pasted text: the text up to
    // its first control character.
    static const std::string nothing;
    // For cmPasteText, infoPtr carries a std::string pointer. A null pointer pastes nothing.
    const auto* pasted = static_cast<const std::string*>(event.message.infoPtr);
    const std::string& clip = event.message.command == cmPaste ? TClipboard::text()
                            : pasted                          ? *pasted
                                                              : nothing;
    int n = 0;
    // Stops at the first byte below a space, such as a newline. The uchar cast makes bytes of 128
    // and above count as text.
    while (n < int(clip.size()) && uchar(clip[size_t(n)]) >= ' ')
        ++n;
    // A selection is replaced by the pasted text.
    deleteSelect();
    insertText(clip.data(), n);
}

void TInputLine::handleKey(TEvent& event) {
    const ushort key = ctrlToArrow(event.keyDown.keyCode);
    const uchar scan = uchar(key >> 8);
    static const uchar padKeys[] = {0x47, 0x4B, 0x4D, 0x4F, 0x73, 0x74};   // Home Left Right End Ctrl-Left Ctrl-Right
    // A pad key has no character in the low byte and a scan code from the table.
    const bool padKey = (key & 0xFF) == 0 && std::find(std::begin(padKeys), std::end(padKeys), scan) != std::end(padKeys);
    bool extendBlock = false;
    int anchor = 0;
    if (padKey && (event.keyDown.controlKeyState & kbShift)) {
        // The anchor is the selection end away from the cursor. With selection 2..5 and the cursor
        // at 5, the anchor is 2.
        anchor = curPos == selEnd ? selStart : selEnd;
        extendBlock = true;
    }

    // Movement and deletion are tried first, then typing. If neither applies, the event stays
    // unconsumed.
    if (!moveOrDelete(key) && !typeChar(event.keyDown.charScan.charCode))
        return;
    // Shift with a pad key extends from the anchor. Any other handled key drops the selection.
    if (extendBlock)
        adjustSelectBlock(anchor);
    else
        selStart = selEnd = 0;
    scrollToCursor(event);
}

bool TInputLine::moveOrDelete(ushort key) {
    switch (key) {
    case kbLeft:
        if (curPos > 0)
            --curPos;
        break;
    case kbRight:
        if (curPos < length())
            ++curPos;
        break;
    case kbHome:
        curPos = 0;
        break;
    case kbEnd:
        curPos = length();
        break;
    case kbCtrlLeft:
        curPos = prevWord(curPos);
        break;
    case kbCtrlRight:
        curPos = nextWord(curPos);
        break;
    case kbBack:
        // With no selection, the character before the cursor is selected and deleted. Otherwise
        // the selection itself is deleted.
        if (selStart == selEnd && curPos > 0) {
            selStart = curPos - 1;
            selEnd = curPos;
        }
        deleteSelect();
        break;
    case kbCtrlBack:
        if (selStart == selEnd) {
            selStart = prevWord(curPos);
            selEnd = curPos;
        }
        deleteSelect();
        break;
    case kbDel:
        if (selStart == selEnd && curPos < length()) {
            selStart = curPos;
            selEnd = curPos + 1;
        }
        deleteSelect();
        break;
    case kbCtrlDel:
        if (selStart == selEnd) {
            selStart = curPos;
            selEnd = nextWord(curPos);
        }
        deleteSelect();
        break;
    case kbIns:
        // typeChar treats sfCursorIns as overwrite mode.
        setState(sfCursorIns, !(state & sfCursorIns));
        break;
    default:
        return false;
    }
    return true;
}

bool TInputLine::typeChar(uchar c) {
    if (c == 0x19) {   // Ctrl-Y clears the line
        // Only the terminator is written. handleKey then clears the selection.
        data[0] = '\0';
        curPos = 0;
    } else if (c >= ' ') {
        deleteSelect();
        // The move takes length - curPos bytes from curPos + 1, which includes the terminator.
        if ((state & sfCursorIns) && curPos < length())   // overwrite
            std::memmove(data + curPos, data + curPos + 1, size_t(length() - curPos));
        const char ch = char(c);
        insertText(&ch, 1);
    } else {
        return false;
    }
    return true;
}

void TInputLine::scrollToCursor(TEvent& event) {
    if (firstPos > curPos)
        firstPos = curPos;
    // Keeps the cursor inside the text cells. For example, curPos 25 with size.x 20 gives firstPos
    // 7.
    firstPos = std::max(firstPos, curPos - size.x + 2);
    drawView();
    clearEvent(event);
}
