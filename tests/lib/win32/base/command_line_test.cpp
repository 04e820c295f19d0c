// The command line: arguments joined so that CommandLineToArgvW gives them
// back exactly, and the Windows splitting rules on hand-written lines.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <windows.h>

#include "command_line.h"

namespace {

// Runs the line through CommandLineToArgvW and copies out count arguments, then checks that the
// array ends with a null entry and that LocalFree frees it by returning null. If the call returns
// no array, the test fails and the result is empty.
std::vector<std::u16string> split(const std::u16string& line) {
    // The loop reads count only when an array came back, so the starting value of -1 is never used
    // as a length.
    int count = -1;
    LPWSTR* arguments = CommandLineToArgvW(line.c_str(), &count);
    EXPECT_NE(arguments, nullptr);
    std::vector<std::u16string> result;
    for (int i = 0; arguments && i < count; ++i) result.emplace_back(arguments[i]);
    if (arguments) {
        EXPECT_EQ(arguments[count], nullptr);
    }
    EXPECT_EQ(LocalFree(arguments), nullptr);
    return result;
}

// Converts the expected UTF-8 arguments with the layer's own converter, so both sides of the
// comparison are UTF-16 units.
std::vector<std::u16string> utf16(const std::vector<std::string>& arguments) {
    std::vector<std::u16string> result;
    for (const auto& argument : arguments) result.push_back(win32::detail::utf8ToUtf16(argument));
    return result;
}

TEST(CommandLine, JoinedArgumentsSplitBackExactly) {
    // The cases cover empty and dash arguments, blanks and tabs, embedded and doubled quotes,
    // backslashes before a quote or at the end, control characters, and non-ASCII text. Every
    // program name here is free of quotes and backslashes, because Windows splits the first
    // argument without escapes.
    const std::vector<std::vector<std::string>> cases = {
        {"./vintor64", "-oout", "-ia.exe"},
        {"./vintor64", ""},
        {"./vintor64", "-"},
        {"./vintor64", "", "", "x"},
        {"/path with blank/vintor64", "a b", "\tx"},
        {"prog", "a\"b", "\"", "\"\""},
        {"prog", "a\\\\\"b", "a\\b", "trailing\\", "trailing two\\\\", "\\\\"},
        {"prog", "line\nend", "v\vt"},
        {"prog", "-i\xC3\xA4.exe", "\xF0\x9F\x98\x80"},
    };
    for (const auto& arguments : cases) {
        // Joining and then splitting must reproduce every argument unchanged, including the empty
        // ones.
        std::u16string line = win32::detail::joinCommandLine(arguments);
        EXPECT_EQ(split(line), utf16(arguments)) << "argument 1 of " << arguments.size();
    }
}

TEST(CommandLine, Utf8DecodesToUnitsWhoseLowBytesFollowWindows) {
    // ä becomes U+00E4; a character beyond U+FFFF becomes a surrogate pair;
    // bytes that are not UTF-8 keep their value as a unit of their own.
    EXPECT_EQ(win32::detail::utf8ToUtf16("\xC3\xA4"), std::u16string(u"\u00E4"));
    // U+1F600 minus 0x10000 is 0xF600. The high unit is 0xD800 + (0xF600 >> 10) = 0xD83D, and the
    // low unit is 0xDC00 + (0xF600 & 0x3FF) = 0xDE00.
    EXPECT_EQ(win32::detail::utf8ToUtf16("\xF0\x9F\x98\x80"), std::u16string(u"\xD83D\xDE00"));
    EXPECT_EQ(win32::detail::utf8ToUtf16("a\xE4z"), std::u16string(u"a\u00E4z"));
    // Each byte of a rejected sequence becomes its own unit with the same value; nothing is
    // dropped or turned into U+FFFD.
    EXPECT_EQ(win32::detail::utf8ToUtf16("\xC0\xAF"), std::u16string(u"\u00C0\u00AF"));   // overlong
    EXPECT_EQ(win32::detail::utf8ToUtf16("\xED\xA0\x80"), std::u16string(u"\u00ED\u00A0\u0080"));   // surrogate
    EXPECT_EQ(win32::detail::utf8ToUtf16("\xE2\x82"), std::u16string(u"\u00E2\u0082"));   // cut short
}

TEST(CommandLine, WindowsSplittingRules) {
    struct Case {
        std::u16string line;
        std::vector<std::u16string> arguments;
    };
    const std::vector<Case> cases = {
        {u"prog a  b\t c  ", {u"prog", u"a", u"b", u"c"}},
        {u"\"C:\\Program Files\\x.exe\" -o", {u"C:\\Program Files\\x.exe", u"-o"}},
        {u"C:\\dir\\\"x -o", {u"C:\\dir\\\"x", u"-o"}},   // no escapes in the program name
        {u"  prog a", {u"", u"prog", u"a"}},               // leading blanks: empty program name
        {u"p \"a b\"c", {u"p", u"a bc"}},
        {u"p a\\\\b \\\\\"x y\\\\\" z", {u"p", u"a\\\\b", u"\\x y\\", u"z"}},
        {u"p a\\\\\\\"b", {u"p", u"a\\\"b"}},
        {u"p \"a\"\"b\"", {u"p", u"a\"b"}},
        {u"p \"\" x", {u"p", u"", u"x"}},
        {u"p \"open", {u"p", u"open"}},
    };
    // The failure message narrows each UTF-16 unit to a char, which reads correctly only because
    // every line in these cases is ASCII.
    for (const auto& c : cases) EXPECT_EQ(split(c.line), c.arguments) << std::string(c.line.begin(), c.line.end());
}

TEST(CommandLine, EmptyLineGivesTheExecutableAndNullCountIsRefused) {
    // An empty line makes CommandLineToArgvW return the executable's path as the single argument.
    auto arguments = split(u"");
    ASSERT_EQ(arguments.size(), 1u);
    EXPECT_FALSE(arguments[0].empty());
    // The error is cleared first, so the check below sees only what the null-count call set.
    SetLastError(0);
    EXPECT_EQ(CommandLineToArgvW(u"a b", nullptr), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
}

TEST(CommandLine, ProcessArgumentsAndTestLineReachGetCommandLine) {
    const char* argv[] = {"./vintor64", "-ld", "a b"};
    // The argument containing a blank comes back in quotes, while the others are joined as they
    // are.
    win32::setProcessArguments(3, argv);
    EXPECT_EQ(std::u16string(GetCommandLineW()), u"./vintor64 -ld \"a b\"");
    win32::setCommandLineForTest(u"x \u00E4\u0101");
    EXPECT_EQ(std::u16string(GetCommandLineW()), u"x \u00E4\u0101");
    // The ANSI form keeps only the low byte of each unit: U+00E4 gives 0xE4 and U+0101 gives 0x01.
    EXPECT_EQ(std::string(GetCommandLineA()), "x \xE4\x01");   // low bytes of the units
}

} // namespace
