// The character level: blanks, line ends, the four comment forms with their
// quirks, the brace counter, the two scanner errors, and the column rule.
#include <optional>

#include "source_parser.h"
#include "compiler_fixture.h"
#include "shared/exceptions.h"
#include "shared/messages.h"

namespace vintor::test {
namespace {

using vintor::SourceParser;

// Fills the parser's text and its size directly, with no file behind it; the size is narrowed to a
// 32-bit count, and pos is later checked against it.
void load(SourceParser& parser, const std::string& text) {
    parser.source = text;
    parser.size = static_cast<std::int32_t>(text.size());
}

// One row of the scanner table. Every listed result takes one nextToken call. A nonzero error asks
// for one more call, which must throw that message. After the calls come checks of the message
// boxes, the final line and comment depth, and the token text when one is given.
struct ScanCase {
    const char* what;
    std::string text;
    std::vector<int> results;             // successive nextToken results
    unsigned error = 0;                   // message raised by the call after them
    // An empty list means the case must leave the recorder without any message box.
    std::vector<std::string> boxes = {};
    int line = 1;                         // sourceLine at the end
    int commentDepth = 0;
    std::optional<std::string> token = {};
};

class ScannerTest : public CompilerTest {};

TEST_F(ScannerTest, NextTokenCases) {
    // Each result is a character code, or 0 at the end of input. The byte 0x80 comes back as -128,
    // so characters are returned as signed bytes widened to int. For "\r\n\rx" there are three
    // line ends, so the line goes from 1 to 4. "{ab}" leaves a brace count of 3, which is why
    // three stray "}" are absorbed and a fourth raises msgNoOpenBrace.
    const ScanCase cases[] = {
        {.what = "empty source", .text = "", .results = {0}},
        {.what = "line end in a parenthesis comment, then a letter",
         .text = "(* a\n*)b",
         .results = {'b'},
         .line = 2,
         .token = "b"},
        {.what = "a closed parenthesis comment", .text = "(* x *) y", .results = {'y'}},
        {.what = "\"**)\" does not close", .text = "(* x **) y", .results = {0}, .commentDepth = 1},
        {.what = "\"*\", line end, \")\": not counted, not closed",
         .text = "(* x *\n) y",
         .results = {0},
         .commentDepth = 1},
        {.what = "\"(\" and the letter after it are skipped", .text = "(a c", .results = {'c'}},
        {.what = "\"(\" last", .text = "x(", .results = {'x', 0}},
        {.what = "line comment, identifier on the next line", .text = "// note\nabc", .results = {'a'}, .line = 2},
        {.what = "block comment with a line end", .text = "/* a\nb */ ;", .results = {';'}, .line = 2},
        {.what = "line comment to the end", .text = "// note", .results = {0}},
        {.what = "block comment left open", .text = "/* note", .results = {0}},
        {.what = "\"/\" and another character", .text = "/x", .results = {}, .error = vintor::msgNotSupported},
        {.what = "\"/\" last", .text = "ab /", .results = {'a', 'b'}, .error = vintor::msgNotSupported},
        {.what = "stray \"}\"", .text = "}", .results = {}, .error = vintor::msgNoOpenBrace},
        {.what = "three stray \"}\" after a brace comment of two",
         .text = "{ab} }}}",
         .results = {' ', 0},
         .boxes = {"zuzzuu"}},
        {.what = "a fourth stray \"}\"",
         .text = "{ab} }}}}",
         .results = {' '},
         .error = vintor::msgNoOpenBrace,
         .boxes = {"zuzzuu"}},
        {.what = "the blank after a brace comment comes back",
         .text = "{x} word",
         .results = {' ', 'w'},
         .boxes = {"zuzzuu"},
         .token = "w"},
        {.what = "brace comment left open", .text = "{ open", .results = {0}},
        {.what = "brace comment as the whole source", .text = "{}", .results = {0}, .boxes = {"zuzzuu"}},
        {.what = "a directive: its name in token, the character after it back",
         .text = "{$mode}",
         .results = {'}', 0},
         .token = "mode"},
        {.what = "a directive at the end", .text = "{$", .results = {0}},
        {.what = "a byte above 0x7F", .text = "\x80", .results = {-128}},
        {.what = "a control byte",
         .text = "\x03" "abc",
         .results = {3}},
        {.what = "CR and LF each count, a CR LF pair twice", .text = "\r\n\rx", .results = {'x'}, .line = 4},
        {.what = "tab is a blank", .text = "\tx", .results = {'x'}},
    };
    for (const ScanCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The recorder is shared by all cases, so boxes from an earlier case are dropped here;
        // sourceLine and commentDepth are globals read after the case.
        recorder->clear();
        SourceParser parser;
        load(parser, c.text);
        std::vector<int> results;
        unsigned raised = 0;
        try {
            // One call per expected result, plus one when an error is expected: "ab /" makes three
            // calls, and the third must throw.
            for (std::size_t i = 0; i < c.results.size() + (c.error ? 1 : 0); ++i)
                results.push_back(parser.nextToken());
        } catch (const vintor::VN_Exception_ParserError& e) {
            // raised is set only in the handler, so a call that should have thrown but did not
            // leaves 0 and fails the check below.
            raised = c.error;
            EXPECT_EQ(e.what(), message(c.error));
            // The exception carries the position where it was raised, and that position must equal
            // the globals at that moment.
            EXPECT_EQ(e.line, vintor::sourceLine);
            EXPECT_EQ(e.column, vintor::sourceColumn);
        }
        // The results are compared even after a throw, so the tokens read before the error are
        // checked too.
        EXPECT_EQ(results, c.results);
        EXPECT_EQ(raised, c.error);
        EXPECT_EQ(recorder->texts(), c.boxes);
        EXPECT_EQ(vintor::sourceLine, c.line);
        EXPECT_EQ(vintor::commentDepth, c.commentDepth);
        if (c.token) {
            EXPECT_EQ(parser.token, *c.token);
        }
        // Whatever the input, including a "(" or "/" as the last character, pos must never pass
        // size.
        EXPECT_LE(parser.pos, parser.size);
    }
}

TEST_F(ScannerTest, BraceCommentCountsEveryCharacterUpToItsClose) {
    SourceParser parser;
    load(parser, "{ab}");
    EXPECT_EQ(parser.nextToken(), 0);
    // The count stays at 3 after the closing brace, because each character up to the close
    // counted, and only one warning box is shown.
    EXPECT_EQ(parser.braceDepth, 3);
    ASSERT_EQ(recorder->boxes().size(), 1u);
    EXPECT_EQ(recorder->boxes()[0].title, "Warning");
}

// sourceColumn is one past the last character read. Reading "abc" and stepping back over ";"
// leaves it at 4, and reading ";" then moves it to 5.
TEST_F(ScannerTest, ColumnsAroundAnIdentifier) {
    SourceParser parser;
    load(parser, "abc;");
    EXPECT_EQ(parser.nextToken(), 'a');
    // When the stopping character is stepped back over, readIdentTail returns the identifier's
    // last letter.
    EXPECT_EQ(parser.readIdentTail(), 'c');   // ";" read and stepped back over
    EXPECT_EQ(parser.token, "abc");
    EXPECT_EQ(vintor::sourceColumn, 4);
    EXPECT_EQ(parser.nextToken(), ';');
    EXPECT_EQ(vintor::sourceColumn, 5);
}

// A blank or a line end after an identifier is consumed and returned, not stepped back over. After
// "\n" the line is 2 and the column starts at 1.
TEST_F(ScannerTest, IdentifierTailStopsAfterOneBlankOrLineEnd) {
    SourceParser parser;
    load(parser, "ab\n  c_1 x");
    EXPECT_EQ(parser.nextToken(), 'a');
    EXPECT_EQ(parser.readIdentTail(), '\n');
    EXPECT_EQ(vintor::sourceLine, 2);
    EXPECT_EQ(vintor::sourceColumn, 1);
    EXPECT_EQ(parser.nextToken(), 'c');
    EXPECT_EQ(parser.readIdentTail(), ' ');
    EXPECT_EQ(parser.token, "c_1");
    EXPECT_EQ(parser.nextToken(), 'x');
    // At the end of input, the end marker 0 is what gets stepped back over, so the last letter is
    // returned.
    EXPECT_EQ(parser.readIdentTail(), 'x');   // the end marker, stepped back over
    EXPECT_EQ(parser.nextToken(), 0);
}

// Stepping back from position 0 goes to -1 and returns 0. The next read gives the first character
// again, and reads at the end keep returning 0 with pos held at size.
TEST_F(ScannerTest, SteppingBackBeforeTheFirstCharacterReadsNothing) {
    SourceParser parser;
    load(parser, "/");
    EXPECT_EQ(parser.nextChar(), '/');
    EXPECT_EQ(parser.prevChar(), 0);
    EXPECT_EQ(parser.pos, -1);
    EXPECT_EQ(parser.nextChar(), '/');
    EXPECT_EQ(parser.nextChar(), 0);   // the end marker
    EXPECT_EQ(parser.nextChar(), 0);   // and nothing past it
    EXPECT_EQ(parser.pos, parser.size);
}

} // namespace
} // namespace vintor::test
