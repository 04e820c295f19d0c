// TEditor: the view that shows and edits a text. Its other parts have files
// of their own: the key map (editor_keys.cpp), positions and lines
// (editor_lines.cpp), changes and undo (editor_changes.cpp), the clipboard
// (editor_clipboard.cpp), searching (editor_search.cpp) and drawing
// (editor_draw.cpp).
#include "tui/editor.h"

#include <algorithm>
#include <string>
#include "editor_internal.h"
#include "tui/clipboard.h"
#include "tui/scrollbar.h"
#include "win32/file_names.h"

// Static members, so every editor shares them: the dialog hook that the changes call with
// edOutOfMemory, and the flags.
TEditorDialog TEditor::editorDialog = defEditorDialog;
ushort TEditor::editorFlags = efBackupFiles | efPromptOnReplace;

TEditor::TEditor(const TRect& bounds, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar,
                 TIndicator* aIndicator, uint)
    : TView(bounds), hScrollBar(aHScrollBar), vScrollBar(aVScrollBar), indicator(aIndicator) {
    growMode = gfGrowHiX | gfGrowHiY;
    options |= ofSelectable;
    eventMask = evMouseDown | evKeyDown | evCommand | evBroadcast;
    showCursor();
    // An empty text still has one line, and the horizontal range starts at maxLineLength columns,
    // widened later by changeText when a longer line is met.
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

Boolean TEditor::valid(ushort) { return isValid; }

// The clamp to zero matters when the text is shorter than the view: with limit.y 3 and size.y 10,
// min(delta.y, -7) is negative and max makes it 0.
void TEditor::changeBounds(const TRect& bounds) {
    setBounds(bounds);
    delta.x = std::max(0, std::min(delta.x, limit.x - size.x));
    delta.y = std::max(0, std::min(delta.y, limit.y - size.y));
    update(ufView);
}

// The bars and the indicator are shown only while this editor is active, and its commands follow
// the same state.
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

// Commands are enabled only while the editor is active; on an inactive editor every call disables,
// whatever enable says.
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
    // Only the last unlock draws; an unlock at a count of zero does nothing instead of wrapping
    // the count.
    if (lockCount > 0 && --lockCount == 0) doUpdate();
}

// While locked, the flags only pile up; the last unlock draws them all at once.
void TEditor::update(uchar flags) {
    updateFlags |= flags;
    if (lockCount == 0) doUpdate();
}

// With ufUpdate alone the text is not redrawn, but the cursor, bars, indicator and commands still
// are. The flags are cleared first, so an update asked for while drawing starts afresh.
void TEditor::doUpdate() {
    const uchar flags = updateFlags;
    if (flags == 0) return;
    updateFlags = 0;
    setCursor(curPos.x - delta.x, curPos.y - delta.y);
    if (flags & (ufView | ufLine)) drawView();
    // A bar's range ends at limit minus size, never below 0; the vertical page is size.y - 1 so a
    // page keeps one line of the old screen.
    if (hScrollBar) hScrollBar->setParams(delta.x, 0, std::max(0, limit.x - size.x), size.x / 2, 1);
    if (vScrollBar) vScrollBar->setParams(delta.y, 0, std::max(0, limit.y - size.y), size.y - 1, 1);
    if (indicator) indicator->setValue(curPos, modified);
    if (state & sfActive) updateCommands();
}

// Only the row is checked; a cursor scrolled off to the side counts as visible.
Boolean TEditor::cursorVisible() const { return curPos.y >= delta.y && curPos.y < delta.y + size.y; }

void TEditor::scrollTo(int x, int y) {
    x = std::max(0, std::min(x, limit.x - size.x));
    y = std::max(0, std::min(y, limit.y - size.y));
    if (x != delta.x || y != delta.y) {
        delta = {x, y};
        update(ufView);
    }
}

// Without center the view moves just enough: delta.y 0, size.y 25, curPos.y 30 gives max(6, min(0,
// 30)) = 6. With center the cursor row goes to mid-view and its column to the right edge, which
// the clamp in scrollTo turns into 0 for short lines.
void TEditor::trackCursor(Boolean center) {
    if (center)
        scrollTo(curPos.x - size.x + 1, curPos.y - size.y / 2);
    else
        scrollTo(std::max(curPos.x - size.x + 1, std::min(delta.x, curPos.x)),
                 std::max(curPos.y - size.y + 1, std::min(delta.y, curPos.y)));
}

