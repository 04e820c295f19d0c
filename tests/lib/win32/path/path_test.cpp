// File names matched as Windows matches them: either separator, any ASCII case.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "win32/path.h"

namespace fs = std::filesystem;

namespace {

class Resolve : public ::testing::Test {
protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "path-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    old_ = fs::current_path();
    fs::current_path(root_);
    fs::create_directories("Data/Sub");
    for (const char* f : {"kunden.DBF", "Data/Sub/File.txt", "Pick.dbf", "PICK.DBF", "pick.DBF", "a\xE4.txt"})
      std::ofstream(f).put('x');
  }
  void TearDown() override {
    fs::current_path(old_);
    fs::remove_all(root_);
  }
  std::string root_;
  fs::path old_;
};

} // namespace

TEST_F(Resolve, MatchesEachComponentIgnoringAsciiCase) {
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
