// The statement level: the one statement form, its errors with their line
// and column, the boxes in source order; and the namespace directories.
#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "compiler/namespace_directory.h"
#include "compiler/source_parser.h"
#include "compiler_fixture.h"
#include "startup/exceptions.h"
#include "startup/messages.h"

namespace vintor::test {
namespace {

namespace fs = std::filesystem;
using vintor::SourceParser;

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
        parser.size = static_cast<std::int32_t>(text.size());
        try {
            parser.parseStatements();
        } catch (const vintor::VN_Exception_ParserError& e) {
            line = e.line;
            column = e.column;
            return e.what();
        }
        line = vintor::sourceLine;
        column = 0;
        return {};
    }
};

TEST_F(ParserTest, StatementCases) {
    const std::string longName(300, 'n');
    const StatementCase cases[] = {
        {"one statement", "namespace pascal module m1;", {"dir erstellt", "==> m1"}},
        {"two statements, one for each language",
         "namespace pascal module a;\nnamespace dbase module b;",
         {"dir erstellt", "==> a", "dir erstellt", "==> b"}, "", 2},
        {"\"namespace\" in any case", "NameSpace pascal module a;", {"dir erstellt", "==> a"}},
        {"a capital in the language word", "namespace Pascal module a;", {}, "pascal or dbase expected", 1, 18},
        {"wrong six-letter language word", "namespace pascax module a;", {}, "pascal or dbase expected", 1, 18},
        {"a capital in \"module\"", "namespace dbase Module a;", {"dir erstellt"}, message(vintor::msgModuleExpected),
         1, 24},
        {"a digit in the name", "namespace pascal module a1b;", {"dir erstellt", "==> a1b"}},
        {"separators before \";\"", "namespace pascal module a (* c *)\n // x\n  ;", {"dir erstellt", "==> a"}, "", 3},
        {"a brace comment and stray braces before \";\"", "namespace pascal module a {xy} }}};",
         {"dir erstellt", "zuzzuu", "==> a"}},
        {"the line end after a brace comment counts", "namespace pascal module a {x}\n;",
         {"dir erstellt", "zuzzuu", "==> a"}, "", 2},
        {"a second identifier after the name", "namespace pascal module a b;", {"dir erstellt"},
         message(vintor::msgSemicolonExpected), 1, 28},
        {"the end of the text after the name", "namespace pascal module a", {"dir erstellt"},
         message(vintor::msgSemicolonExpected), 1, 27},
        {"\";\" after the language word ends the statement", "namespace pascal ; namespace dbase module x;",
         {"dir erstellt", "dir erstellt", "==> x"}},
        {"\"namespace\" alone", "namespace", {}},
        {"a digit first: nothing is parsed", "1 namespace nonsense", {}},
        {"a reserved word first", "program x;", {}, "namespace expected", 1, 9},
        {"a long module name", "namespace dbase module " + longName + ";", {"dir erstellt", "==> " + longName}},
        {"a scanner error passes through", "namespace pascal /x", {"dir erstellt"}, message(vintor::msgNotSupported),
         1, 20},
        {"a control byte stops the loop", "namespace dbase module a;\x01namespace x", {"dir erstellt", "==> a"}},
    };
    for (const StatementCase& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all("pascal");
        fs::remove_all("dbase");
        recorder->clear();
        int line = 0, column = 0;
        EXPECT_EQ(parse(c.text, line, column), c.error);
        EXPECT_EQ(recorder->texts(), c.boxes);
        EXPECT_EQ(line, c.line);
        if (!c.error.empty()) {
            EXPECT_EQ(column, c.column);
        }
    }
}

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
    fs::create_directory("existing");
    std::ofstream("plainfile") << "x";
    fs::create_symlink("nowhere", "dangling");
    vintor::sourceLine = 7;
    struct Case {
        const char* what;
        std::string name;
        std::vector<std::string> boxes;
        std::string error;   // VN_Exception_Windows text, empty for none
        bool existsAfter;
    };
    const Case cases[] = {
        {"present", "existing", {"dir exists"}, "", true},
        {"missing", "fresh", {"dir erstellt"}, "", true},
        {"its parent missing", "missing/sub", {}, message(vintor::msgDirPathNotFound), false},
        {"a dangling link in its place", "dangling", {}, message(vintor::msgDirExists), false},
        {"a file in its place: passed over", "plainfile", {}, "", false},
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
    fs::create_directory("locked");
    fs::permissions("locked", fs::perms::none);
    const std::string denied = message(vintor::msgErrAcces);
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
                if (setgroups(0, nullptr) != 0 || setgid(nobody) != 0 || setuid(nobody) != 0) {
                    std::fprintf(stderr, "privileges kept");
                    std::_Exit(1);
                }
            }
            std::string what = "no error";
            try {
                vintor::ensureDirectory("locked");
            } catch (const vintor::VN_Exception_Windows& e) {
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
    EXPECT_TRUE(recorder->texts().empty());
}

} // namespace
} // namespace vintor::test
