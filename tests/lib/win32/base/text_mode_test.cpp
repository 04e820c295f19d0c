// Text-mode reading: CR LF is one LF, Ctrl-Z ends the input, positions count
// the translated characters.
#include <filesystem>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include <testsupport/files.h>
#include <testsupport/scratch_directory.h>
#include <win32/crt.h>

namespace fs = std::filesystem;

namespace vintor::test {
namespace {

// Each test gets its own scratch folder. write() puts raw bytes at path, and crt::ifstream then
// reads that file back in text mode.
class TextModeTest : public testing::Test {
protected:
    ScratchDirectory scratch{"win32_text"};
    fs::path path = scratch / "text.txt";
    void write(const std::string& bytes) { writeFile(path, bytes); }
};

TEST_F(TextModeTest, TranslatesLineEndsAndStopsAtCtrlZ) {
    struct Case {
        std::string bytes, text;
    } cases[] = {
        {"a\r\nb", "a\nb"},
        {"a\r\r\nb", "a\r\nb"},
        {"a\rb", "a\rb"},
        {"x\r\n", "x\n"},
        {"abc\x1A" "def", "abc"},
        {"end\r", "end\r"},
        {"", ""},
    };
    // Only CR directly followed by LF is translated. A lone CR, the first CR of CR CR LF, and a CR
    // at end of file all stay, and the Ctrl-Z byte 0x1A hides everything after it.
    for (const auto& c : cases) {
        write(c.bytes);
        // A fresh stream for each case, so no state carries over from the previous file.
        crt::ifstream in(path.string());
        ASSERT_TRUE(in.is_open());
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(text, c.text);
    }
}

TEST_F(TextModeTest, LongFilesAcrossBufferBoundariesAndLines) {
    std::string bytes, expected;
    // Enough lines that CR LF pairs should also fall on the reader's buffer refills, and each must
    // still read as one LF.
    for (int i = 0; i < 3000; ++i) {
        bytes += "line " + std::to_string(i) + "\r\n";
        expected += "line " + std::to_string(i) + "\n";
    }
    write(bytes);
    crt::ifstream in(path.string());
    std::string line;
    int count = 0;
    while (std::getline(in, line)) {
        EXPECT_EQ(line, "line " + std::to_string(count));
        ++count;
    }
    EXPECT_EQ(count, 3000);
}

TEST_F(TextModeTest, SizeAndSeekCountTranslatedCharacters) {
    write("ab\r\ncd\r\n");
    crt::ifstream in(path.string());
    in.seekg(0, std::ios::end);
    // The 8 bytes on disk become 6 characters, "ab\ncd\n", so the end position is 6.
    EXPECT_EQ(static_cast<long>(in.tellg()), 6);
    // Offset 3 in the translated text follows a, b and LF, so it is 'c'. After get() the position
    // is 4.
    in.seekg(3);
    EXPECT_EQ(in.get(), 'c');
    EXPECT_EQ(static_cast<long>(in.tellg()), 4);
    in.seekg(0);
    std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(all, "ab\ncd\n");
}

// A file that does not exist leaves the stream closed and with its fail bit set, as a standard
// stream would.
TEST_F(TextModeTest, MissingFileFailsLikeAStream) {
    crt::ifstream in((path.string() + ".missing"));
    EXPECT_FALSE(in.is_open());
    EXPECT_TRUE(in.fail());
}

} // namespace
} // namespace vintor::test
