// The help compiler: source text to a help file and back through the reader.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

#include <testsupport/help_files.h>
#include <testsupport/scratch_directory.h>

#include "helpimage.h"
#include "helpsource.h"
#include "tui/helpfile.h"

namespace vintor::test {
namespace {

// Gathers a topic's lines as laid out at its current width, which setWidth changes.
std::vector<std::string> lines(const THelpTopic& t) {
    std::vector<std::string> out;
    for (int i = 0; i < t.numLines(); ++i) out.push_back(t.getLine(i));
    return out;
}

TEST(HelpCompiler, RoundTripKeepsParagraphsLinesAndCrossReferences) {
    // CRLF and LF line ends are mixed on purpose. Lines starting with ';' are comments.
    const std::string source =
        "; a comment\r\n"
        ".topic 7\r\n"
        "\r\n"
        "First words of a\r\n"
        "paragraph, see {the index:2}.\r\n"
        "\r\n"
        "\r\n"
        "  kept line one\r\n"
        "  {{kept}} line two\r\n"
        "Gr\xC3\xBC\xC3\x9F" "e\r\n"
        "\r\n"
        ".topic 2\n"
        "Index: {back:7} and {again:7}\n";
    // compileHelp gives a help image that THelpFile reads back, so the test checks the compiler
    // and reader together.
    THelpFile file(compileHelp(source));
    ASSERT_EQ(file.topicCount(), 2);

    std::unique_ptr<THelpTopic> t(file.getTopic(7));
    const auto& p = t->paragraphs();
    // A wrapped paragraph joins its lines with a blank. Each blank line after the first gives an
    // empty paragraph. Indented lines stay together as one unwrapped paragraph, joined by \n. The
    // unindented line after them starts a new one.
    ASSERT_EQ(p.size(), 5u);
    EXPECT_EQ(p[0].text, "First words of a paragraph, see the index.");
    EXPECT_TRUE(p[0].wrap);
    EXPECT_EQ(p[1].text, "");   // the two blank lines stay as two empty lines
    EXPECT_EQ(p[2].text, "");
    // A doubled brace in the source comes out as one literal brace and starts no cross reference.
    EXPECT_EQ(p[3].text, "  kept line one\n  {kept} line two");
    EXPECT_FALSE(p[3].wrap);
    EXPECT_EQ(p[4].text, "Gr\x81\xE1" "e");   // u-umlaut and sharp s in code page 437
    ASSERT_EQ(t->getNumCrossRefs(), 1);
    EXPECT_EQ(t->crossRef(0).ref, 2);
    // "First words of a paragraph, see " is 32 characters, and "the index" is 9.
    EXPECT_EQ(t->crossRef(0).offset, 32);
    EXPECT_EQ(t->crossRef(0).length, 9);

    t->setWidth(20);
    EXPECT_EQ(lines(*t), (std::vector<std::string>{"First words of a", "paragraph, see the", "index.", "", "",
                                                   "  kept line one", "  {kept} line two", "Gr\x81\xE1" "e"}));
    EXPECT_EQ(t->crossRefStart(0), (TPoint{15, 1}));   // "the index" is broken over two lines
    EXPECT_EQ(t->crossRefAt({0, 2}), 0);
    EXPECT_EQ(t->crossRefAt({5, 2}), -1);

    std::unique_ptr<THelpTopic> index(file.getTopic(2));
    ASSERT_EQ(index->getNumCrossRefs(), 2);
    // "Index: back and " is 16 characters, so the second reference starts there.
    EXPECT_EQ(index->crossRef(1).offset, 16);
    EXPECT_EQ(index->getLine(0), "Index: back and again");

    // Topic 3 is not in the file, and the reader still returns a topic that holds a fixed
    // not-available text.
    std::unique_ptr<THelpTopic> none(file.getTopic(3));
    EXPECT_EQ(lines(*none), (std::vector<std::string>{"", " No help available in this context."}));
}

TEST(HelpCompiler, SeveralSourcesAddTopicsAndMayReferToEachOther) {
    // A reference may name a topic from another source file. Both references resolve here.
    THelpFile file(compileHelp({{"a.txt", ".topic 5\nsee {b:9}\n"}, {"b.txt", ".topic 9\nback to {a:5}\n"}}));
    EXPECT_EQ(file.topicCount(), 2);
    EXPECT_TRUE(file.hasTopic(5));
    EXPECT_TRUE(file.hasTopic(9));
}

TEST(HelpCompiler, ErrorsNameTheFileAndLine) {
    struct Case {
        std::string source;
        int line;
        std::string message;
    };
    const Case cases[] = {
        {"text first\n", 1, "outside a topic"},
        {".topic 1\n.section 2\n", 2, "unknown directive '.section'"},
        {".topic 65536\n", 1, "from 0 to 65535"},
        {".topic x\n", 1, "from 0 to 65535"},
        {".topic\n", 1, "from 0 to 65535"},
        {".topic 1\nok\n{open:1\n", 3, "without its '}'"},
        {".topic 1\na } b\n", 2, "outside a cross reference"},
        {".topic 1\n{:1}\n", 2, "without text"},
        {".topic 1\n{text}\n", 2, "{text:N}"},
        {".topic 1\n{a {b:1}:1}\n", 2, "without its '}'"},
        {".topic 1\n\n\nprice 5 \xE2\x82\xAC\n", 4, "U+20AC has no form in code page 437"},
        {".topic 1\na\tb\n", 2, "tab"},
        {".topic 1\nbad \xC3\n", 2, "malformed UTF-8"},
        {".topic 1\nover \xC0\xAF\n", 2, "malformed UTF-8"},
        {".topic 1\nsee {nowhere:4}\n", 2, "no topic for help context 4"},
        {".topic 1\none\n.topic 1\n", 3, "already defined at t.txt:1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        try {
            std::vector<helpcomp::Topic> topics;
            // Both steps run inside the try, so a fault raised by either of them is caught.
            helpcomp::parseSource("t.txt", c.source, topics);
            helpcomp::buildImage(topics);
            ADD_FAILURE() << "no error";
        } catch (const helpcomp::SourceError& e) {
            EXPECT_EQ(e.file, "t.txt");
            EXPECT_EQ(e.line, c.line);
            // The message is matched only as a substring. The next check demands the exact
            // "file:line: error: " prefix.
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
            // rfind with position 0 finds the text only at the start, so a result of 0 means the
            // message begins with the prefix.
            EXPECT_EQ(std::string(e.what()).rfind("t.txt:" + std::to_string(c.line) + ": error: ", 0), 0u);
        }
    }
}

// The tool itself: a bad source fails and leaves no help file, so a build cannot go on with an old one.
TEST(HelpCompiler, ToolFailsOnABadSourceAndLeavesNoFile) {
    const ScratchDirectory dir("helpcomp_test");
    // Both runs write to the same output path. After the failing second run, the file from the
    // first must be gone.
    const auto good = dir / "good.txt", bad = dir / "bad.txt", out = dir / "out.hlp";
    std::ofstream(good) << ".topic 3\nHello.\n";
    std::ofstream(bad) << ".topic 4\n{oops\n";
    const std::string tool = HELPCOMP_PATH;
    const auto run = [&](const std::filesystem::path& src) {
        // Paths are wrapped in single quotes for the shell. Error output is discarded to keep the
        // test log quiet.
        const std::string cmd = "'" + tool + "' -o '" + out.string() + "' '" + src.string() + "' 2>/dev/null";
        return std::system(cmd.c_str());
    };
    EXPECT_EQ(run(good), 0);
    ASSERT_TRUE(std::filesystem::exists(out));
    EXPECT_NE(run(bad), 0);
    // The good run created this file, so its absence shows that the failing run removed it.
    EXPECT_FALSE(std::filesystem::exists(out));
}

}  // namespace
}  // namespace vintor::test
