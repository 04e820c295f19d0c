// The compile command: the demonstration first, the editor saved, the file
// read in text mode, and the result and error boxes.
#include <filesystem>

#include <testsupport/files.h>

#include "compiler/compile_command.h"
#include "internal_functions.h"
#include "source_parser.h"
#include "compiler_fixture.h"
#include "desktop/commands.h"
#include "desktop/my_memo_editor.h"
#include "shared/exceptions.h"
#include "shared/messages.h"
#include "workspace/workspace_globals.h"

namespace vintor::test {
namespace {

namespace fs = std::filesystem;

class CompileCommandTest : public CompilerTest {
protected:
    // Each test starts with program.prg as the current source and no open editor.
    void SetUp() override {
        CompilerTest::SetUp();
        vintor::currentSourceFile = "program.prg";
        vintor::currentEditor = nullptr;
    }
    void TearDown() override {
        vintor::currentSourceFile.clear();
        CompilerTest::TearDown();
    }

    // Runs the command; returns the boxes after the demonstration's three.
    std::vector<Box> compile() {
        // Boxes from earlier steps are dropped, so the recorder holds only this run's boxes.
        recorder->clear();
        TEvent event{};
        event.what = evCommand;
        event.message.command = vintor::cmCompile;
        vintor::compileCurrentSource(event, vintor::currentEditor, vintor::currentSourceFile);
        // The command must clear the event it handled.
        EXPECT_EQ(event.what, evNothing);
        return afterDemonstration();
    }
    // The first three boxes are the demonstration's; the second and third texts are checked, and
    // the rest is returned, or nothing when fewer than three were shown.
    std::vector<Box> afterDemonstration() {
        const auto& all = recorder->boxes();
        EXPECT_GE(all.size(), 3u);
        if (all.size() < 3)
            return {};
        EXPECT_EQ(all[1].text, "hallo duda");
        EXPECT_EQ(all[2].text, "tudel dei da");
        return {all.begin() + 3, all.end()};
    }
    // For example ok(2) is "Compile: OK\nLines  : 2".
    static std::string ok(int lines) { return "Compile: OK\nLines  : " + std::to_string(lines); }
    // The error box text: line, column, a fixed line and the message, each followed by a line end.
    static std::string parserErrorText(int line, int column, const std::string& what) {
        return message(vintor::msgParserLineLabel) + std::to_string(line) + "\n" +
               message(vintor::msgColumnLabel) + std::to_string(column) + "\n" +
               message(vintor::msgParserErrorLine) + "\n" + message(vintor::msgTextLabel) + what + "\n";
    }
};

// Each case writes program.prg afresh and compares the texts of the boxes shown after the
// demonstration.
TEST_F(CompileCommandTest, ResultBoxes) {
    const std::string statement = "namespace pascal module a;";
    const std::string braceError = message(vintor::msgNoOpenBrace);
    struct Case {
        const char* what;
        std::string file;
        std::vector<std::string> boxes;   // after the demonstration
    };
    // The line counts show the last line counted even without a line end: the statement alone
    // gives 1, with a final line end 2, and two leading CR LF pairs give 3.
    const Case cases[] = {
        {"no final line end", statement, {"dir erstellt", "==> a", ok(1)}},
        {"a final line end", statement + "\n", {"dir erstellt", "==> a", ok(2)}},
        {"a final CR LF is one line end", statement + "\r\n", {"dir erstellt", "==> a", ok(2)}},
        {"CR LF inside", "\r\n\r\n" + statement, {"dir erstellt", "==> a", ok(3)}},
        {"empty file", "", {ok(1)}},
        {"error at a line's first character", statement + "\n}", {"dir erstellt", "==> a",
                                                                 parserErrorText(2, 1, braceError)}},
        {"error at a line's third character", "\n  }", {parserErrorText(2, 3, braceError)}},
        {"error at the very first character", "}", {parserErrorText(1, 1, braceError)}},
        {"unterminated parenthesis comment", "(* open\n", {parserErrorText(2, 1, "comment not terminated.")}},
        {"unterminated after a statement", statement + " (* x", {"dir erstellt", "==> a",
                                                                 parserErrorText(1, 32, "comment not terminated.")}},
        // The scanner's quirks as the compile command shows them.
        {"the line end after \"(\" is skipped uncounted", "(\n}", {parserErrorText(1, 3, braceError)}},
        {"the line end after \"*\" in a block comment is not counted", "/* *\n*/\n" + statement,
         {"dir erstellt", "==> a", ok(2)}},
        {"\"}\" straight after a slash comment ends the parse", "// c\n}", {ok(2)}},
        {"\"{\" straight after a slash comment opens no brace comment", "/* c */{x}", {ok(1)}},
        {"the column of \"/x\" after a blank: the \"x\"", "namespace /x",
         {parserErrorText(1, 12, message(vintor::msgNotSupported))}},
        {"stepping back onto the first character resets the column to 1", " /x",
         {parserErrorText(1, 2, message(vintor::msgNotSupported))}},
        {"a byte above 127 ends a name", "namespace pascal module n\xE4me;",
         {"dir erstellt", parserErrorText(1, 26, message(vintor::msgSemicolonExpected))}},
        {"CR CR LF is two line ends, a lone CR one", "\r\r\n\r" + statement, {"dir erstellt", "==> a", ok(4)}},
        {"a directive between the name and \";\": its \"}\" is not \";\"", "namespace pascal module a {$mode};",
         {"dir erstellt", parserErrorText(1, 33, message(vintor::msgSemicolonExpected))}},
        {"a directive between the name and \";\" takes the name's place", "namespace pascal module a {$mode ;",
         {"dir erstellt", "==> mode", ok(1)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The pascal directory from an earlier case is removed, so each case that reaches the
        // statement sees "dir erstellt" and not an existing directory.
        fs::remove_all("pascal");
        writeFile(scratch / "program.prg", c.file);
        std::vector<Box> boxes = compile();
        std::vector<std::string> texts;
        for (const Box& b : boxes)
            texts.push_back(b.text);
        EXPECT_EQ(texts, c.boxes);
        // A success box must be titled Warning; any other last box must be an Error box at (10, 4,
        // 60, 20).
        if (!boxes.empty() && boxes.back().text.rfind("Compile: OK", 0) == 0) {
            EXPECT_EQ(boxes.back().title, "Warning");
        } else if (!boxes.empty()) {
            EXPECT_EQ(boxes.back().title, "Error");
            EXPECT_EQ(boxes.back().bounds, TRect(10, 4, 60, 20));
        }
    }
}

TEST_F(CompileCommandTest, DirectoryErrorShowsTheSystemErrorBoxWithTheStatementsLine) {
    fs::create_symlink("nowhere", "pascal");
    writeFile(scratch / "program.prg", "\nnamespace pascal module a;\nnamespace dbase module b;");
    std::vector<Box> boxes = compile();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, message(vintor::msgCompileSystemError) + "\n" + message(vintor::msgLineLabel) + "2\n" +
                                 message(vintor::msgTextLabel) + message(vintor::msgDirExists) + "\n");
    EXPECT_EQ(boxes[0].bounds, TRect(10, 4, 60, 20));
    // The second statement must not create its directory.
    EXPECT_FALSE(fs::exists("dbase"));   // the first error ends the parse
}

TEST_F(CompileCommandTest, MissingSourceFileLeavesTheCommandAfterTheDemonstration) {
    vintor::currentSourceFile.clear();
    recorder->clear();
    TEvent event{};
    event.what = evCommand;
    event.message.command = vintor::cmCompile;
    // The derived exception types are caught first, so only an exception of neither type reaches
    // the last handler, which checks its message and its position 1, 1.
    try {
        vintor::compileCurrentSource(event, vintor::currentEditor, vintor::currentSourceFile);
        ADD_FAILURE() << "no exception";
    } catch (const vintor::VN_Exception_ParserError&) {
        ADD_FAILURE() << "caught as a parser error";
    } catch (const vintor::VN_Exception_Windows&) {
        ADD_FAILURE() << "caught as a system error";
    } catch (const vintor::VN_Exception& e) {
        EXPECT_EQ(e.what(), message(vintor::msgSourceNotOpened));
        EXPECT_EQ(e.line, 1);
        EXPECT_EQ(e.column, 1);
    }
    // Nothing may be shown after the demonstration's boxes.
    EXPECT_TRUE(afterDemonstration().empty());
}

// Compiling twice: the second run finds the directory and reports "dir exists", and the internal
// function map holds two entries after both runs.
TEST_F(CompileCommandTest, SecondRunStartsAfreshAndFindsTheDirectories) {
    writeFile(scratch / "program.prg", "namespace dbase module a;\n");
    EXPECT_EQ(compile().size(), 3u);
    std::vector<Box> again = compile();
    ASSERT_EQ(again.size(), 3u);
    EXPECT_EQ(again[0].text, "dir exists");
    EXPECT_EQ(again[2].text, ok(2));
    EXPECT_EQ(vintor::internalFunctionMap.size(), 2u);
}

// The editor's whole text is replaced but not saved; compiling must save it, keep the old file as
// program.bak, clear modified and parse the text shown.
TEST_F(CompileCommandTest, TheCurrentEditorIsSavedBeforeTheParse) {
    writeFile(scratch / "program.prg", "namespace pascal module old;");
    auto* window = new vintor::ConsoleApplication::MyMemoEditor(TRect(23, 1, 72, 21), "program.prg");
    TProgram::deskTop->insert(window);
    vintor::currentEditor = window;
    TFileEditor* editor = window->editor;
    // Selecting all of the text lets insertText replace it.
    editor->setSelect(0, editor->bufLength(), False);
    const std::string shown = "namespace pascal module shown;\n";
    editor->insertText(shown.data(), static_cast<uint>(shown.size()), False);
    restartRecorder();

    std::vector<Box> boxes = compile();
    std::vector<std::string> texts;
    for (const Box& b : boxes)
        texts.push_back(b.text);
    EXPECT_EQ(texts, (std::vector<std::string>{"dir erstellt", "==> shown", ok(2)}));
    EXPECT_EQ(readFile(scratch / "program.prg"), shown);
    EXPECT_EQ(readFile(scratch / "program.bak"), "namespace pascal module old;");
    EXPECT_FALSE(editor->modified);
    // Destroying the window must clear currentEditor.
    TObject::destroy(window);
    EXPECT_EQ(vintor::currentEditor, nullptr);
}

TEST_F(CompileCommandTest, ASourceNameFromTheScreenIsSavedAndReadAsItsUtf8File) {
    // ü is 0x81 in the name as typed and C3 BC in the file's name.
    vintor::currentSourceFile = "B\x81" "cher.prg";
    writeFile(scratch / "B\xC3\xBC" "cher.prg", "namespace dbase module old;");
    auto* window = new vintor::ConsoleApplication::MyMemoEditor(TRect(23, 1, 72, 21), "B\x81" "cher.prg");
    TProgram::deskTop->insert(window);
    vintor::currentEditor = window;
    TFileEditor* editor = window->editor;
    editor->setSelect(0, editor->bufLength(), False);
    const std::string shown = "namespace dbase module neu;";
    editor->insertText(shown.data(), static_cast<uint>(shown.size()), False);
    restartRecorder();

    std::vector<Box> boxes = compile();
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[1].text, "==> neu");
    EXPECT_EQ(boxes[2].text, ok(1));
    EXPECT_EQ(readFile(scratch / "B\xC3\xBC" "cher.prg"), shown);
    // No file may be created under the name as typed on the screen.
    EXPECT_FALSE(fs::exists("B\x81" "cher.prg"));
    TObject::destroy(window);
}

} // namespace
} // namespace vintor::test