// Selection and cursor.

void TEditor::setSelect(uint newStart, uint newEnd, Boolean curStart) {
    // The end is raised to the start, never the start lowered, so a reversed pair becomes empty at
    // newStart.
    const uint len = bufLength();
    newStart = std::min(newStart, len);
    newEnd = std::min(std::max(newEnd, newStart), len);
    const uint p = curStart ? newStart : newEnd;
    uchar flags = ufUpdate;
    // Moving an empty selection (5..5 to 7..7) redraws no text; any change that involves a
    // non-empty selection redraws the view.
    if ((newStart != selStart || newEnd != selEnd) && (newStart != newEnd || selStart != selEnd))
        flags = ufView;
    if (p != curPtr) placeCursor(p);
    selStart = newStart;
    selEnd = newEnd;
    update(flags);
}

void TEditor::setCurPtr(uint p, uchar mode) {
    uint anchor;
    // Without smExtend the selection collapses onto p; with it the anchor is whichever end the
    // cursor is not at.
    if ((mode & smExtend) == 0)
        anchor = p;
    else if (curPtr == selStart)
        anchor = selEnd;
    else
        anchor = selStart;
    if (p < anchor) {
        // A double click widens both ends by whole lines through nextLine and prevLine, outward
        // from the anchor.
        if (mode & smDouble) {
            p = prevLine(nextLine(p));
            anchor = nextLine(prevLine(anchor));
        }
        setSelect(p, anchor, True);
    } else {
        if (mode & smDouble) {
            p = nextLine(p);
            anchor = prevLine(nextLine(anchor));
        }
        setSelect(anchor, p, False);
    }
    // A cursor move ends undo merging, so the next letter typed starts a new undo step.
    undoMerge = False;
}

void TEditor::toggleInsMode() {
    overwrite = !overwrite;
    setState(sfCursorIns, !getState(sfCursorIns));
}

// Events.

