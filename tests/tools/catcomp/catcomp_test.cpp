// The catalog compiler: the bytes it writes and the faults it names.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "catalog_compiler.h"

namespace {

TEST(CatalogCompiler, WritesTheBinaryLayout) {
    catcomp::Result r = catcomp::compile("# comment\n\n0 \"vintor64\"\n1  \"Gr\xC3\xBC\xC3\x9F \\\"x\\\" \\\\\"\r\n2\t\"\"\n",
                                         "eng.txt", 3);
    // Streaming errors.front() is only reached when the vector is not empty, because the message
    // is evaluated only on failure.
    ASSERT_TRUE(r.errors.empty()) << r.errors.front();
    std::string expected("\x09\xB1\x34\x01", 4);
    expected += '\0';                                              // spare byte
    expected += std::string("\x03\0\0\0", 4);                      // count
    expected += std::string("\x08\0\0\0\x0A\0\0\0\0\0\0\0", 12);   // lengths
    // The first entry starts after 4 + 1 + 4 + 12 + 12 = 33 header bytes. The next starts after
    // "vintor64" and its NUL at 33 + 9 = 42, and the empty one at 42 + 11 = 53.
    expected += std::string("\x21\0\0\0\x2A\0\0\0\x35\0\0\0", 12);   // offsets of the entries
    // Each text ends in a NUL byte, so the empty message is a lone NUL. 9 + 11 + 1 gives the 21
    // bytes.
    expected += std::string("vintor64\0Gr\xFC\xDF \"x\" \\\0\0", 21);
    EXPECT_EQ(r.binary, expected);
}

TEST(CatalogCompiler, NamesTheFaultyLine) {
    struct Case {
        std::string source;
        std::string error;
    } cases[] = {
        {"0 \"a\"\n1 \"\xE2\x82\xAC\"\n", "x.txt:2: a character of the text has no Latin-1 form"},
        {"0 \"a\"\n2 \"c\"\n", "x.txt:2: message 1 missing before message 2"},
        {"0 \"a\"\n4 \"c\"\n", "x.txt:2: message 1 to 3 missing before message 4"},
        {"0 \"a\"\n0 \"b\"\n", "x.txt:2: message 0 is given twice or out of order"},
        {"0 \"" + std::string(256, 'x') + "\"\n", "x.txt:1: the text is 256 bytes long; at most 255 fit"},
        {"0 \"" + std::string(128, '\xC3') + "\"\n", "x.txt:1: the text is not valid UTF-8"},
        {"0 \"open\n", "x.txt:1: the text has no closing quote"},
        {"0 \"a\" b\n", "x.txt:1: unexpected characters after the text"},
        {"zero \"a\"\n", "x.txt:1: expected a message number, a blank and a quoted text"},
        {"0 a\n", "x.txt:1: expected a quoted text after the number"},
        {"0 \"a\\t\"\n", "x.txt:1: unknown escape in the text"},
        {"0 \"a\"\n", "x.txt:1: message 1 is missing"},
    };
    // Each source holds exactly one fault, so exactly one error with file and line is expected.
    // Any error leaves the binary empty.
    for (const Case& c : cases) {
        catcomp::Result r = catcomp::compile(c.source, "x.txt", 2);
        ASSERT_EQ(r.errors.size(), 1u) << c.error;
        EXPECT_EQ(r.errors[0], c.error);
        EXPECT_TRUE(r.binary.empty());
    }
    // 255 bytes of Latin-1 from 510 bytes of UTF-8 fit.
    std::string umlauts;
    for (int i = 0; i < 255; ++i) umlauts += "\xC3\xA4";
    EXPECT_TRUE(catcomp::compile("0 \"" + umlauts + "\"\n", "x.txt").errors.empty());
}

} // namespace
