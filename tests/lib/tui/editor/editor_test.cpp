// Editing: keys, selection, clipboard, undo, mouse, search, scrolling and the window's parts.
#include "editor_fixture.h"

#include <stdexcept>

namespace vintor::test {
namespace {

struct Step {
    ushort key;
    ushort shift = 0;
};

TEST_F(EditorTest, Keys) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<Step> steps;
        std::string result;
        uint cursor;
    };
    const Case cases[] = {
        {"words", "alpha beta_2 gamma", {{kbCtrlRight}, {kbCtrlRight}}, "alpha beta_2 gamma", 13},
        {"word back", "alpha beta", {{kbEnd}, {kbCtrlLeft}}, "alpha beta", 6},
        {"down keeps the column", "abcdef\nxy\nlonger", {{kbRight}, {kbRight}, {kbDown}, {kbDown}}, "abcdef\nxy\nlonger", 12},
        {"tab columns", "\tx\n12345678x", {{kbDown}, {kbRight}, {kbRight}, {kbRight}, {kbRight}, {kbUp}}, "\tx\n12345678x", 0},
        {"document end and start", "a\nb\nc", {{kbCtrlPgDn}}, "a\nb\nc", 5},
        {"page down", "0\n1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11\n12\n13\n14\n15\n16\n17\n18\n19\n20\n21", {{kbPgDn}}, "0\n1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11\n12\n13\n14\n15\n16\n17\n18\n19\n20\n21", 41},
        // Page down goes no further than the last line and keeps the column
        // there, as it does elsewhere, with or without a line end after it.
        {"page down on the last line", "abc\nlast line", {{kbDown}, {kbRight}, {kbRight}, {kbPgDn}}, "abc\nlast line", 6},
        {"page down onto the last line", "0\n1\n2\nlast", {{kbRight}, {kbPgDn}}, "0\n1\n2\nlast", 7},
        {"page down on one long line", std::string(20000, 'a'), {{kbRight}, {kbPgDn}}, std::string(20000, 'a'), 1},
        {"tab is typed", "ab", {{kbRight}, {kbTab}}, "a\tb", 2},
        {"enter", "ab", {{kbRight}, {kbEnter}}, "a\nb", 2},
        {"backspace and delete", "abcd", {{kbRight}, {kbRight}, {kbBack}, {kbDel}}, "ad", 1},
        {"backspace joins lines", "ab\ncd", {{kbDown}, {kbBack}}, "abcd", 2},
        {"ctrl-y deletes the line", "one\ntwo\nthree", {{kbDown}, {kbCtrlY}}, "one\nthree", 4},
        {"shift selects, typing replaces", "hello world", {{kbRight, kbShift}, {kbCtrlRight, kbShift}, {'J'}}, "Jworld", 1},
        {"shift up selects back", "ab\ncd", {{kbDown}, {kbRight}, {kbUp, kbShift}, {kbDel}}, "ad", 1},
        {"overwrite", "abc\nd", {{kbIns}, {'x'}, {'y'}, {'z'}, {'w'}}, "xyzw\nd", 4},
        {"ctrl-q y deletes to the line end", "abc\nd", {{kbRight}, {kbCtrlQ}, {'y'}}, "a\nd", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        openText(c.text);
        for (const Step& s : c.steps) screen.key(s.key, s.shift);
        screen.pump();
        EXPECT_EQ(ed()->text(), c.result);
        EXPECT_EQ(ed()->curPtr, c.cursor);
        TObject::destroy(window);
    }
}

TEST_F(EditorTest, EscIsLeftForTheWindowsOwnerAndShiftTabChangesNothing) {
    openText("abc");
    TEvent e{};
    e.what = evKeyDown;
    e.keyDown.keyCode = kbEsc;
    window->handleEvent(e);
    EXPECT_EQ(e.what, evKeyDown);
    keys({kbShiftTab});   // the window moves the focus, but the editor is all there is
    EXPECT_EQ(ed()->text(), "abc");
    EXPECT_EQ(window->current, static_cast<TView*>(ed()));
}

TEST_F(EditorTest, ClipboardCutCopyPaste) {
    openText("one two");
    keys({kbCtrlRight}, kbShift);   // "one "
    EXPECT_TRUE(TView::commandEnabled(cmCut));
    keys({kbCtrlIns});
    EXPECT_EQ(TClipboard::text(), "one ");
    keys({kbShiftDel});
    EXPECT_EQ(ed()->text(), "two");
    EXPECT_FALSE(TView::commandEnabled(cmCut));
    EXPECT_TRUE(TView::commandEnabled(cmPaste));
    keys({kbCtrlPgDn, kbShiftIns});
    EXPECT_EQ(ed()->text(), "twoone ");
    EXPECT_EQ(ed()->curPtr, 7u);
}

TEST_F(EditorTest, UndoTakesBackTheLastEdit) {
    openText("base");
    EXPECT_FALSE(TView::commandEnabled(cmUndo));
    keys({kbCtrlPgDn, '1', '2', '3'});   // typed together: one step
    EXPECT_TRUE(TView::commandEnabled(cmUndo));
    keys({kbCtrlU});
    EXPECT_EQ(ed()->text(), "base");
    EXPECT_EQ(ed()->curPtr, 4u);
    keys({kbCtrlU});   // one step only
    EXPECT_EQ(ed()->text(), "base");

    keys({kbHome, kbCtrlY});
    EXPECT_EQ(ed()->text(), "");
    keys({kbCtrlU});
    EXPECT_EQ(ed()->text(), "base");

    keys({kbCtrlPgDn, kbBack, kbBack});   // rubbed out together: one step
    keys({kbCtrlU});
    EXPECT_EQ(ed()->text(), "base");
    keys({kbHome, 'x', kbRight, 'y'});   // a move in between: two steps
    keys({kbCtrlU});
    EXPECT_EQ(ed()->text(), "xbase");
}

TEST_F(EditorTest, MouseSetsTheCursorAndDragsASelection) {
    openText("first line\nsecond line\nthird");
    // Text cell (col, line) is screen (col + 1, line + 2).
    screen.click(4, 3);
    screen.pump();
    EXPECT_EQ(ed()->curPtr, 14u);
    screen.mouseDown(1, 2);
    screen.mouseMove(6, 2);
    screen.mouseUp(6, 2);
    screen.pump();
    EXPECT_EQ(ed()->selStart, 0u);
    EXPECT_EQ(ed()->selEnd, 5u);
    EXPECT_EQ(screen.attr(1, 2), 0x71);   // selected
    EXPECT_EQ(screen.attr(6, 2), 0x1E);   // normal text of a blue window
    screen.click(40, 4);   // beyond the last line's end
    screen.pump();
    EXPECT_EQ(ed()->curPtr, ed()->bufLength());
    screen.doubleClick(3, 3);   // a double click takes whole lines
    screen.pump();
    EXPECT_EQ(ed()->selStart, 11u);
    EXPECT_EQ(ed()->selEnd, 23u);
}

TEST_F(EditorTest, HoldingTheMouseBelowTheTextScrollsAndExtendsTheSelection) {
    std::string text;
    for (int i = 0; i < 60; ++i)
        text += "line " + std::to_string(i) + "\n";
    openText(text);
    const int rows = ed()->size.y;
    // Press on the first text cell, then hold the button below the window:
    // each repeat scrolls one line further and the selection follows.
    screen.mouseDown(1, 2);
    for (int i = 0; i < 3; ++i) {
        screen.then([&] {
            screen.advance(1000);
            screen.mouseMove(1, 2 + rows + 2);
        });
    }
    screen.then([&] { screen.mouseUp(1, 2 + rows + 2); });
    screen.pump();
    EXPECT_GT(ed()->delta.y, 0);
    EXPECT_EQ(ed()->selStart, 0u);
    EXPECT_EQ(ed()->selEnd, ed()->curPtr);
    EXPECT_GE(ed()->curPos.y, ed()->delta.y + rows - 1);
    // Held above the text, it scrolls back.
    const int below = ed()->delta.y;
    screen.mouseDown(1, 2);
    for (int i = 0; i < 2; ++i) {
        screen.then([&] {
            screen.advance(1000);
            screen.mouseMove(1, 0);
        });
    }
    screen.then([&] { screen.mouseUp(1, 0); });
    screen.pump();
    EXPECT_LT(ed()->delta.y, below);
    EXPECT_EQ(ed()->curPos.y, ed()->delta.y);
}

TEST_F(EditorTest, FindAndReplaceThroughTheDialogHook) {
    TEditor::editorDialog = Hook::dialog;
    openText("cat dog cat bird cat");
    Hook::find = {};
    strnzcpy(Hook::find.find, "CAT", sizeof Hook::find.find);
    Hook::answers = {cmOK};
    keys({kbCtrlQ, 'f'});
    EXPECT_EQ(ed()->selStart, 0u);
    EXPECT_EQ(ed()->selEnd, 3u);
    keys({kbCtrlL});   // search again
    EXPECT_EQ(ed()->selStart, 8u);

    Hook::find.options = efCaseSensitive;
    Hook::asked.clear();
    Hook::answers = {cmOK};
    keys({kbCtrlQ, 'f'});
    EXPECT_EQ(Hook::asked, (std::vector<int>{edFind, edSearchFailed}));

    // Replace all with a prompt: Yes, No, Yes.
    keys({kbCtrlPgUp});
    Hook::replace = {};
    strnzcpy(Hook::replace.find, "cat", sizeof Hook::replace.find);
    strnzcpy(Hook::replace.replace, "cow", sizeof Hook::replace.replace);
    Hook::replace.options = efReplaceAll | efPromptOnReplace;
    Hook::asked.clear();
    Hook::answers = {cmOK, cmYes, cmNo, cmYes};
    keys({kbCtrlQ, 'a'});
    EXPECT_EQ(ed()->text(), "cow dog cat bird cow");
    EXPECT_EQ(Hook::asked, (std::vector<int>{edReplace, edReplacePrompt, edReplacePrompt, edReplacePrompt}));

    // Whole words only.
    openText("scatter cat");
    Hook::find = {};
    strnzcpy(Hook::find.find, "cat", sizeof Hook::find.find);
    Hook::find.options = efWholeWordsOnly;
    Hook::answers = {cmOK};
    keys({kbCtrlQ, 'f'});
    EXPECT_EQ(ed()->selStart, 8u);
}

// A command whose dialog fails holds the drawing back no longer than the
// command runs: what is typed afterwards is on the screen.
ushort failingDialog(int, ...) { throw std::runtime_error("no dialog"); }

TEST_F(EditorTest, ACommandEndedByAnExceptionLeavesTheEditorDrawing) {
    TEditor::editorDialog = failingDialog;
    openText("abc");
    TEvent e{};
    e.what = evCommand;
    e.message.command = cmFind;
    EXPECT_THROW(ed()->handleEvent(e), std::runtime_error);
    keys({'x'});
    EXPECT_EQ(screen.text(1, 2, 4), "xabc");
}

TEST_F(EditorTest, TheWindowShowsBarsAndIndicatorWhileActive) {
    openText("x");
    // The window's parts in insertion order after the frame: bars, indicator, editor.
    auto* h = static_cast<TScrollBar*>(ed()->hScrollBar);
    auto* v = static_cast<TScrollBar*>(ed()->vScrollBar);
    EXPECT_EQ(h->getBounds(), TRect(18, 19, 58, 20));
    EXPECT_EQ(v->getBounds(), TRect(59, 1, 60, 19));
    EXPECT_EQ(ed()->indicator->getBounds(), TRect(2, 19, 16, 20));
    EXPECT_EQ(ed()->getBounds(), TRect(1, 1, 59, 19));
    EXPECT_TRUE(h->getState(sfVisible));
    EXPECT_TRUE(ed()->indicator->getState(sfVisible));
    EXPECT_TRUE(TView::commandEnabled(cmSave));
    // Window row 19 is screen row 20: the indicator on the bottom frame line.
    EXPECT_EQ(screen.text(2, 20, 14), "\xCD\xCD\xCD\xCD\xCD\xCD 1:1 \xCD\xCD\xCD");
    EXPECT_EQ(screen.attr(5, 20), 0x1F);
    keys({kbEnd, 'y'});
    EXPECT_EQ(screen.text(2, 20, 11), "\x0F\xCD\xCD\xCD\xCD\xCD 1:3 ");

    // A second window takes over: the first one's parts hide and its commands go.
    auto* first = window;
    openText("");
    EXPECT_FALSE(first->editor->indicator->getState(sfVisible));
    TObject::destroy(window);
    window = first;
    screen.pump();
    EXPECT_TRUE(ed()->indicator->getState(sfVisible));
    TObject::destroy(window);
    screen.pump();
    EXPECT_FALSE(TView::commandEnabled(cmSave));
}

TEST_F(EditorTest, ScrollingFollowsTheCursorAndTheBars) {
    std::string text;
    for (int i = 0; i < 100; ++i) text += "line " + std::to_string(i) + "\n";
    openText(text);
    auto* v = static_cast<TScrollBar*>(ed()->vScrollBar);
    EXPECT_EQ(v->maxVal, 101 - 18);
    keys({kbCtrlPgDn});
    EXPECT_EQ(ed()->curPos.y, 100);
    EXPECT_EQ(ed()->delta.y, 100 - 17);
    EXPECT_EQ(v->value, ed()->delta.y);
    EXPECT_EQ(screen.text(1, 18, 7), "line 99");
    v->setValue(10);   // the bar moves the text
    screen.pump();
    EXPECT_EQ(ed()->delta.y, 10);
    EXPECT_EQ(screen.text(1, 2, 8), "line 10 ");
    keys({kbUp});   // the cursor was out of sight: the view comes back to it
    EXPECT_EQ(ed()->curPos.y, 99);
    EXPECT_EQ(ed()->delta.y, 100 - 17);
}

}  // namespace
}  // namespace vintor::test
