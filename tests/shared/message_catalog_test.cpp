// The catalog reader on crafted files, the letter conversion, the language
// choice, and the two catalogs the build makes.
#include <cctype>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <testsupport/files.h>
#include <testsupport/scratch_directory.h>

#include "catalog_compiler.h"
#include "shared/globals.h"
#include "shared/message_catalog.h"
#include "message_catalog_reader.h"

namespace fs = std::filesystem;

namespace vintor::test {
namespace {

void putU32(std::string& bytes, std::size_t at, std::uint32_t value) {
    for (std::size_t k = 0; k < 4; ++k) bytes[at + k] = static_cast<char>((value >> (8 * k)) & 0xFF);
}

TEST(CatalogReader, FormatCases) {
    const std::string three = catcomp::encode({"zero", "", "two"});
    struct Case {
        const char* what;
        std::string bytes;
        CatalogStatus status;
        std::vector<std::string> texts;
    };
    std::vector<Case> cases;
    cases.push_back({"plain, with an empty entry", three, CatalogStatus::ok, {"zero", "", "two"}});

    std::string ignored = three;   // spare byte, second table and separators have no effect
    ignored[4] = '\x7F';
    putU32(ignored, 9 + 12, 0xDEADBEEF);
    for (std::size_t i = 9 + 24; i < ignored.size(); ++i)
        if (ignored[i] == '\0') ignored[i] = 'S';
    cases.push_back({"ignored fields changed", ignored, CatalogStatus::ok, {"zero", "", "two"}});

    std::string embedded = catcomp::encode({std::string("abc\0defghi", 10), "next"});
    cases.push_back({"zero byte inside an entry", embedded, CatalogStatus::ok, {"abc", "next"}});

    cases.push_back({"255 bytes fit", catcomp::encode({std::string(255, 'x')}), CatalogStatus::ok,
                     {std::string(255, 'x')}});
    std::string noFinalSeparator = three.substr(0, three.size() - 1);
    cases.push_back({"last separator missing", noFinalSeparator, CatalogStatus::ok, {"zero", "", "two"}});

    std::string bigEndian = three;
    bigEndian[0] = '\x01', bigEndian[1] = '\x34', bigEndian[2] = '\xB1', bigEndian[3] = '\x09';
    cases.push_back({"magic written big-endian", bigEndian, CatalogStatus::badFormat, {}});
    std::string empty = three.substr(0, 9);
    putU32(empty, 5, 0);
    cases.push_back({"count 0", empty, CatalogStatus::noItems, {}});
    cases.push_back({"shorter than the header", three.substr(0, 7), CatalogStatus::badFormat, {}});
    cases.push_back({"only three bytes", three.substr(0, 3), CatalogStatus::badFormat, {}});
    cases.push_back({"empty file", "", CatalogStatus::badFormat, {}});
    cases.push_back({"cut inside the tables", three.substr(0, 20), CatalogStatus::badFormat, {}});
    cases.push_back({"cut inside the last text", three.substr(0, three.size() - 2), CatalogStatus::badFormat, {}});
    std::string huge = three;
    putU32(huge, 5, 0xFFFFFFFF);
    cases.push_back({"count too large for the file", huge, CatalogStatus::badFormat, {}});
    std::string negative = three;
    putU32(negative, 9, 0xFFFFFFFF);
    cases.push_back({"length below 0", negative, CatalogStatus::badFormat, {}});
    std::string tooLong = catcomp::encode({std::string(255, 'x')}) + std::string(10, 'y');
    putU32(tooLong, 9, 256);
    cases.push_back({"length above 255", tooLong, CatalogStatus::badFormat, {}});

    for (const Case& c : cases) {
        LocaleCatalog catalog{"stale"};
        EXPECT_EQ(parseLocaleCatalog(c.bytes, catalog), c.status) << c.what;
        EXPECT_EQ(catalog, c.texts) << c.what;
    }
}

TEST(CatalogReader, LetterConversionAndBounds) {
    LocaleCatalog catalog{"\xC4\xD6\xDC\xDF\xE4\xF6\xFC", "\xC5 a\xE9", "last"};
    EXPECT_EQ(localeEntry(catalog, 0), "\x8E\x99\x9A\xE1\x84\x94\x81");
    EXPECT_EQ(localeEntry(catalog, 1), "\xC5 a\xE9");   // other bytes stay
    EXPECT_EQ(localeEntry(catalog, 2), "last");
    EXPECT_THROW(localeEntry(catalog, 3), std::out_of_range);
}

// Runs in a folder of its own that holds the catalogs a case writes.
class CatalogFilesTest : public testing::Test {
protected:
    test::ScratchDirectory folder{"catalog_test"};
    test::CurrentDirectory inFolder{folder.path()};
    void TearDown() override { uiLanguage = 1; }
    static void write(const std::string& name, const std::string& bytes) { test::writeFile(name, bytes); }
};

TEST_F(CatalogFilesTest, LanguageChoosesTheFileAtEveryLookup) {
    write("locale.eng", catcomp::encode({"domain", "English \xE4"}));
    write("locale.deu", catcomp::encode({"domain", "Deutsch \xFC"}));
    struct {
        std::uint8_t language;
        const char* text;
        const char* ansi;   // for the Win32 boxes: the catalog's own bytes
    } cases[] = {{1, "English \x84", "English \xE4"},
                 {2, "Deutsch \x81", "Deutsch \xFC"},
                 {0, "English \x84", "English \xE4"},
                 {3, "English \x84", "English \xE4"}};
    for (const auto& c : cases) {
        uiLanguage = c.language;
        EXPECT_EQ(getMessage(1), c.text) << int(c.language);
        EXPECT_EQ(getAnsiMessage(1), c.ansi) << int(c.language);
    }
    write("locale.eng", catcomp::encode({"domain", "changed"}));   // nothing is kept between lookups
    uiLanguage = 1;
    EXPECT_EQ(getMessage(1), "changed");
}

TEST_F(CatalogFilesTest, FailuresEndTheProcessWithTheirText) {
    std::string bad = catcomp::encode({"x"});
    bad[0] = 'X';
    write("bad", bad);
    std::string none = catcomp::encode({"x"}).substr(0, 9);
    none[5] = 0;
    write("none", none);
    write("short", catcomp::encode({"abc"}).substr(0, 18));
    EXPECT_EXIT(loadLocaleFile("locale.eng"), testing::ExitedWithCode(1), "^can not open input file: locale.eng$");
    EXPECT_EXIT(loadLocaleFile("bad"), testing::ExitedWithCode(1), "^can not read binary locale\\.$");
    EXPECT_EXIT(loadLocaleFile("none"), testing::ExitedWithCode(1), "^no items found\\.$");
    EXPECT_EXIT(loadLocaleFile("short"), testing::ExitedWithCode(1), "^can not read binary locale\\.$");
    uiLanguage = 2;
    EXPECT_EXIT(getMessage(0), testing::ExitedWithCode(1), "^can not open input file: locale.deu$");

    // A directory, a FIFO (which no one writes) or a device in the catalog's
    // place is a catalog that cannot be opened; so is a file larger than any
    // catalog, even one that starts as a good catalog.
    fs::create_directory("locale.deu");
    EXPECT_EXIT(getMessage(0), testing::ExitedWithCode(1), "^can not open input file: locale.deu$");
    fs::remove("locale.deu");
    ASSERT_EQ(::mkfifo("locale.deu", 0666), 0);
    EXPECT_EXIT(getMessage(0), testing::ExitedWithCode(1), "^can not open input file: locale.deu$");
    fs::remove("locale.deu");
    fs::create_symlink("/dev/zero", "locale.deu");
    EXPECT_EXIT(getMessage(0), testing::ExitedWithCode(1), "^can not open input file: locale.deu$");
    fs::remove("locale.deu");
    write("locale.deu", catcomp::encode({"domain", "one"}) + std::string(maxCatalogSize, '\0'));
    EXPECT_EXIT(getMessage(0), testing::ExitedWithCode(1), "^can not open input file: locale.deu$");
    write("locale.deu", catcomp::encode({"domain", "one"}) + std::string(maxCatalogSize / 2, '\0'));
    EXPECT_EQ(getMessage(1), "one");   // well below the bound is read as before
    // A number the catalog does not hold is reported like a damaged catalog.
    uiLanguage = 1;
    write("locale.eng", catcomp::encode({"domain", "one"}));
    EXPECT_EXIT(getMessage(2), testing::ExitedWithCode(1), "^can not read binary locale\\.$");
    EXPECT_EXIT(getAnsiMessage(2), testing::ExitedWithCode(1), "^can not read binary locale\\.$");
}

// The catalogs of the build, as the program finds them in its folder.
LocaleCatalog builtCatalog(const char* name) {
    const std::string bytes = test::readFile(fs::path(VINTOR_RUN_DIR) / name);
    LocaleCatalog catalog;
    EXPECT_EQ(parseLocaleCatalog(bytes, catalog), CatalogStatus::ok) << name;
    return catalog;
}

std::string visible(const std::string& text) {
    std::string shown;
    for (char c : text)
        if (c != '~') shown += c;
    return shown;
}

TEST(BuiltCatalogs, HoldEveryMessageInBothLanguages) {
    for (const char* name : {"locale.eng", "locale.deu"}) {
        LocaleCatalog catalog = builtCatalog(name);
        ASSERT_EQ(catalog.size(), messageCount) << name;
        EXPECT_EQ(catalog[msgTextDomain], "vintor64") << name;
        for (std::size_t i = 0; i < catalog.size(); ++i) {
            EXPECT_FALSE(catalog[i].empty()) << name << " " << i;
            std::size_t marks = 0;
            for (char c : catalog[i]) marks += c == '~';
            EXPECT_EQ(marks % 2, 0u) << name << " " << i << ": hot-key marks come in pairs";
        }
        // Followed directly by a number, a name or a text.
        for (std::uint32_t n : {msgInputNotOpened, msgLineLabel, msgTextLabel, msgParserLineLabel, msgErrorHeading,
                                msgFieldLengthError, msgColumnLabel})
            EXPECT_EQ(catalog[n].back(), ' ') << name << " " << n;
        // Labels inside their widths (one column is the label's leading blank).
        struct {
            std::uint32_t number;
            std::size_t width;
        } labels[] = {{msgProjectPathLabel, 13}, {msgTableNameLabel, 13}, {msgFieldNameLabel, 13},
                      {msgFieldTypeLabel, 15},   {msgFieldLengthLabel, 15}, {msgFieldDecimalsLabel, 15},
                      {msgNewFileLabel, 6},      {msgListLabel, 20}};
        for (const auto& label : labels)
            EXPECT_LT(visible(catalog[label.number]).size(), label.width) << name << " " << label.number;
        for (std::uint32_t n = msgPanel6Title; n <= msgPanel4Title; ++n)
            EXPECT_LE(catalog[n].size(), 13u) << name << " " << n;
        // The ASCII chart's report line holds 24 cells besides this label and
        // is 32 wide: a shorter label leaves report cells unwritten.
        EXPECT_EQ(catalog[msgCharCodeLabel].size(), 8u) << name;
    }
    // The German texts carry real umlauts, stored in Latin-1.
    LocaleCatalog german = builtCatalog("locale.deu");
    EXPECT_EQ(german[msgStatusMenu], "~F10~ Men\xFC");
}

// The letter between the first pair of hot-key marks, as the framework
// matches it (case-insensitive), or 0 without one.
char hotLetter(const std::string& text) {
    const std::size_t mark = text.find('~');
    if (mark == std::string::npos || mark + 1 >= text.size()) return 0;
    return static_cast<char>(std::toupper(static_cast<unsigned char>(text[mark + 1])));
}

// Within one menu or dialog no two hot keys may be the same letter, and a
// dialog's Alt-letters must not be those of the menu bar, which sees the
// key before the dialog does.
TEST(BuiltCatalogs, HotKeysAreDistinctInEveryMenuAndDialog) {
    struct Group {
        const char* name;
        std::vector<std::uint32_t> messages;
        bool dialog;
    };
    const Group groups[] = {
        {.name = "menu bar", .messages = {msgMenuFile, msgMenuWindow, msgMenuInfo}, .dialog = false},
        {.name = "file menu",
         .messages = {msgMenuNewProject, msgMenuItem101, msgMenuItem102, msgMenuQuit},
         .dialog = false},
        {.name = "window menu",
         .messages = {msgMenuResize, msgMenuNext, msgMenuPrevious, msgMenuClose},
         .dialog = false},
        {.name = "info menu", .messages = {msgMenuItem205, msgMenuItem206, msgMenuAbout}, .dialog = false},
        {.name = "new project",
         .messages = {msgProjectPathLabel, msgProjectOkButton, msgProjectBrowseButton, msgCancelButton, msgHelpButton},
         .dialog = true},
        {.name = "table structure",
         .messages = {msgTableNameLabel, msgFieldNameLabel, msgFieldTypeLabel, msgFieldLengthLabel,
                      msgFieldDecimalsLabel, msgAddFieldButton, msgDeleteFieldButton, msgCreateTableButton},
         .dialog = true},
        {.name = "new file", .messages = {msgAcceptButton, msgNewFileLabel, msgCancelButton}, .dialog = true},
    };
    for (const char* name : {"locale.eng", "locale.deu"}) {
        LocaleCatalog catalog = builtCatalog(name);
        ASSERT_EQ(catalog.size(), messageCount) << name;
        std::string menuBar;
        for (std::uint32_t n : groups[0].messages) menuBar += hotLetter(catalog[n]);
        for (const Group& group : groups) {
            std::string seen;
            for (std::uint32_t n : group.messages) {
                const char letter = hotLetter(catalog[n]);
                ASSERT_NE(letter, 0) << name << " " << n << " has no hot key";
                EXPECT_EQ(seen.find(letter), std::string::npos)
                    << name << " " << group.name << ": " << letter << " twice (message " << n << ")";
                if (group.dialog) {
                    EXPECT_EQ(menuBar.find(letter), std::string::npos)
                        << name << " " << group.name << ": Alt-" << letter << " opens a menu (message " << n << ")";
                }
                seen += letter;
            }
        }
    }
}

} // namespace
} // namespace vintor::test
