// Searching the editor's text, and replacing what was found.
#include "tui/editor.h"

#include <cctype>
#include <cstring>
#include "editor_internal.h"
#include "tui/util.h"
#include "win32/file_names.h"

// Both strings are static, so every editor shares them: the text last entered in a find or replace
// dialog is offered again in any window's next one.
char TEditor::findStr[maxFindStrLen] = "";
char TEditor::replaceStr[maxReplaceStrLen] = "";

// Scans forward from the cursor, one byte offset at a time, comparing byte by byte; a match is
// selected and the cursor scrolled into view. Without efCaseSensitive each byte is folded with
// toupper on its own. It does not wrap: reaching the end returns False.
Boolean TEditor::search(const char* typed, ushort opts) {
    // What the dialog holds is in the screen's code page; a UTF-8 text holds it as UTF-8.
    const std::string converted = isUtf8 ? win32::fileSystemName(typed) : std::string(typed);
    const char* what = converted.c_str();
    const size_t n = converted.size();
    const uint len = bufLength();
    // An empty pattern, or one longer than the whole text, can never match.
    if (n == 0 || n > len) return False;
    const bool exact = (opts & efCaseSensitive) != 0;
    const auto same = [&](char a, char b) {
        return exact ? a == b : std::toupper(uchar(a)) == std::toupper(uchar(b));
    };
    for (uint pos = curPtr; pos + n <= len; ++pos) {
        uint i = 0;
        while (i < n && same(bufChar(pos + i), what[i])) ++i;
        if (i < n) continue;
        // A whole-word match fails when the byte just before or just after it is a word character;
        // "cat" is skipped inside "cats".
        if ((opts & efWholeWordsOnly) &&
            ((pos > 0 && isWordChar(bufChar(pos - 1))) || (pos + n < len && isWordChar(bufChar(pos + uint(n))))))
            continue;
        Lock held(this);
        setSelect(pos, pos + uint(n), False);
        trackCursor(!cursorVisible());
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
        // Clearing efDoReplace here, and setting it in replace(), is what tells doSearchReplace
        // whether to search only or to replace.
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

// Repeats only under efReplaceAll and only until a search fails or the prompt is cancelled; a
// failed search leaves answer at cmCancel, which ends the loop.
void TEditor::doSearchReplace() {
    ushort answer;
    do {
        answer = cmCancel;
        if (!search(findStr, editorFlags)) {
            // In a replace-all, running out of matches is the normal end, so no failure dialog
            // appears then.
            if ((editorFlags & (efReplaceAll | efDoReplace)) != (efReplaceAll | efDoReplace))
                editorDialog(edSearchFailed);
        } else if (editorFlags & efDoReplace) {
            answer = cmYes;
            if (editorFlags & efPromptOnReplace) {
                TPoint c = makeGlobal(cursor);
                answer = editorDialog(edReplacePrompt, &c);
            }
            if (answer == cmYes) {
                Lock held(this);
                // The replacement is converted like the search text, so both are in the text's
                // encoding.
                const std::string with = isUtf8 ? win32::fileSystemName(replaceStr) : std::string(replaceStr);
                insertText(with.data(), uint(with.size()), False);
                trackCursor(False);
            } else if (answer == cmNo) {
                setSelect(selEnd, selEnd, False);   // go on after this one
            }
        }
    } while (answer != cmCancel && (editorFlags & efReplaceAll));
}
