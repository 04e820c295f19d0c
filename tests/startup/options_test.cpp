// The option reader and the entry's handlers, in this process: command line,
// box text and exit status. The catalogs are those of the build (the tests
// run in the program's folder).
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <testsupport/scratch_directory.h>
#include <windows.h>

#include "shared/globals.h"
#include "shared/message_catalog.h"

namespace fs = std::filesystem;

namespace vintor::test {
namespace {

struct Box {
    std::string caption, text;
    UINT type;
};
std::vector<Box> boxes;

int recordBox(HWND, LPCSTR text, LPCSTR caption, UINT type) {
    boxes.push_back({caption, text, type});
    return IDOK;
}

// A catalog text as the Win32 box takes it, in code page 1252.
std::string message(std::uint8_t language, std::uint32_t number) {
    std::uint8_t kept = uiLanguage;
    uiLanguage = language;
    std::string text = getAnsiMessage(number);
    uiLanguage = kept;
    return text;
}

std::string commandLineBox(std::uint8_t language, const std::string& text) {
    return message(language, msgCommandLineError) + "\n" + message(language, msgTextLabel) + text + "\n";
}

class EntryTest : public testing::Test {
protected:
    ScratchDirectory folder{"entry_test"};
    win32::MessageBoxBackend previous = nullptr;

    void SetUp() override {
        for (const char* name : {"table.EXE", "noextension", "prog.exe", "\xC3\xA4.EXE"}) std::ofstream(folder / name) << "x";
        fs::create_directories(folder / "dir.exe");
        previous = win32::setMessageBoxBackend(recordBox);
    }
    void TearDown() override {
        win32::setMessageBoxBackend(previous);
        uiLanguage = 1;
    }

    // WinMain on a synthetic command line, from a fresh start.
    int run(const std::u16string& line) {
        argumentList.clear();
        uiLanguage = 1;
        boxes.clear();
        win32::setCommandLineForTest(line);
        return WinMain(GetModuleHandleA(nullptr), nullptr, nullptr, 10);
    }
    std::u16string path(const char* name) const {
        std::string full = (folder / name).string();
        return std::u16string(full.begin(), full.end());
    }
};

TEST_F(EntryTest, OptionErrorsShowTheExceptionBoxAndEndWithOne) {
    struct Case {
        std::u16string line;
        std::uint8_t language;
        std::uint32_t number;
    } cases[] = {
        {u"vintor64 -x", 1, msgBadOption},
        {u"vintor64 -ld -x", 2, msgBadOption},
        {u"vintor64 -x -ld", 1, msgBadOption},           // reading stops at the first error
        {u"vintor64 -ldeutsch -o", 2, msgNoOutput},      // letters after the "d" are ignored
        {u"vintor64 -le -x", 1, msgBadOption},
        {u"vintor64 -lf", 1, msgBadLanguage},
        {u"vintor64 -l", 1, msgBadLanguage},
        {u"vintor64 \"\"", 1, msgBadOption},
        {u"vintor64 -", 1, msgBadOption},
        {u"vintor64 out -ia.exe", 1, msgBadOption},      // not beginning with "-"
        {u"vintor64 -o -oout", 1, msgOutputTwice},       // the first had no name
        {u"vintor64 -ia.exe", 1, msgNoOutput},
        {u"vintor64 -o -ia.exe", 1, msgNoOutput},
        {u"vintor64 -ld -ia.exe -oout -oout", 2, msgOutputTwice},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(run(c.line), 1) << std::string(c.line.begin(), c.line.end());
        ASSERT_EQ(boxes.size(), 1u) << std::string(c.line.begin(), c.line.end());
        EXPECT_EQ(boxes[0].caption, "Exception");
        EXPECT_EQ(boxes[0].type, MB_OK);
        EXPECT_EQ(boxes[0].text, commandLineBox(c.language, message(c.language, c.number)))
            << std::string(c.line.begin(), c.line.end());
    }
}

TEST_F(EntryTest, InputFileOpenedAndClassified) {
    struct Case {
        std::u16string line;
        std::string text;   // of the box; empty: none is shown
        int status;
    } cases[] = {
        {u"vintor64 -oout -imissing.exe", message(1, msgInputNotOpened) + "missing.exe", 1},
        {u"vintor64 -oout -i", message(1, msgInputNotOpened), 1},
        {u"vintor64 -oout -i" + path("dir.exe"), message(1, msgInputNotOpened) + (folder / "dir.exe").string(), 1},
        {u"vintor64 -oout -i" + path("table.EXE"), message(1, msgUnknownFileType), 1},   // case-sensitive
        {u"vintor64 -oout -i" + path("noextension"), message(1, msgUnknownFileType), 1},
        {u"vintor64 -oout", "", 1},                                                     // no input: nothing shown
        // ä.EXE, opened under its UTF-8 name, then refused for its type.
        {u"vintor64 -oout -i" + path("") + u"\u00E4.EXE", message(1, msgUnknownFileType), 1},
        {u"vintor64 -oout -i" + path("") + u"\u00F6.exe",
         message(1, msgInputNotOpened) + (folder / "").string() + "\xF6.exe", 1},   // shown in the box's code page
    };
    for (const Case& c : cases) {
        EXPECT_EQ(run(c.line), c.status) << std::string(c.line.begin(), c.line.end());
        if (c.text.empty()) {
            EXPECT_TRUE(boxes.empty());
        } else {
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_EQ(boxes[0].text, commandLineBox(1, c.text));
        }
    }
}

// The box shows code page 1252: German letters of the catalog and of the
// argument (each UTF-16 unit's low byte) reach it as those bytes, not as the
// text screen's code page 437.
TEST_F(EntryTest, BoxTextsAreInTheCodePageOfTheBox) {
    EXPECT_EQ(run(u"vintor64 -ld -oout -iB\u00FCcher.exe"), 1);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, commandLineBox(2, message(2, msgInputNotOpened) + "B\xFC" "cher.exe"));
    EXPECT_NE(boxes[0].text.find("ge\xF6" "ffnet"), std::string::npos) << boxes[0].text;
}

TEST_F(EntryTest, ArgumentListKeepsTheLowByteOfEachUnit) {
    run(u"vintor64 -x\u00E4\u0141 -oout");
    ASSERT_EQ(argumentList.size(), 3u);
    EXPECT_EQ(argumentList[1], "-x\xE4\x41");
    EXPECT_EQ(argumentList[2], "-oout");
    // Beside it, the names the file system knows.
    EXPECT_EQ(argumentFileNames, (ArgumentList{"vintor64", "-x\xC3\xA4\xC5\x81", "-oout"}));
}

} // namespace
} // namespace vintor::test
