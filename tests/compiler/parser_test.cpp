// The statement level: the one statement form, its errors with their line
// and column, the boxes in source order; and the namespace directories.
#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "namespace_directory.h"
#include "source_parser.h"
#include "compiler_fixture.h"
#include "shared/exceptions.h"
#include "shared/messages.h"

namespace vintor::test {
namespace {

namespace fs = std::filesystem;
using vintor::SourceParser;

// One parse of `text`: the box texts expected in order, and the error with its place, if any.
struct StatementCase {
    const char* what;
    std::string text;
    std::vector<std::string> boxes;
    std::string error = {};   // the parser error's text, empty for none
    int line = 1;             // the error's line, else sourceLine at the end
    int column = 0;           // the error's column (sourceColumn when raised)
};

class ParserTest : public CompilerTest {
protected:
    // Parses `text`; returns the error's text, line and column, if one.
    std::string parse(const std::string& text, int& line, int& column) {
        SourceParser parser;
        parser.source = text;
        // size is set apart from source, and the parser takes it as the text's length.
        parser.size = static_cast<std::int32_t>(text.size());
        try {
            parser.parseStatements();
        } catch (const vintor::VN_Exception_ParserError& e) {
            line = e.line;
            column = e.column;
            return e.what();
        }
        // Without an error, the line reached is read from the global sourceLine, and the column is
        // reported as 0.
        line = vintor::sourceLine;
        column = 0;
        return {};
    }
};

TEST_F(ParserTest, StatementCases) {
    const std::string longName(300, 'n');
    // The expected boxes fix their order. "dir erstellt" opens once the language word is read,
    // before "module" is checked. "zuzzuu" opens once for a brace comment but not for stray
    // closing braces, and "==> name" opens when the statement ends. Only "namespace" is matched in
    // any case. A digit or control byte where a statement would start ends parsing with no error.
    const StatementCase cases[] = {
        {.what = "one statement", .text = "namespace pascal module m1;", .boxes = {"dir erstellt", "==> m1"}},
        {.what = "two statements, one for each language",
         .text = "namespace pascal module a;\nnamespace dbase module b;",
         .boxes = {"dir erstellt", "==> a", "dir erstellt", "==> b"},
         .line = 2},
        {.what = "\"namespace\" in any case", .text = "NameSpace pascal module a;", .boxes = {"dir erstellt", "==> a"}},
        {.what = "a capital in the language word",
         .text = "namespace Pascal module a;",
         .boxes = {},
         .error = "pascal or dbase expected",
         .column = 18},
        {.what = "wrong six-letter language word",
         .text = "namespace pascax module a;",
         .boxes = {},
         .error = "pascal or dbase expected",
         .column = 18},
        {.what = "a capital in \"module\"",
         .text = "namespace dbase Module a;",
         .boxes = {"dir erstellt"},
         .error = message(vintor::msgModuleExpected),
         .column = 24},
        {.what = "a digit in the name", .text = "namespace pascal module a1b;", .boxes = {"dir erstellt", "==> a1b"}},
        {.what = "separators before \";\"",
         .text = "namespace pascal module a (* c *)\n // x\n  ;",
         .boxes = {"dir erstellt", "==> a"},
         .line = 3},
        {.what = "a brace comment and stray braces before \";\"",
         .text = "namespace pascal module a {xy} }}};",
         .boxes = {"dir erstellt", "zuzzuu", "==> a"}},
        {.what = "the line end after a brace comment counts",
         .text = "namespace pascal module a {x}\n;",
         .boxes = {"dir erstellt", "zuzzuu", "==> a"},
         .line = 2},
        {.what = "a second identifier after the name",
         .text = "namespace pascal module a b;",
         .boxes = {"dir erstellt"},
         .error = message(vintor::msgSemicolonExpected),
         .column = 28},
        {.what = "the end of the text after the name",
         .text = "namespace pascal module a",
         .boxes = {"dir erstellt"},
         .error = message(vintor::msgSemicolonExpected),
         .column = 27},
        {.what = "\";\" after the language word ends the statement",
         .text = "namespace pascal ; namespace dbase module x;",
         .boxes = {"dir erstellt", "dir erstellt", "==> x"}},
        {.what = "\"namespace\" alone", .text = "namespace", .boxes = {}},
        {.what = "a digit first: nothing is parsed", .text = "1 namespace nonsense", .boxes = {}},
        {.what = "a reserved word first",
         .text = "program x;",
         .boxes = {},
         .error = "namespace expected",
         .column = 9},
        {.what = "a long module name",
         .text = "namespace dbase module " + longName + ";",
         .boxes = {"dir erstellt", "==> " + longName}},
        {.what = "a scanner error passes through",
         .text = "namespace pascal /x",
         .boxes = {"dir erstellt"},
         .error = message(vintor::msgNotSupported),
         .column = 20},
        {.what = "a control byte stops the loop",
         .text = "namespace dbase module a;\x01namespace x",
         .boxes = {"dir erstellt", "==> a"}},
    };
    for (const StatementCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Removing both directories makes each case start with none, so the first statement for a
        // language shows "dir erstellt", not "dir exists".
        fs::remove_all("pascal");
        fs::remove_all("dbase");
        recorder->clear();
        int line = 0, column = 0;
        // Boxes are compared even when an error is expected, since boxes opened before the error
        // still count.
        EXPECT_EQ(parse(c.text, line, column), c.error);
        EXPECT_EQ(recorder->texts(), c.boxes);
        EXPECT_EQ(line, c.line);
        // The column is checked only with an error; without one, parse reports 0.
        if (!c.error.empty()) {
            EXPECT_EQ(column, c.column);
        }
    }
}

// A statement that fails after its language word still leaves the directory, so the next statement
// for it reports "dir exists"; both boxes carry the Warning title.
TEST_F(ParserTest, DirectoryIsEnsuredBeforeTheRestOfTheStatement) {
    int line = 0, column = 0;
    EXPECT_EQ(parse("namespace dbase modul x;", line, column), message(vintor::msgModuleExpected));
    EXPECT_TRUE(fs::is_directory("dbase"));
    recorder->clear();
    EXPECT_EQ(parse("namespace dbase module x;", line, column), "");
    EXPECT_EQ(recorder->texts(), (std::vector<std::string>{"dir exists", "==> x"}));
    for (const Box& box : recorder->boxes())
        EXPECT_EQ(box.title, "Warning");
}

// ensureDirectory against the file system: what is there, what is missing,
// and the failures with their messages.
TEST_F(ParserTest, EnsureDirectoryCases) {
    // The names cover a present directory, a plain file and a symlink to a missing target; "fresh"
    // and "missing" do not exist.
    fs::create_directory("existing");
    std::ofstream("plainfile") << "x";
    fs::create_symlink("nowhere", "dangling");
    // Errors raised by ensureDirectory carry this line, so setting it to 7 gives the line check
    // below something to match; their column is expected to be 1.
    vintor::sourceLine = 7;
    struct Case {
        const char* what;
        std::string name;
        std::vector<std::string> boxes;
        std::string error;   // VN_Exception_Windows text, empty for none
        bool existsAfter;
    };
    // A present directory and a created one each show one box, and a failure raises with no box. A
    // plain file in its place is passed over silently and is still no directory afterwards.
    const Case cases[] = {
        {.what = "present", .name = "existing", .boxes = {"dir exists"}, .error = "", .existsAfter = true},
        {.what = "missing", .name = "fresh", .boxes = {"dir erstellt"}, .error = "", .existsAfter = true},
        {.what = "its parent missing",
         .name = "missing/sub",
         .boxes = {},
         .error = message(vintor::msgDirPathNotFound),
         .existsAfter = false},
        {.what = "a dangling link in its place",
         .name = "dangling",
         .boxes = {},
         .error = message(vintor::msgDirExists),
         .existsAfter = false},
        {.what = "a file in its place: passed over",
         .name = "plainfile",
         .boxes = {},
         .error = "",
         .existsAfter = false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        recorder->clear();
        std::string raised;
        try {
            vintor::ensureDirectory(c.name);
        } catch (const vintor::VN_Exception_Windows& e) {
            raised = e.what();
            EXPECT_EQ(e.line, 7);
            EXPECT_EQ(e.column, 1);
        }
        EXPECT_EQ(raised, c.error);
        EXPECT_EQ(recorder->texts(), c.boxes);
        EXPECT_EQ(fs::is_directory(c.name), c.existsAfter);
    }
}

// A directory without permissions cannot be listed, except by root, whose
// privileges bypass them: the listing runs in a child process that gives
// them up first.
TEST_F(ParserTest, EnsureDirectoryReportsAnUnlistableDirectory) {
    // With no permissions at all, the directory exists but cannot be listed by an unprivileged
    // user.
    fs::create_directory("locked");
    fs::permissions("locked", fs::perms::none);
    const std::string denied = message(vintor::msgErrAcces);
    // EXPECT_EXIT runs the block in a child process, so dropping privileges there leaves the test
    // process as it was; the child's stderr must match the pattern exactly.
    EXPECT_EXIT(
        {
            if (geteuid() == 0) {
                // Only "locked" may refuse the user taken on: the scratch
                // directory and its catalogs are open to everyone.
                const auto open = fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                  fs::perms::others_read | fs::perms::others_exec;
                fs::permissions(scratch.path(), open);
                for (const char* catalog : {"locale.eng", "locale.deu"})
                    fs::permissions(catalog, fs::perms::others_read, fs::perm_options::add);
                const uid_t nobody = 65534;
                // Supplementary groups and the group are dropped before the user, since after
                // setuid away from root the process may no longer change them.
                if (setgroups(0, nullptr) != 0 || setgid(nobody) != 0 || setuid(nobody) != 0) {
                    std::fprintf(stderr, "privileges kept");
                    // _Exit leaves the child without running exit handlers or destructors; exit
                    // code 1 fails the expectation of code 0.
                    std::_Exit(1);
                }
            }
            std::string what = "no error";
            try {
                vintor::ensureDirectory("locked");
            } catch (const vintor::VN_Exception_Windows& e) {
                // Mapping the catalog's text to a fixed phrase keeps the expected pattern
                // independent of the catalog.
                what = e.what() == denied ? "access denied" : e.what();
            }
            std::fprintf(stderr, "%s, boxes %zu", what.c_str(), recorder->texts().size());
            std::_Exit(0);
        },
        ::testing::ExitedWithCode(0), "^access denied, boxes 0$");
}

// A creation failure other than "path not found" and "already exists" is an
// error with the system's text, not "dir erstellt".
TEST_F(ParserTest, EnsureDirectoryReportsOtherCreationFailures) {
    // The test relies on /sys refusing a new directory; it is skipped where /sys is missing or the
    // name already exists.
    const std::string name = "/sys/vintor-compiler-test";
    struct stat info;
    if (stat("/sys", &info) != 0 || stat(name.c_str(), &info) == 0)
        GTEST_SKIP() << "no /sys to refuse a directory";
    try {
        vintor::ensureDirectory(name);
        ADD_FAILURE() << "no error";
    } catch (const vintor::VN_Exception_Windows& e) {
        EXPECT_STREQ(e.what(), "Access is denied.");
    }
    // A failed creation opens no box.
    EXPECT_TRUE(recorder->texts().empty());
}

} // namespace
} // namespace vintor::test
