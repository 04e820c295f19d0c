// Reading help files: from a stream, and damaged files of every kind.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <vector>

#include <testsupport/help_files.h>
#include <testsupport/scratch_directory.h>

#include "tui/helpfile.h"
#include "tui/streams.h"

namespace vintor::test {
namespace {

const std::string sample =
    ".topic 1\nOne, see {two:2}.\n\n Fixed\n Lines\n"
    ".topic 2\nTwo, back to {one:1}.\n";

void expectNoTopics(const THelpFile& file) {
    EXPECT_EQ(file.topicCount(), 0);
    std::unique_ptr<THelpTopic> t(file.getTopic(1));
    ASSERT_EQ(t->paragraphs().size(), 1u);
    EXPECT_EQ(t->paragraphs()[0].text, THelpFile::invalidContext);
    EXPECT_EQ(t->getNumCrossRefs(), 0);
}

void put16(std::vector<uchar>& d, size_t at, unsigned v) {
    d[at] = uchar(v);
    d[at + 1] = uchar(v >> 8);
}
void put32(std::vector<uchar>& d, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) d[at + size_t(i)] = uchar(v >> (8 * i));
}

TEST(HelpFile, ReadsFromAFileStreamAndOwnsIt) {
    const ScratchDirectory scratch("helpfile_test");
    const auto path = scratch / "test.hlp";
    const std::vector<uchar> image = compileHelp(sample);
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(image.data()), std::streamsize(image.size()));

    THelpFile file(*new fpstream(path.c_str(), std::ios::in | std::ios::binary));
    EXPECT_EQ(file.topicCount(), 2);
    std::unique_ptr<THelpTopic> t(file.getTopic(2));
    EXPECT_EQ(t->getLine(0), "Two, back to one.");
}

// Each help window has a help file of its own: none of them may keep a
// descriptor, or enough open help windows leave the program without any.
TEST(HelpFile, KeepsNoFileOpenOnceRead) {
    const ScratchDirectory scratch("helpfile_test");
    const auto path = scratch / "test.hlp";
    const std::vector<uchar> image = compileHelp(sample);
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(image.data()), std::streamsize(image.size()));
    const auto openDescriptors = [] {
        return std::distance(std::filesystem::directory_iterator("/proc/self/fd"), std::filesystem::directory_iterator());
    };
    const auto before = openDescriptors();
    std::vector<std::unique_ptr<THelpFile>> files;
    for (int i = 0; i < 50; ++i) files.push_back(std::make_unique<THelpFile>(*new fpstream(path.c_str(), std::ios::in | std::ios::binary)));
    EXPECT_EQ(openDescriptors(), before);
    EXPECT_EQ(files.back()->topicCount(), 2);
    std::unique_ptr<THelpTopic> t(files.back()->getTopic(2));
    EXPECT_EQ(t->getLine(0), "Two, back to one.");
}

// A FIFO that no one writes, or a device, in the help file's place: no
// topics, and no wait for a writer.
TEST(HelpFile, AFifoOrDeviceHasNoTopics) {
    const ScratchDirectory scratch("helpfile_fifo");
    const auto fifo = scratch / "fifo.hlp";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0666), 0);
    for (const std::string& path : {fifo.string(), std::string("/dev/zero")}) {
        THelpFile file(*new fpstream(path.c_str(), std::ios::in | std::ios::binary));
        expectNoTopics(file);
    }
}

TEST(HelpFile, AMissingFileHasNoTopicsAndIsNotCreated) {
    const ScratchDirectory scratch("helpfile_missing");
    const auto path = scratch / "missing.hlp";
    {
        THelpFile file(*new fpstream(path.c_str(), std::ios::in | std::ios::binary));
        expectNoTopics(file);
    }
    EXPECT_FALSE(std::filesystem::exists(path));
}

// Offsets in the sample image: header 8, two index entries of 6 (at 8 and 14),
// the first topic at 20: paragraph count, then the first paragraph (flags at 22,
// length at 23).
TEST(HelpFile, DamagedFilesGiveNoTopics) {
    const std::vector<uchar> good = compileHelp(sample);
    ASSERT_EQ(THelpFile(good).topicCount(), 2);
    ASSERT_EQ(good[20] | good[21] << 8, 3);   // the layout the cases below rely on

    using Damage = std::function<void(std::vector<uchar>&)>;
    const std::pair<const char*, Damage> cases[] = {
        {"empty", [](auto& d) { d.clear(); }},
        {"bad magic", [](auto& d) { d[0] = 'X'; }},
        {"unknown version", [](auto& d) { put16(d, 4, 2); }},
        {"more topics than the index holds", [](auto& d) { put16(d, 6, 0xFFFF); }},
        {"index entries out of order", [](auto& d) { put16(d, 8, 2); put16(d, 14, 1); }},
        {"topic position beyond the end", [](auto& d) { put32(d, 10, uint32_t(d.size())); }},
        {"topic position far outside", [](auto& d) { put32(d, 16, 0xFFFFFFF0u); }},
        {"huge paragraph count", [](auto& d) { put16(d, 20, 0xFFFF); }},
        {"paragraph longer than the file", [](auto& d) { put16(d, 23, 0xFFFF); }},
        {"huge cross-reference count", [](auto& d) { put16(d, d.size() - 10, 0xFFFF); }},
        {"cross reference beyond the text", [](auto& d) { put32(d, d.size() - 8, 0x7FFFFFFF); }},
        {"cross reference running past the text", [](auto& d) { put16(d, d.size() - 4, 0xFFFF); }},
        {"cross reference of length 0", [](auto& d) { put16(d, d.size() - 4, 0); }},
        {"larger than a help file may be", [](auto& d) { d.resize(THelpFile::maxFileSize + 1); }},
    };
    for (const auto& [name, damage] : cases) {
        SCOPED_TRACE(name);
        std::vector<uchar> d = good;
        damage(d);
        expectNoTopics(THelpFile(d));
    }
    // Every truncation of the file, and one byte more than the topics need, which is harmless.
    for (size_t n = 0; n < good.size(); ++n) {
        SCOPED_TRACE(n);
        expectNoTopics(THelpFile(std::vector<uchar>(good.begin(), good.begin() + long(n))));
    }
    std::vector<uchar> longer = good;
    longer.push_back(0);
    EXPECT_EQ(THelpFile(longer).topicCount(), 2);
}

TEST(HelpTopic, LinesAtAWidth) {
    struct Case {
        TParagraph paragraph;
        int width;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {{"alpha beta gamma", true}, 10, {"alpha beta", "gamma"}},
        {{"alpha   beta", true}, 6, {"alpha", "beta"}},                  // the blanks at a break go
        {{"abcdefghijkl mn", true}, 5, {"abcde", "fghij", "kl mn"}},     // a long word is cut
        {{"one two\nthree", true}, 40, {"one two", "three"}},
        {{" not wrapped at all\n second", false}, 5, {" not wrapped at all", " second"}},
        {{"", false}, 10, {""}},
        {{"x", true}, 0, {"x"}},   // a width below 1 counts as 1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.paragraph.text);
        THelpTopic t;
        t.addParagraph(c.paragraph);
        t.setWidth(c.width);
        std::vector<std::string> got;
        for (int i = 0; i < t.numLines(); ++i) got.push_back(t.getLine(i));
        EXPECT_EQ(got, c.lines);
    }
}

}  // namespace
}  // namespace vintor::test
