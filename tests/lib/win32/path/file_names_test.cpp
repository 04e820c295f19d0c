// File names between the screen's code page 437 and the file system's UTF-8.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <testsupport/scratch_directory.h>

#include "win32/file_names.h"

namespace vintor::test {
namespace {

TEST(FileNames, TypedNamesReachTheFileSystemInUtf8) {
  const std::pair<std::string, std::string> cases[] = {
      {"kunden.DBF", "kunden.DBF"},
      {"", ""},
      {"B\x81" "cher.prg", "B\xC3\xBC" "cher.prg"},                       // ü
      {"Stra\xE1" "e", "Stra\xC3\x9F" "e"},                              // ß
      {"\x8E\x99\x9A\x84\x94", "\xC3\x84\xC3\x96\xC3\x9C\xC3\xA4\xC3\xB6"},  // ÄÖÜäö
      {"\xFF", "\xC2\xA0"},                                               // the last byte: no-break space
      {"a\xC9" "b", "a\xE2\x95\x94" "b"},                                 // a line-drawing glyph, ╔
      // Bytes that happen to read as UTF-8 ("ä") are still code page 437: "├ñ".
      {"\xC3\xA4", "\xE2\x94\x9C\xC3\xB1"},
      // Below 0x80 nothing changes, separators and control bytes included.
      {"dir/sub\\x\x7F\x01", "dir/sub\\x\x7F\x01"},
  };
  for (const auto& [screen, disk] : cases) EXPECT_EQ(win32::fileSystemName(screen), disk) << screen;
}

TEST(FileNames, NamesFromTheFileSystemAreShownInTheScreensCodePage) {
  const std::pair<std::string, std::string> cases[] = {
      {"program.prg", "program.prg"},
      {"B\xC3\xBC" "cher.prg", "B\x81" "cher.prg"},
      {"Stra\xC3\x9F" "e.DBF", "Stra\xE1" "e.DBF"},
      // Characters without a glyph: one stand-in each.
      {"Preis\xE2\x82\xAC.prg", "Preis?.prg"},                 // €
      {"\xE6\x97\xA5\xE6\x9C\xAC.prg", "??.prg"},              // two CJK characters
      {"\xF0\x9F\x98\x80.txt", "?.txt"},                       // beyond the basic plane
      {"\xE2\x98\xBA", "?"},                                   // ☺ is the glyph of a control byte, not a letter
      // Not valid UTF-8: one stand-in per byte. The first is the name an
      // earlier build wrote, with the code page byte of ß.
      {"Stra\xE1" "e.DBF", "Stra?e.DBF"},
      {"a\x80" "b", "a?b"},                                    // a stray continuation byte
      {"\xC3", "?"},                                           // cut at the end
      {"\xE2\x82" "x", "??x"},
      {"\xC0\xAF", "??"},                                      // overlong '/'
      {"\xED\xA0\x80", "???"},                                 // a surrogate
      {"\xF4\x90\x80\x80", "????"},                            // beyond U+10FFFF
      {"\xFF\xFE", "??"},
  };
  for (const auto& [disk, screen] : cases) EXPECT_EQ(win32::screenName(disk), screen) << disk;
}

TEST(FileNames, EveryNameTheScreenHoldsComesBackUnchanged) {
  std::string all;
  for (int b = 1; b < 256; ++b) all += static_cast<char>(b);
  EXPECT_EQ(win32::screenName(win32::fileSystemName(all)), all);
}

TEST(FileNames, ANameTypedOnTheScreenFindsTheFileOnDiskAndListsAsTyped) {
  namespace fs = std::filesystem;
  const ScratchDirectory scratch("names");
  const std::string pattern = scratch.path().string();
  std::ofstream(pattern + "/B\xC3\xBC" "cher.prg").put('x');
  const std::string typed = "B\x81" "cher.prg";
  EXPECT_TRUE(fs::exists(pattern + "/" + win32::fileSystemName(typed)));
  std::string listed;
  for (const auto& entry : fs::directory_iterator(pattern)) listed = entry.path().filename().string();
  EXPECT_EQ(win32::screenName(listed), typed);
}

TEST(FileNames, NamesFromTheCommandLineReachTheFileSystemInUtf8) {
  const std::pair<std::u16string, std::string> cases[] = {
      {u"-ia.exe", "-ia.exe"},
      {u"/tmp/T\u00FCr/vintor64", "/tmp/T\xC3\xBCr/vintor64"},            // ü
      {u"-i\u00E4.exe", "-i\xC3\xA4.exe"},                                // ä
      {u"\u0141\u00F3d\u017A", "\xC5\x81\xC3\xB3" "d\xC5\xBA"},         // Łódź: beyond Latin-1
      {u"\xD83D\xDE00.txt", "\xF0\x9F\x98\x80.txt"},                     // a surrogate pair
      {u"a\xD800" u"b\xDC00", "a?b?"},                                       // unpaired surrogates
      {u"", ""},
  };
  for (const auto& [line, disk] : cases) EXPECT_EQ(win32::fileSystemName(line), disk) << disk;
}

} // namespace
} // namespace vintor::test