void TEditor::handleEvent(TEvent& event) {
    TView::handleEvent(event);
    // Taken before the event acts: if the cursor was already off-screen, the view centres on its
    // new place instead of scrolling the least.
    Boolean centerCursor = !cursorVisible();
    uchar mode = 0;
    if (event.what == evKeyDown) {
        // convertKey may turn the key into an evCommand, which the switch below handles with this
        // mode.
        if (selecting || (event.keyDown.controlKeyState & kbShift)) mode = smExtend;
        convertKey(event);
    }

    switch (event.what) {
    case evMouseDown: {
        if (event.mouse.controlKeyState & kbShift) mode |= smExtend;
        if (event.mouse.eventFlags & meDoubleClick) mode |= smDouble;
        // The press places the cursor; every later move or auto-repeat extends from there, and the
        // Lock draws once per step.
        do {
            Lock held(this);
            // Auto-repeat with the mouse outside the view scrolls one step that way, so a drag can
            // select past the visible text.
            if (event.what == evMouseAuto) {
                const TPoint mouse = makeLocal(event.mouse.where);
                TPoint d = delta;
                if (mouse.x < 0) --d.x;
                if (mouse.x >= size.x) ++d.x;
                if (mouse.y < 0) --d.y;
                if (mouse.y >= size.y) ++d.y;
                scrollTo(d.x, d.y);
            }
            setCurPtr(getMousePtr(event.mouse.where), mode);
            mode |= smExtend;
        } while (mouseEvent(event, evMouseMove | evMouseAuto));
        break;
    }
    case evKeyDown: {
        const uchar ch = event.keyDown.charScan.charCode;
        if (ch == 9 || (ch >= 32 && ch < 255)) {
            Lock held(this);
            // In overwrite mode the next character is selected so the insert replaces it, but not
            // a line end, so a line break is never overwritten.
            if (overwrite && !hasSelection() && curPtr != lineEnd(curPtr)) selEnd = nextChar(curPtr);
            const char c = char(ch);
            // A letter of the code page goes into a UTF-8 text as UTF-8.
            const std::string letter = isUtf8 && ch >= 0x80 ? win32::fileSystemName(std::string_view(&c, 1)) : std::string(1, c);
            // A letter joins the previous undo step only when typing goes on and no selection is
            // being replaced; after it merging is on for the next letter.
            const Boolean merging = undoMerge && !hasSelection();
            undoMerge = merging;
            insertText(letter.data(), uint(letter.size()), False);
            undoMerge = True;
            trackCursor(centerCursor);
        } else {
            // Other characters go back unhandled, so the owner sees them.
            return;
        }
        break;
    }
    case evCommand: {
        const ushort command = event.message.command;
        Lock held(this);
        switch (command) {
        case cmFind: find(); break;
        case cmReplace: replace(); break;
        case cmSearchAgain: doSearchReplace(); break;
        case cmCut: clipCut(); break;
        case cmCopy: clipCopy(); break;
        case cmPaste: clipPaste(); break;
        case cmPasteText:
            // infoPtr carries a std::string; a null pointer pastes nothing.
            if (const auto* pasted = static_cast<const std::string*>(event.message.infoPtr))
                pasteText(pasted->data(), pasted->size());
            break;
        case cmUndo: undo(); break;
        case cmClear: deleteSelect(); break;
        case cmCharLeft: setCurPtr(prevChar(curPtr), mode); break;
        case cmCharRight: setCurPtr(nextChar(curPtr), mode); break;
        case cmWordLeft: setCurPtr(prevWord(curPtr), mode); break;
        case cmWordRight: setCurPtr(nextWord(curPtr), mode); break;
        case cmLineStart: setCurPtr(lineStart(curPtr), mode); break;
        case cmLineEnd: setCurPtr(lineEnd(curPtr), mode); break;
        case cmLineUp: setCurPtr(lineMove(curPtr, -1), mode); break;
        case cmLineDown: setCurPtr(lineMove(curPtr, 1), mode); break;
        case cmPageUp:
            scrollTo(delta.x, delta.y - (size.y - 1));
            // Page up scrolls and moves the cursor by size.y - 1 lines, keeping one line in view.
            setCurPtr(lineMove(curPtr, -(size.y - 1)), mode);
            break;
        case cmPageDown:
            scrollTo(delta.x, delta.y + (size.y - 1));
            // No further than the last line, at the same column, as a page
            // anywhere else moves it; not to the end of the text.
            setCurPtr(lineMove(curPtr, std::min(size.y - 1, limit.y - 1 - curPos.y)), mode);
            break;
        case cmTextStart: setCurPtr(0, mode); break;
        case cmTextEnd: setCurPtr(bufLength(), mode); break;
        case cmNewLine: undoMerge = False; newLine(); break;
        // Backspace and Delete remove a selection if there is one; setting merging after them lets
        // a run of them share one undo step.
        case cmBackSpace: deleteRange(prevChar(curPtr), curPtr, True); undoMerge = True; break;
        case cmDelChar: deleteRange(curPtr, nextChar(curPtr), True); undoMerge = True; break;
        case cmDelWord: undoMerge = False; deleteRange(curPtr, nextWord(curPtr), False); break;
        case cmDelStart: undoMerge = False; deleteRange(lineStart(curPtr), curPtr, False); break;
        case cmDelEnd: undoMerge = False; deleteRange(curPtr, lineEnd(curPtr), False); break;
        case cmDelLine: undoMerge = False; deleteRange(lineStart(curPtr), nextLine(curPtr), False); break;
        case cmInsMode: toggleInsMode(); break;
        default:
            return;
        }
        // Backspace, Delete and the insert-mode toggle are left out, so they do not break a run of
        // typing or deleting.
        if (command != cmBackSpace && command != cmDelChar && command != cmInsMode) undoMerge = False;
        trackCursor(centerCursor);
        break;
    }
    case evBroadcast:
        // The null check keeps a null infoPtr from matching a bar pointer that shutDown set to
        // null.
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
    // Reached only by the cases that handled the event; the others returned early.
    clearEvent(event);
}
