// The editor's bookkeeping of lines (the cursor's line and column, the line
// count, the line shown at the top, the columns of long lines) against a full
// recount after every edit, and pastes from the terminal.
#include <algorithm>
#include <functional>
#include "editor_fixture.h"

namespace vintor::test {
namespace {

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

// A line as the screen shows it: tabs as spaces to every eighth column.
std::string expanded(const std::string& line) {
    std::string out;
    for (char c : line) {
        if (c == '\t')
            do out += ' '; while (out.size() % 8);
        else
            out += c;
    }
    return out;
}

// The start of the line that holds p.
size_t startOfLine(const std::string& text, size_t p) {
    const size_t nl = p == 0 ? std::string::npos : text.rfind('\n', p - 1);
    return nl == std::string::npos ? 0 : nl + 1;
}

// Everything the editor keeps about lines, recounted from its text, and the
// rows on the screen (the text starts at screen (1, 2)).
void expectRecounted(TFileEditor* e, const THeadless& screen) {
    const std::string text = e->text();
    ASSERT_LE(e->curPtr, text.size());
    const auto before = text.begin() + e->curPtr;
    EXPECT_EQ(e->curPos.y, std::count(text.begin(), before, '\n'));
    const size_t lineStart = startOfLine(text, e->curPtr);
    EXPECT_EQ(e->curPos.x, int(expanded(text.substr(lineStart, e->curPtr - lineStart)).size()));
    EXPECT_EQ(e->limit.y, std::count(text.begin(), text.end(), '\n') + 1);
    const std::vector<std::string> lines = linesOf(text);
    for (int row = 0; row < e->size.y; ++row) {
        const size_t line = size_t(e->delta.y + row);
        const std::string shown = line < lines.size() ? expanded(lines[line]) : "";
        std::string want = shown.size() > size_t(e->delta.x) ? shown.substr(size_t(e->delta.x)) : "";
        want.resize(size_t(e->size.x), ' ');
        EXPECT_EQ(screen.text(1, 2 + row, e->size.x), want) << "row " << row << ", line " << line;
    }
}

// Each step, then everything the editor keeps about lines recounted (and
// `check`, where given); the first step that breaks it ends the test, named
// in the trace.
class LinesTest : public EditorTest {
protected:
    struct Step {
        const char* name;
        std::function<void()> act;
    };

