// Changing the editor's text: every change goes through replaceRange, which
// keeps the line bookkeeping and records the change for undo.
#include "tui/editor.h"

#include <algorithm>
#include <string>
#include "editor_internal.h"

// Replaces [from, to) with s and updates limit.y, columns, lineIndex and the top-line cache; the
// cursor ends at from with an empty selection. Nothing is recorded for undo here. Expects from <=
// to.
Boolean TEditor::changeText(uint from, uint to, const char* s, uint length) {
    const int line = lineOf(from);   // the change leaves the lines before it alone
    const int removedLines = int(buffer.countLines(from, to));
    if (!buffer.replace(from, to - from, s, length)) return False;
    const int addedLines = int(std::count(s, s + length, '\n'));
    // Removing two line breaks and adding one shrinks limit.y by 1.
    limit.y += addedLines - removedLines;
    columns.changed(from, to, length, addedLines > 0);
    lineIndex.changed(from, to, length, removedLines, addedLines);
    // A drawLine of -1 marks the top line as unknown. With drawPtr 100, replacing 10..20 by 5
    // bytes moves it to 95.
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
    // limit.x only grows here; it shrinks back to maxLineLength only in textReset.
    limit.x = std::max(limit.x, curPos.x + 1);
    modified = True;
    return True;
}

Boolean TEditor::replaceRange(uint from, uint to, const char* s, uint length) {
    // The length is added as size_t, so the sum cannot wrap before it is compared.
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
    // The step holds pos, the count of bytes inserted there and the text removed. Typing at pos 10
    // with 3 inserted, then a letter at 13, gives 4; a backspace from 12 to 13 takes it back to 3.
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
        // Any other change starts a new step, keeping the old cursor for undo to restore.
        u = UndoStep{from, std::move(removed), length, oldCur};
    }
    canUndo = True;
    update(ufView);
    return True;
}

// Replaces the selection; with selectText the new text ends up selected, otherwise the cursor ends
// up after it.
Boolean TEditor::insertText(const char* s, uint length, Boolean selectText) {
    Lock held(this);
    const uint at = selStart;
    const Boolean ok = replaceRange(selStart, selEnd, s, length);
    if (ok) {
        if (selectText)
            setSelect(at, at + length, False);
        else
            setSelect(at + length, at + length, False);
    }
    return ok;
}

void TEditor::deleteSelect() { insertText("", 0, False); }

void TEditor::deleteRange(uint startPtr, uint endPtr, Boolean delSelect) {
    if (hasSelection() && delSelect) {
        deleteSelect();
    } else if (startPtr < endPtr) {
        Lock held(this);
        const Boolean merging = undoMerge;
        replaceRange(startPtr, endPtr, "", 0);
        setSelect(startPtr, startPtr, False);
        undoMerge = merging;
    }
}

void TEditor::newLine() { insertText(eol.data(), uint(eol.size()), False); }

// Swaps the inserted bytes back for the removed text through changeText, so undo itself is not
// recorded; canUndo then goes off, so only the last step can be undone.
void TEditor::undo() {
    if (!canUndo) return;
    Lock held(this);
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
}

void TEditor::setText(const std::string& s) {
    // On failure the buffer is cleared, so the editor shows an empty text.
    if (s.size() > maxBufSize || !buffer.assign(s.data(), uint(s.size()))) {
        buffer.clear();
        editorDialog(edOutOfMemory);
    }
    textReset();
}

void TEditor::textReset() {
    const uint firstEnd = buffer.findNewline(0);
    // The first line decides the line end: "\r\n" if it ends in a carriage return and a line feed,
    // otherwise "\n", also when the text has no line feed.
    eol = firstEnd < bufLength() && firstEnd > 0 && bufChar(firstEnd - 1) == '\r' ? "\r\n" : "\n";
    canUndo = undoMerge = False;
    undoStep = UndoStep{};
    // Taken as UTF-8 only when the whole text decodes as valid UTF-8.
    isUtf8 = buffer.validUtf8();
    columns.setUtf8(isUtf8);
    modified = False;
    selStart = selEnd = curPtr = 0;
    curPos = {0, 0};
    delta = {0, 0};
    drawPtr = 0;
    drawLine = 0;
    limit.x = maxLineLength;
    limit.y = int(lineIndex.build(buffer)) + 1;
    update(ufView);
}
