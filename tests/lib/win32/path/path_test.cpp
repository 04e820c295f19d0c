// File names matched as Windows matches them: either separator, any ASCII case.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include <testsupport/scratch_directory.h>

#include "win32/path.h"

namespace fs = std::filesystem;

namespace vintor::test {
namespace {

class ResolveTest : public ::testing::Test {
protected:
  void SetUp() override {
    fs::create_directories("Data/Sub");
    for (const char* f : {"kunden.DBF", "Data/Sub/File.txt", "Pick.dbf", "PICK.DBF", "pick.DBF", "a\xE4.txt"})
      std::ofstream(f).put('x');
  }
  ScratchDirectory scratch_{"path"};
  CurrentDirectory inScratch_{scratch_.path()};
  const std::string root_ = scratch_.path().string();
};

TEST_F(ResolveTest, MatchesEachComponentIgnoringAsciiCase) {
  const std::pair<const char*, const char*> cases[] = {
      {"kunden.DBF", "kunden.DBF"},
      {"kunden.dbf", "kunden.DBF"},
      {"KUNDEN.DBF", "kunden.DBF"},
      {"./kunden.dbf", "./kunden.DBF"},
      {"data/sub/file.TXT", "Data/Sub/File.txt"},
      {"DATA\\SUB\\FILE.TXT", "Data/Sub/File.txt"},
      {"Data/../KUNDEN.dbf", "Data/../kunden.DBF"},
      {"data/sub/", "Data/Sub/"},
      // Several spellings on disk: the exact one, then the library's upper-case
      // extension, then byte order.
      {"Pick.dbf", "Pick.dbf"},
      {"pick.dbf", "pick.DBF"},
      {"PICK.dbf", "PICK.DBF"},
      {"pIck.dbf", "PICK.DBF"},
      // Only ASCII letters fold; other bytes pass through exactly.
      {"A\xE4.TXT", "a\xE4.txt"},
      {"a\xC4.txt", "a\xC4.txt"},
      // Missing stays missing, spelt as given from the first missing component on.
      {"missing.dbf", "missing.dbf"},
      {"data/none/FILE.TXT", "Data/none/FILE.TXT"},
      {"data\\sub\\none.txt", "Data/Sub/none.txt"},
      {"", ""},
  };
  for (const auto& [given, expected] : cases) EXPECT_EQ(win32::resolvePath(given), expected) << given;

  EXPECT_EQ(win32::resolvePath(root_ + "/DATA/SUB/FILE.TXT"), root_ + "/Data/Sub/File.txt");
}

TEST(PathInDirectory, NamesWithoutAPathGoIntoTheDirectory) {
  const std::tuple<const char*, const char*, const char*> cases[] = {
      {"", "kunden.DBF", "kunden.DBF"},
      {"data", "kunden.DBF", "data/kunden.DBF"},
      {"data/", "kunden.DBF", "data/kunden.DBF"},
      {"C:\\tools\\", "kunden.DBF", "C:\\tools\\kunden.DBF"},
      {"data", "rel/abc.DBF", "rel/abc.DBF"},
      {"data", "rel\\abc.DBF", "rel\\abc.DBF"},
  };
  for (const auto& [directory, name, expected] : cases)
    EXPECT_EQ(win32::pathInDirectory(directory, name), expected) << directory << " + " << name;
  EXPECT_FALSE(win32::hasPathSeparator("kunden.dbf"));
  EXPECT_TRUE(win32::hasPathSeparator("a\\b"));
}

// A table file name and the spellings of it on disk: the one file that the
// checks, the question, the read-back and the create all land on.
TEST(ResolveTable, OneFilePerTableNameWhateverSpellingsTheDirectoryHolds) {
  struct Case {
    std::vector<const char*> onDisk;
    const char* given;
    const char* expected;
  };
  const Case cases[] = {
      // The library's spelling first, however the caller spells the suffix.
      {{"twin.dbf", "twin.DBF"}, "twin.dbf", "twin.DBF"},
      {{"twin.dbf", "twin.DBF"}, "twin.DBF", "twin.DBF"},
      {{"twin.dbf", "twin.DBF", "twin.Dbf"}, "twin.Dbf", "twin.DBF"},
      // Then the exact spelling.
      {{"twin.dbf", "twin.Dbf"}, "twin.Dbf", "twin.Dbf"},
      {{"Twin.DBF", "twin.dbf"}, "twin.dbf", "twin.dbf"},
      // Then the suffix in lower case, so that the checks (kunden.dbf) and
      // the create (kunden.DBF) still agree.
      {{"twin.Dbf", "twin.dbf"}, "twin.DBF", "twin.dbf"},
      {{"twin.Dbf", "twin.dbf"}, "twin.dbf", "twin.dbf"},
      // Then any spelling, the lowest in byte order.
      {{"Twin.dbf", "TWIN.DBF"}, "twin.dbf", "TWIN.DBF"},
      {{"Twin.dbf", "TWIN.DBF"}, "twin.DBF", "TWIN.DBF"},
      {{"twin.dBf"}, "twin.dbf", "twin.dBf"},
      // Missing stays missing, spelt as given.
      {{"other.DBF"}, "twin.dbf", "twin.dbf"},
      {{}, "twin.DBF", "twin.DBF"},
      // The directories on the way match in any case; the rule applies in them.
      {{"Data/twin.dbf", "Data/twin.DBF"}, "data/twin.dbf", "Data/twin.DBF"},
      {{"Data/twin.dbf"}, "DATA\\TWIN.DBF", "Data/twin.dbf"},
      // Without the table suffix the ordinary rule holds: exact spelling first.
      {{"twin", "TWIN"}, "twin", "twin"},
      {{"notes.txt", "notes.TXT"}, "notes.txt", "notes.txt"},
      {{".dbf", ".DBF"}, ".dbf", ".dbf"},
      // Bytes above 0x7F compare exactly.
      {{"Stra\xC3\x9F" "e.dbf", "STRA\xC3\x9F" "E.DBF"}, "stra\xC3\x9F" "e.dbf", "STRA\xC3\x9F" "E.DBF"},
      {{"Stra\xC3\x9F" "e.DBF"}, "Stra\xC3\x9F" "e.dbf", "Stra\xC3\x9F" "e.DBF"},
  };
  for (const Case& c : cases) {
    const ScratchDirectory scratch("table");
    const CurrentDirectory inScratch(scratch.path());
    const std::string pattern = scratch.path().string();
    for (const char* f : c.onDisk) {
      fs::create_directories(fs::path(f).parent_path().empty() ? "." : fs::path(f).parent_path());
      std::ofstream(f).put('x');
    }
    EXPECT_EQ(win32::resolveTablePath(c.given), c.expected) << c.given << " among " << c.onDisk.size();
    EXPECT_EQ(win32::resolveTablePath(pattern + "/" + c.given), pattern + "/" + c.expected) << c.given;
  }
}

TEST(TableCompanion, EachMemoOrIndexFileBelongsToTheNearestSpellingOfItsTable) {
  struct Case {
    std::vector<const char*> onDisk;
    const char* table;
    const char* extension;
    const char* expected;  // "" for none
  };
  const Case cases[] = {
      // One table: every spelling of the companion is its own, its own
      // spelling first.
      {{"x.DBF", "x.DBT"}, "x.DBF", "DBT", "x.DBT"},
      {{"x.DBF", "x.dbt"}, "x.DBF", "DBT", "x.dbt"},
      {{"x.dbf", "x.MDX"}, "x.dbf", "MDX", "x.MDX"},
      {{"x.dbf", "x.dbT", "x.DBT"}, "x.dbf", "DBT", "x.dbT"},
      {{"x.DBF"}, "x.DBF", "DBT", ""},
      // Twins: each takes the spelling nearest to its own.
      {{"x.dbf", "x.dbt", "x.mdx", "x.inf", "x.DBF"}, "x.DBF", "DBT", ""},
      {{"x.dbf", "x.dbt", "x.mdx", "x.inf", "x.DBF"}, "x.DBF", "MDX", ""},
      {{"x.dbf", "x.dbt", "x.mdx", "x.inf", "x.DBF"}, "x.dbf", "INF", "x.inf"},
      {{"x.dbf", "x.dbt", "x.DBF", "x.DBT"}, "x.DBF", "DBT", "x.DBT"},
      {{"x.dbf", "x.dbt", "x.DBF", "x.DBT"}, "x.dbf", "DBT", "x.dbt"},
      // A tie goes to the table resolveTablePath prefers.
      {{"x.dbF", "x.Dbf", "x.dBt"}, "x.dbF", "DBT", ""},
      {{"x.dbF", "x.Dbf", "x.DBF", "x.dBt"}, "x.DBF", "DBT", "x.dBt"},
      // A table not written yet: what would be its own.
      {{"x.dbt"}, "x.DBF", "DBT", "x.dbt"},
      {{"y.dbt"}, "x.DBF", "DBT", ""},
      // Names without the table suffix have no companions.
      {{"x", "x.DBT"}, "x", "DBT", ""},
  };
  for (const Case& c : cases) {
    const ScratchDirectory scratch("table");
    const std::string dir = scratch.path().string() + "/";
    for (const char* f : c.onDisk) std::ofstream(dir + f).put('x');
    const std::string expected = *c.expected ? dir + c.expected : "";
    EXPECT_EQ(win32::findTableCompanion(dir + c.table, c.extension), expected)
        << c.table << " " << c.extension << " among " << c.onDisk.size();
  }
}

} // namespace
} // namespace vintor::test