    template <std::size_t N>
    void runSteps(const Step (&steps)[N], const std::function<void()>& check = {}) {
        for (const Step& s : steps) {
            SCOPED_TRACE(s.name);
            s.act();
            screen.pump();
            expectRecounted(ed(), screen);
            if (check) check();
            if (HasFatalFailure()) return;
        }
    }
};

TEST_F(LinesTest, EveryEditKeepsTheLinesAsAFullRecountHasThem) {
    std::string text;
    for (int i = 0; i < 80; ++i) text += "line " + std::to_string(i) + (i % 7 == 3 ? "\r\n" : "\n");
    text += "last";
    openText(text);
    auto* bar = static_cast<TScrollBar*>(ed()->vScrollBar);
    const auto type = [&](const char* s) { screen.type(s); };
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
    runSteps(steps);
}

// Lines far longer than the column index's spacing, with tabs: the cursor's
// column, the byte a move down lands on and the rows drawn from the middle
// of a line, after edits before, in and after the part the index has seen.
TEST_F(LinesTest, LongLinesKeepTheirColumnsAsAFullRecountHasThem) {
    std::string longLine;
    for (int i = 0; longLine.size() < 30000; ++i) longLine += (i % 5 == 0 ? "\tw" : "word") + std::to_string(i) + ' ';
    openText("short\n" + longLine + "\r\n" + longLine.substr(7, 20000) + "\nend");
    // Down from the cursor lands on the byte a recount finds at its column.
    const auto downKeepsTheColumn = [&] {
        const int col = ed()->curPos.x;
        keys({kbDown});
        const std::string text = ed()->text();
        const size_t start = startOfLine(text, ed()->curPtr);
        const size_t end = text.find_first_of("\r\n", start);
        const std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        // The first byte whose end lies past the column, counted as expanded() counts.
        size_t q = 0;
        for (int width = 0; q < line.size(); ++q) {
            const int next = line[q] == '\t' ? (width / 8 + 1) * 8 : width + 1;
            if (next > col) break;
            width = next;
        }
        EXPECT_EQ(ed()->curPtr, start + q) << "from column " << col;
    };
    const Step steps[] = {
        {"the end of a long line", [&] { keys({kbDown, kbEnd}); }},
        {"typing there", [&] { screen.type("typed"); }},
        {"down keeps the column on the next long line", downKeepsTheColumn},
        {"up again", [&] { keys({kbUp}); }},
        {"a page of words left", [&] { for (int i = 0; i < 40; ++i) screen.key(kbCtrlLeft); screen.pump(); }},
        {"typing, a tab and a paste longer than the spacing in the middle", [&] {
             screen.type("in\tmid");
             screen.paste(std::string(6000, 'p'));
         }},
        {"the end of that line", [&] { keys({kbEnd}); }},
        {"its middle again, seen from the end", [&] { for (int i = 0; i < 40; ++i) screen.key(kbCtrlLeft); screen.pump(); }},
        {"down from the middle", downKeepsTheColumn},
        {"a line end typed in the middle splits the line", [&] { keys({kbUp, kbEnter}); }},
        {"backspace joins it again", [&] { keys({kbBack}); }},
        {"a change before the long line", [&] { keys({kbCtrlPgUp}); screen.type("x"); keys({kbDown, kbEnd}); }},
        {"the line end before the long line deleted", [&] { keys({kbCtrlPgUp, kbEnd, kbDel, kbEnd}); }},
        {"undo brings it back", [&] { keys({kbCtrlU, kbDown, kbEnd}); }},
        {"a paste of lines in the middle of the long line", [&] {
             for (int i = 0; i < 100; ++i) screen.key(kbCtrlLeft);
             screen.paste("p1\n\tp2\n");
             keys({kbEnd});
         }},
        {"deleting from the middle to the line end", [&] { keys({kbUp, kbCtrlQ, 'y', kbDown, kbEnd}); }},
        {"home and end", [&] { keys({kbHome, kbEnd}); }},
        {"the next long line's end, then up", [&] { keys({kbDown, kbEnd, kbUp}); }},
    };
    runSteps(steps);
}

// A text of many times the line index's spacing: after edits before, over
// and between its marks, and a paste of lines where it has none, the bar put
// on lines all over the text shows the lines a recount finds there.
TEST_F(LinesTest, FarJumpsLandOnTheLinesAFullRecountHasThere) {
    std::string text;
    for (int i = 0; i < 20000; ++i) text += "line " + std::to_string(i) + (i % 3 == 0 ? "\r\n" : "\n");
    openText(text);
    auto* bar = static_cast<TScrollBar*>(ed()->vScrollBar);
    const auto jumpsEverywhere = [&] {
        const std::vector<std::string> lines = linesOf(ed()->text());
        for (int line = 0; line <= bar->maxVal; line += 997) {
            for (const int l : {line, line + 1, std::min(bar->maxVal, line + 4095)}) {
                bar->setValue(l);
                screen.pump();
                std::string want = lines[size_t(l)];
                want.resize(size_t(ed()->size.x), ' ');
                ASSERT_EQ(screen.text(1, 2, ed()->size.x), want) << "line " << l;
            }
        }
    };
    std::string many;
    for (int i = 0; i < 10000; ++i) many += "pasted " + std::to_string(i) + "\n";
    const Step steps[] = {
        {"as loaded", [] {}},
        {"a line added before every mark", [&] { keys({kbCtrlPgUp, kbEnter}); }},
        {"lines deleted over a mark", [&] {
             const uint from = ed()->lineMove(0, 4090);
             ed()->setSelect(from, ed()->lineMove(from, 12), False);
             ed()->deleteSelect();
         }},
        {"many lines pasted between marks, then walked through", [&] {
             ed()->setCurPtr(ed()->lineMove(0, 9000), 0);
             ed()->pasteText(many.data(), many.size());
         }},
        {"a line end deleted just before a mark", [&] {
             ed()->setCurPtr(ed()->lineMove(0, 8191), 0);
             keys({kbEnd, kbDel});
         }},
        {"undo of that", [&] { keys({kbCtrlU}); }},
        {"typing at the end", [&] { keys({kbCtrlPgDn, kbEnter}); screen.type("z"); }},
    };
    runSteps(steps, jumpsEverywhere);
}

TEST_F(LinesTest, APasteIsOneChangeInTheFilesLineEnds) {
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
}  // namespace vintor::test
