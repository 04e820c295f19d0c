// The editor's bookkeeping of lines (the cursor's line and column, the line
// count, the line shown at the top) against a full recount after every edit,
// and pastes from the terminal.
#include <algorithm>
#include <functional>
#include "editor_fixture.h"

namespace edtest {
namespace {

using Lines = EditorTest;

// The lines of a text as the editor shows them: split at '\n', a CR before it dropped.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines(1);
    for (char c : text) {
        if (c == '\n') {
            if (!lines.back().empty() && lines.back().back() == '\r') lines.back().pop_back();
            lines.emplace_back();
        } else {
            lines.back() += c;
        }
    }
    return lines;
}

// Everything the editor keeps about lines, recounted from its text, and the
// rows on the screen (the text starts at screen (1, 2); no tabs in it).
void expectRecounted(TFileEditor* e, const THeadless& screen) {
    const std::string text = e->text();
    ASSERT_LE(e->curPtr, text.size());
    const auto before = text.begin() + e->curPtr;
    EXPECT_EQ(e->curPos.y, std::count(text.begin(), before, '\n'));
    const size_t lineStart = text.rfind('\n', e->curPtr == 0 ? std::string::npos : e->curPtr - 1);
    EXPECT_EQ(e->curPos.x, int(e->curPtr - (lineStart == std::string::npos || e->curPtr == 0 ? 0 : lineStart + 1)));
    EXPECT_EQ(e->limit.y, std::count(text.begin(), text.end(), '\n') + 1);
    ASSERT_EQ(e->delta.x, 0);
    const std::vector<std::string> lines = linesOf(text);
    for (int row = 0; row < e->size.y; ++row) {
        const size_t line = size_t(e->delta.y + row);
        std::string want = line < lines.size() ? lines[line] : "";
        want.resize(size_t(e->size.x), ' ');
        EXPECT_EQ(screen.text(1, 2 + row, e->size.x), want) << "row " << row << ", line " << line;
    }
}

TEST_F(Lines, EveryEditKeepsTheLinesAsAFullRecountHasThem) {
    std::string text;
    for (int i = 0; i < 80; ++i) text += "line " + std::to_string(i) + (i % 7 == 3 ? "\r\n" : "\n");
    text += "last";
    openText(text);
    auto* bar = static_cast<TScrollBar*>(ed()->vScrollBar);
    const auto type = [&](const char* s) { screen.type(s); };
    struct Step {
        const char* name;
        std::function<void()> act;
    };
    const Step steps[] = {
        {"typing and Enter at the start", [&] { keys({kbCtrlPgUp}); type("ab"); keys({kbEnter}); }},
        {"Enter and typing at the end", [&] { keys({kbCtrlPgDn, kbEnter}); type("z"); }},
        {"down into the middle", [&] { keys({kbCtrlPgUp, kbDown, kbDown, kbDown, kbDown}); }},
        {"backspace at a line start joins across a CR LF", [&] { keys({kbHome, kbBack}); }},
        {"delete at a line end joins", [&] { keys({kbEnd, kbDel}); }},
        {"a selection over lines deleted", [&] { keys({kbDown, kbDown, kbDown, kbDown, kbDown}, kbShift); keys({kbDel}); }},
        {"undo brings the lines back", [&] { keys({kbCtrlU}); }},
        {"a paste of lines", [&] { screen.paste("p1\np2\np3"); }},
        {"a paste over a selection", [&] { keys({kbDown, kbDown}, kbShift); screen.paste("q"); }},
        {"undo of the paste", [&] { keys({kbCtrlU}); }},
        {"the bar far down, then Ctrl-Y at the cursor above the view", [&] { bar->setValue(50); screen.pump(); keys({kbCtrlY}); }},
        {"the bar down, then a click on a row", [&] { bar->setValue(30); screen.pump(); screen.click(3, 6); }},
        {"lines deleted above the view that stays", [&] {
             bar->setValue(40);
             ed()->setSelect(0, ed()->lineMove(0, 5), False);
             ed()->deleteSelect();
         }},
        {"a paste above the view that stays", [&] {
             bar->setValue(40);
             ed()->setCurPtr(ed()->lineMove(0, 2), 0);
             ed()->pasteText("x\ny\nz\n", 6);
         }},
        {"a change that reaches into the top line", [&] {
             bar->setValue(20);
             screen.pump();
             const uint top = ed()->lineMove(0, 20);
             ed()->setSelect(top - 3, top + 2, False);
             ed()->deleteSelect();
         }},
        {"page down and typing", [&] { keys({kbPgDn, kbPgDn}); type("pg"); }},
        {"the end, page up, Ctrl-Q Y", [&] { keys({kbCtrlPgDn, kbPgUp, kbCtrlQ, 'y'}); }},
        {"clipboard copy of lines and paste at the start", [&] {
             keys({kbUp, kbUp, kbUp}, kbShift);
             keys({kbCtrlIns, kbCtrlPgUp, kbShiftIns});
         }},
        {"everything selected and deleted", [&] { keys({kbCtrlPgUp}); keys({kbCtrlPgDn}, kbShift); keys({kbDel}); }},
        {"undo of that", [&] { keys({kbCtrlU}); }},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        s.act();
        screen.pump();
        expectRecounted(ed(), screen);
        if (HasFatalFailure()) return;
    }
}

TEST_F(Lines, APasteIsOneChangeInTheFilesLineEnds) {
    const auto file = dir / "dos.txt";
    writeFile(file, "a\r\nb\r\n");
    ASSERT_NE(open(file), nullptr);
    keys({kbDown});
    screen.paste("one\ntwo\n");
    screen.pump();
    EXPECT_EQ(ed()->text(), "a\r\none\r\ntwo\r\nb\r\n");
    EXPECT_EQ(ed()->curPos.y, 3);
    EXPECT_EQ(ed()->curPos.x, 0);
    EXPECT_EQ(screen.text(1, 3, 3), "one");
    keys({kbCtrlU});   // one step takes it all back
    EXPECT_EQ(ed()->text(), "a\r\nb\r\n");

    // Control bytes of a paste are text, not keys (a Ctrl-Y deletes no line).
    keys({kbCtrlPgDn});
    screen.paste(std::string("\x19\x1b\tx", 4));
    screen.pump();
    EXPECT_EQ(ed()->text(), std::string("a\r\nb\r\n\x19\x1b\tx", 10));
}

}  // namespace
}  // namespace edtest
