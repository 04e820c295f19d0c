// The editor and the clipboard: cut, copy and paste, and texts pasted from
// outside the program.
#include "tui/editor.h"

#include <string>
#include "tui/clipboard.h"
#include "win32/file_names.h"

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
    // A paste comes in the screen's code page; a UTF-8 text takes it as UTF-8.
    std::string converted;
    if (isUtf8) {
        converted = win32::fileSystemName(std::string_view(s, length));
        s = converted.data();
        length = converted.size();
    }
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
