// Input lines: the limit, selection on focus and setData, typing over the
// selection, the editing keys, Shift selection, the clipboard commands, and
// the keys that pass through to the dialog.
#include <cstring>

#include <testsupport/controls_fixture.h>

namespace vintor::test {
namespace {
std::string textOf(TInputLine* line) {
    return line->data;
}

class InputLineTest : public ControlsTest {
protected:
    void SetUp() override {
        ControlsTest::SetUp();
        other = new TInputLine(TRect(2, 4, 20, 5), 10);
        dialog->insert(other);
        label = new TLabel(TRect(2, 3, 12, 4), "~O~ther:", other);
        dialog->insert(label);
        line = new TInputLine(TRect(2, 2, 12, 3), 8);   // 10 cells: 8 of text
        dialog->insert(line);
        open();
    }
    TInputLine* line = nullptr;
    TInputLine* other = nullptr;
    TLabel* label = nullptr;
};

TEST_F(InputLineTest, TakesAtMostLimitMinusOneCharacters) {
    EXPECT_EQ(line->dataSize(), 8);
    screen.type("abcdefghij");
    screen.pump();
    EXPECT_EQ(textOf(line), "abcdefg");
    char rec[8];
    line->getData(rec);
    EXPECT_EQ(std::string(rec), "abcdefg");
    // setData reads only up to the source's zero, and never past the limit.
    line->setData(const_cast<char*>("xy"));
    EXPECT_EQ(textOf(line), "xy");
    char full[8];
    std::memset(full, 'Z', sizeof(full));   // no terminating zero at all
    line->setData(full);
    EXPECT_EQ(textOf(line), "ZZZZZZZ");
}

TEST_F(InputLineTest, SetDataAndFocusSelectAllAndTypingReplaces) {
    line->setData(const_cast<char*>("preset"));
    screen.pump();
    EXPECT_EQ(line->selStart, 0);
    EXPECT_EQ(line->selEnd, 6);
    // The selection is drawn in the selected colour, the rest in the active one.
    EXPECT_EQ(text(3, 2, 6), "preset");
    EXPECT_EQ(attr(3, 2), 0x2F);
    EXPECT_EQ(attr(9, 2), 0x1F);
    screen.type("new");
    screen.pump();
    EXPECT_EQ(textOf(line), "new");

    // Leaving and coming back selects the whole text again.
    screen.key(kbTab);
    screen.pump();
    EXPECT_TRUE(other->state & sfFocused);
    other->setData(const_cast<char*>("x"));
    screen.key(kbShiftTab);
    screen.type("Q");
    screen.pump();
    EXPECT_EQ(textOf(line), "Q");
}

TEST_F(InputLineTest, EditingKeys) {
    struct Case {
        const char* name;
        std::vector<ushort> keys;
        const char* expect;
    };
    const Case cases[] = {
        {"home then type", {kbHome, 'X'}, "Xab cd"},
        {"left twice, backspace", {kbLeft, kbLeft, kbBack}, "abcd"},
        {"home, delete", {kbHome, kbDel}, "b cd"},
        {"ctrl-left, type", {kbCtrlLeft, '-'}, "ab -cd"},
        {"home, ctrl-right, type", {kbHome, kbCtrlRight, '-'}, "ab -cd"},
        {"ctrl-back", {kbCtrlBack}, "ab "},
        {"home, ctrl-del", {kbHome, kbCtrlDel}, "cd"},
        {"ctrl-y", {kbCtrlY}, ""},
        {"insert toggles overwrite", {kbHome, kbIns, 'X', 'Y'}, "XY cd"},
    };
    for (const Case& c : cases) {
        line->setData(const_cast<char*>("ab cd"));
        line->setState(sfCursorIns, False);
        screen.key(kbEnd);   // drop the selection
        for (ushort k : c.keys)
            screen.key(k);
        screen.pump();
        EXPECT_EQ(textOf(line), c.expect) << c.name;
    }
}

TEST_F(InputLineTest, ShiftSelectionAndTheClipboard) {
    line->setData(const_cast<char*>("hello"));
    screen.key(kbHome);
    screen.key(kbRight, kbLeftShift);
    screen.key(kbRight, kbLeftShift);
    screen.pump();
    EXPECT_EQ(line->selStart, 0);
    EXPECT_EQ(line->selEnd, 2);
    screen.key(kbCtrlIns);   // copy: the text stays
    screen.pump();
    EXPECT_EQ(TClipboard::text(), "he");
    EXPECT_EQ(textOf(line), "hello");
    screen.key(kbShiftDel);   // cut
    screen.pump();
    EXPECT_EQ(textOf(line), "llo");
    screen.key(kbEnd);
    screen.key(kbShiftIns);   // paste
    screen.pump();
    EXPECT_EQ(textOf(line), "llohe");
    // A paste takes only what fits and only the first line of the clipboard.
    TClipboard::setText(std::string("1234\n5"));
    screen.key(kbShiftIns);
    screen.pump();
    EXPECT_EQ(textOf(line), "llohe12");
}

TEST_F(InputLineTest, APasteFromTheTerminalTakesItsFirstLineAsTheClipboardsDoes) {
    TClipboard::setText(std::string("zz"));
    line->setData(const_cast<char*>("ab"));
    screen.key(kbEnd);
    screen.paste("cdefgh\nij");
    screen.pump();
    EXPECT_EQ(textOf(line), "abcdefg");
    EXPECT_EQ(TClipboard::text(), "zz");   // the clipboard plays no part
}

TEST_F(InputLineTest, EnterEscAndTabReachTheDialog) {
    // Enter and Esc are the dialog's; a modeless dialog ignores them, so they
    // arrive at the application unhandled rather than inside the line.
    line->setData(const_cast<char*>("abc"));
    for (ushort k : {kbEnter, kbEsc, kbTab}) {
        TEvent e{};
        e.what = evKeyDown;
        e.keyDown.keyCode = k;
        line->handleEvent(e);
        EXPECT_EQ(e.what, evKeyDown) << std::hex << k;
    }
    EXPECT_EQ(textOf(line), "abc");
}

TEST_F(InputLineTest, LongTextScrollsWithArrows) {
    // Five cells: three of text between the arrow cells.
    auto* narrow = new TInputLine(TRect(2, 6, 7, 7), 20);
    dialog->insert(narrow);
    screen.type("abcdefgh");
    screen.pump();
    EXPECT_EQ(narrow->firstPos, 5);
    EXPECT_EQ(text(2, 6, 5), "\x11" "fgh ");
    screen.key(kbHome);
    screen.pump();
    EXPECT_EQ(text(2, 6, 5), " abc\x10");
}

TEST_F(InputLineTest, LabelFocusesItsLineAndLightsWithIt) {
    EXPECT_EQ(text(2, 3, 8), " Other: ");
    EXPECT_EQ(attr(3, 3), 0x7E);   // the shortcut letter
    EXPECT_EQ(attr(4, 3), 0x70);
    screen.key(kbAltO);
    screen.pump();
    EXPECT_TRUE(other->state & sfFocused);
    EXPECT_EQ(attr(4, 3), 0x7F);   // light while its line has the focus
    clickAt(8, 2);   // back to the first line
    screen.pump();
    EXPECT_EQ(attr(4, 3), 0x70);
    // The plain letter is typed into the focused line, not taken by the label.
    screen.key('o');
    screen.pump();
    EXPECT_TRUE(line->state & sfFocused);
    clickAt(5, 3);   // a click on the label
    screen.pump();
    EXPECT_TRUE(other->state & sfFocused);
}

}  // namespace
}  // namespace vintor::test
