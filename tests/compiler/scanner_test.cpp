// The character level: blanks, line ends, the four comment forms with their
// quirks, the brace counter, the two scanner errors, and the column rule.
#include <optional>

#include "compiler/source_parser.h"
#include "compiler_fixture.h"
#include "startup/exceptions.h"
#include "startup/messages.h"

namespace vintor::test {
namespace {

using vintor::SourceParser;

void load(SourceParser& parser, const std::string& text) {
    parser.source = text;
    parser.size = static_cast<std::int32_t>(text.size());
}

struct ScanCase {
    const char* what;
    std::string text;
    std::vector<int> results;             // successive nextToken results
    unsigned error = 0;                   // message raised by the call after them
    std::vector<std::string> boxes = {};
    int line = 1;                         // sourceLine at the end
    int commentDepth = 0;
    std::optional<std::string> token = {};
};

class ScannerTest : public CompilerTest {};

TEST_F(ScannerTest, NextTokenCases) {
    const ScanCase cases[] = {
        {"empty source", "", {0}},
        {"line end in a parenthesis comment, then a letter", "(* a\n*)b", {'b'}, 0, {}, 2, 0, "b"},
        {"a closed parenthesis comment", "(* x *) y", {'y'}},
        {"\"**)\" does not close", "(* x **) y", {0}, 0, {}, 1, 1},
        {"\"*\", line end, \")\": not counted, not closed", "(* x *\n) y", {0}, 0, {}, 1, 1},
        {"\"(\" and the letter after it are skipped", "(a c", {'c'}},
        {"\"(\" last", "x(", {'x', 0}},
        {"line comment, identifier on the next line", "// note\nabc", {'a'}, 0, {}, 2},
        {"block comment with a line end", "/* a\nb */ ;", {';'}, 0, {}, 2},
        {"line comment to the end", "// note", {0}},
        {"block comment left open", "/* note", {0}},
        {"\"/\" and another character", "/x", {}, vintor::msgNotSupported},
        {"\"/\" last", "ab /", {'a', 'b'}, vintor::msgNotSupported},
        {"stray \"}\"", "}", {}, vintor::msgNoOpenBrace},
        {"three stray \"}\" after a brace comment of two", "{ab} }}}", {' ', 0}, 0, {"zuzzuu"}},
        {"a fourth stray \"}\"", "{ab} }}}}", {' '}, vintor::msgNoOpenBrace, {"zuzzuu"}},
        {"the blank after a brace comment comes back", "{x} word", {' ', 'w'}, 0, {"zuzzuu"}, 1, 0, "w"},
        {"brace comment left open", "{ open", {0}},
        {"brace comment as the whole source", "{}", {0}, 0, {"zuzzuu"}},
        {"a directive: its name in token, the character after it back",
         "{$mode}", {'}', 0}, 0, {}, 1, 0, "mode"},
        {"a directive at the end", "{$", {0}},
        {"a byte above 0x7F", "\x80", {-128}},
        {"a control byte", "\x03" "abc", {3}},
        {"CR and LF each count, a CR LF pair twice", "\r\n\rx", {'x'}, 0, {}, 4},
        {"tab is a blank", "\tx", {'x'}},
    };
    for (const ScanCase& c : cases) {
        SCOPED_TRACE(c.what);
        recorder->clear();
        SourceParser parser;
        load(parser, c.text);
        std::vector<int> results;
        unsigned raised = 0;
        try {
            for (std::size_t i = 0; i < c.results.size() + (c.error ? 1 : 0); ++i)
                results.push_back(parser.nextToken());
        } catch (const vintor::VN_Exception_ParserError& e) {
            raised = c.error;
            EXPECT_EQ(e.what(), message(c.error));
            EXPECT_EQ(e.line, vintor::sourceLine);
            EXPECT_EQ(e.column, vintor::sourceColumn);
        }
        EXPECT_EQ(results, c.results);
        EXPECT_EQ(raised, c.error);
        EXPECT_EQ(recorder->texts(), c.boxes);
        EXPECT_EQ(vintor::sourceLine, c.line);
        EXPECT_EQ(vintor::commentDepth, c.commentDepth);
        if (c.token) {
            EXPECT_EQ(parser.token, *c.token);
        }
        EXPECT_LE(parser.pos, parser.size);
    }
}

TEST_F(ScannerTest, BraceCommentCountsEveryCharacterUpToItsClose) {
    SourceParser parser;
    load(parser, "{ab}");
    EXPECT_EQ(parser.nextToken(), 0);
    EXPECT_EQ(parser.braceDepth, 3);
    ASSERT_EQ(recorder->boxes().size(), 1u);
    EXPECT_EQ(recorder->boxes()[0].title, "Warning");
}

TEST_F(ScannerTest, ColumnsAroundAnIdentifier) {
    SourceParser parser;
    load(parser, "abc;");
    EXPECT_EQ(parser.nextToken(), 'a');
    EXPECT_EQ(parser.readIdentTail(), 'c');   // ";" read and stepped back over
    EXPECT_EQ(parser.token, "abc");
    EXPECT_EQ(vintor::sourceColumn, 4);
    EXPECT_EQ(parser.nextToken(), ';');
    EXPECT_EQ(vintor::sourceColumn, 5);
}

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
    EXPECT_EQ(parser.readIdentTail(), 'x');   // the end marker, stepped back over
    EXPECT_EQ(parser.nextToken(), 0);
}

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
