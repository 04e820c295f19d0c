// Creating tables: the bytes written, the name rules, the refusals.
#include <gtest/gtest.h>

#include <grp.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <ctime>
#include <map>

#include "support.h"

using xb::xbInt16;

namespace vintor::test {
namespace {

// Header bytes 1 to 3 are the creation date in local time: tm_year, the years since 1900, cast to
// one byte, then the month moved from 0-11 to 1-12, then the day of the month.
Bytes todayBytes() {
  const std::time_t now = std::time(nullptr);
  std::tm t{};
  localtime_r(&now, &t);
  return {static_cast<unsigned char>(t.tm_year), static_cast<unsigned char>(t.tm_mon + 1),
          static_cast<unsigned char>(t.tm_mday)};
}

// 16-byte rows of a dump; the date bytes 1-3 are filled in with today.
Bytes dump(std::initializer_list<Bytes> rows) {
  // The rows are joined first and today's date then overwrites bytes 1 to 3 of the first row,
  // which the expected rows leave zero, so the dump does not depend on the day it runs.
  Bytes b;
  for (const auto& r : rows) b.insert(b.end(), r.begin(), r.end());
  const Bytes d = todayBytes();
  std::copy(d.begin(), d.end(), b.begin() + 1);
  return b;
}

// A 32-byte field descriptor with zeros everywhere else: the name from offset 0, the type letter
// at 11, the length at 16 and the decimals at 17; a name longer than 11 bytes would run into the
// type byte.
Bytes descriptor(const char* name, char type, unsigned char length, unsigned char decimals) {
  Bytes d(32, 0);
  std::memcpy(d.data(), name, std::strlen(name));
  d[11] = static_cast<unsigned char>(type);
  d[16] = length;
  d[17] = decimals;
  return d;
}

TEST(CreateTable, WritesTheDbaseIvHeaderAndMemoFileByteForByte) {
  ScratchDirectory dir{"xbase"};
  ASSERT_EQ(createTable(dir.path(), "kunden", kundenFields()), 0);
  // Bytes 8-9 hold the header length 0xc1 = 193 = 32 + 5 * 32 + 1 terminator, and bytes 10-11 the
  // record length 0x30 = 48 = 1 deletion flag + 20 + 8 + 8 + 1 + 10.
  const Bytes expected = dump({
      {0x8b, 0, 0, 0, 0, 0, 0, 0, 0xc1, 0x00, 0x30, 0, 0, 0, 0, 0},
      {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x1b, 0, 0},
      descriptor("NAME", 'C', 20, 0),
      descriptor("BETRAG", 'N', 8, 2),
      descriptor("GEBURT", 'D', 8, 0),
      descriptor("AKTIV", 'L', 1, 0),
      descriptor("NOTIZ", 'M', 10, 0),
      {0x0d, 0x1a},  // the end of the header, the end of the file
  });
  EXPECT_EQ(readBytes(dir / "kunden.DBF"), expected);

  // The memo file is exactly one 512-byte block: 1 at byte 0, the table name blank-padded to eight
  // bytes from offset 8, and zeros elsewhere.
  Bytes memo(512, 0);
  memo[0] = 1;
  std::memcpy(&memo[8], "kunden  ", 8);
  memo[21] = 0x02;  // 512-byte blocks
  EXPECT_EQ(readBytes(dir / "kunden.DBT"), memo);
}

// The table's name in the memo header is cut before a character that would
// not fit whole into its eight bytes.
TEST(CreateTable, TheMemoHeaderHoldsWholeCharactersOfTheName) {
  // For abc€€ the three ASCII bytes and the first € end at byte 6; the second € would end at byte
  // 9, so it is left out and two blanks fill the eight bytes.
  const std::pair<const char*, const char*> cases[] = {
      {"Tabelle\xC3\xA4", "Tabelle "},          // Tabelleä: the ä would need bytes 8 and 9
      {"Gr\xC3\xB6\xC3\x9F" "en", "Gr\xC3\xB6\xC3\x9F" "en"},  // Größen: exactly eight bytes
      {"abc\xE2\x82\xAC\xE2\x82\xAC", "abc\xE2\x82\xAC  "},  // abc€€
  };
  for (const auto& [name, stored] : cases) {
    SCOPED_TRACE(name);
    ScratchDirectory dir{"xbase"};
    // Only a memo field makes a .DBT, so each case has one to read.
    ASSERT_EQ(createTable(dir.path(), name, {{"NOTIZ", 'M', 10, 0}}), 0);
    const Bytes memo = readBytes(dir / (std::string(name) + ".DBT"));
    ASSERT_EQ(memo.size(), 512u);
    EXPECT_EQ(std::string(memo.begin() + 8, memo.begin() + 16), stored);
  }
}

// Without a memo field: version byte 0x03, header length 0x81 = 129 = 32 + 3 * 32 + 1, record
// length 0x25 = 37 = 1 + 20 + 8 + 8.
TEST(CreateTable, TableWithoutMemoHasVersion3AndNoMemoFile) {
  ScratchDirectory dir{"xbase"};
  ASSERT_EQ(createTable(dir.path(), "plain", plainFields()), 0);
  const Bytes expected = dump({
      {0x03, 0, 0, 0, 0, 0, 0, 0, 0x81, 0x00, 0x25, 0, 0, 0, 0, 0},
      {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x1b, 0, 0},
      descriptor("NAME", 'C', 20, 0),
      descriptor("BETRAG", 'N', 8, 2),
      descriptor("GEBURT", 'D', 8, 0),
      {0x0d, 0x1a},
  });
  EXPECT_EQ(readBytes(dir / "plain.DBF"), expected);
  // The directory holds the table file alone, with no .DBT beside it.
  EXPECT_EQ(dir.entries(), (std::set<std::string>{"plain.DBF"}));
}

TEST(CreateTable, EveryTypeReopensWithItsFieldsAndSettledLengths) {
  ScratchDirectory dir{"xbase"};
  xb::xbXBase x;
  x.SetDataDirectory(dir.path().string());
  // The create settles lengths and decimals: C keeps 254 but loses its 3 decimals, D becomes 8.0
  // and M 10.0 whatever they were given, N and F keep theirs, and N 19.19 shows the decimals may
  // equal the length.
  auto records = schema({{"TEXT", 'C', 254, 3},
                         {"WIDE", 'N', 19, 19},
                         {"BETRAG", 'N', 8, 2},
                         {"RATE", 'F', 10, 3},
                         {"GEBURT", 'D', 3, 2},
                         {"AKTIV", 'L', 1, 0},
                         {"NOTIZ", 'M', 3, 2},
                         {"lower", 'C', 1, 0},
                         {"ABCDEFGHIJ", 'C', 5, 0}});
  std::memcpy(records[8].cFieldName, "ABCDEFGHIJK", 11);  // 11 bytes, no NUL: the first 10 count

  const std::vector<FieldInfo> expected = {{"TEXT", 'C', 254, 0},  {"WIDE", 'N', 19, 19}, {"BETRAG", 'N', 8, 2},
                                           {"RATE", 'F', 10, 3},   {"GEBURT", 'D', 8, 0}, {"AKTIV", 'L', 1, 0},
                                           {"NOTIZ", 'M', 10, 0},  {"lower", 'C', 1, 0},  {"ABCDEFGHIJ", 'C', 5, 0}};
  {
    xb::xbDbf4 table(&x);
    // Multi-user, so the header is on disk at once; the single-user test below shows the other
    // case.
    ASSERT_EQ(table.CreateTable("every", "every", records.data(), xb::XB_OVERLAY, xb::XB_MULTI_USER), 0);
    EXPECT_EQ(fieldsOf(table), expected);
    EXPECT_EQ(table.Close(), 0);
    // Close empties the field list, so the count is 0 and no longer 9.
    EXPECT_EQ(table.GetFieldCnt(), 0);
  }
  // The caller's records carry the settled D, M and C values.
  EXPECT_EQ(records[0].iNoOfDecs, 0);
  // CreateTable writes the settled values back into the caller's array as well as into the file.
  EXPECT_EQ(records[4].iFieldLen, 8);
  EXPECT_EQ(records[4].iNoOfDecs, 0);
  EXPECT_EQ(records[6].iFieldLen, 10);
  EXPECT_EQ(records[6].iNoOfDecs, 0);

  xb::xbDbf4 again(&x);
  // The reopen reads the fields from the file, so the settled lengths are the ones stored on disk
  // and not only held in memory.
  ASSERT_EQ(again.Open("every.DBF", "every"), 0);
  EXPECT_EQ(fieldsOf(again), expected);
  const Bytes file = readBytes(dir / "every.DBF");
  ASSERT_GE(file.size(), 12u);
  // Bytes 10-11 are the little-endian record length: 1 deletion flag + 254 + 19 + 8 + 10 + 8 + 1 +
  // 10 + 1 + 5 = 317, with D counted as 8 and M as 10.
  EXPECT_EQ(file[10] | (file[11] << 8), 1 + 254 + 19 + 8 + 10 + 8 + 1 + 10 + 1 + 5);
}

TEST(CreateTable, ZeroFieldsGiveA33ByteHeader) {
  ScratchDirectory dir{"xbase"};
  ASSERT_EQ(createTable(dir.path(), "empty", {}), 0);
  const Bytes file = readBytes(dir / "empty.DBF");
  // With no fields the header is the 32-byte fixed part and the 0x0d terminator, 33 bytes, and the
  // 0x1a end byte makes 34; the record length is 1, the deletion flag alone.
  ASSERT_EQ(file.size(), 34u);
  EXPECT_EQ(file[8], 33);
  EXPECT_EQ(file[10], 1);
  EXPECT_EQ(file[32], 0x0d);
  EXPECT_EQ(file[33], 0x1a);
}

TEST(CreateTable, SuffixRuleAndMemoNames) {
  struct Case {
    const char* name;
    const char* table;
    const char* memo;
  };
  // .DBF is added unless the name already ends in .dbf under any letter case after some other
  // text, so .dbf, .dbfx and .dbc all get it; the memo name is the table name with the extension's
  // f turned into t in the same case, as Mixed.Dbf gives Mixed.Dbt.
  const Case cases[] = {
      {"kunden", "kunden.DBF", "kunden.DBT"}, {"bird", "bird.DBF", "bird.DBT"},
      {".dbf", ".dbf.DBF", ".dbf.DBT"},       {"Mixed.Dbf", "Mixed.Dbf", "Mixed.Dbt"},
      {"lower.dbf", "lower.dbf", "lower.dbt"}, {"UP.DBF", "UP.DBF", "UP.DBT"},
      {"x.dbfx", "x.dbfx.DBF", "x.dbfx.DBT"}, {"a.dbc", "a.dbc.DBF", "a.dbc.DBT"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDirectory dir{"xbase"};
    ASSERT_EQ(createTable(dir.path(), c.name, {{"NOTIZ", 'M', 10, 0}}), 0);
    // Exactly the two files, so nothing temporary is left beside them.
    EXPECT_EQ(dir.entries(), (std::set<std::string>{c.table, c.memo}));
  }
}

TEST(CreateTable, RefusesFieldsThatWouldMakeAnUnreadableFile) {
  struct Case {
    const char* what;
    std::vector<FieldSpec> fields;
    xbInt16 result;
  };
  // Fields are checked in order and the first bad one decides the result. C takes 1 to 254 with
  // any decimals, N and F 1 to 19 with 0 <= decimals <= length, L only 1.0, and an M of length 0
  // passes and is settled. A name starts with an ASCII letter, then letters, digits or '_', up to
  // ten. Names equal without regard to case or in their first ten characters report
  // XB_INVALID_FIELD_LEN, not a name error.
  const Case cases[] = {
      {"lower-case type letter", {{"A", 'c', 10, 0}}, xb::XB_INVALID_FIELD_TYPE},
      {"unknown type letter", {{"A", 'X', 10, 0}}, xb::XB_INVALID_FIELD_TYPE},
      {"C 0", {{"A", 'C', 0, 0}}, xb::XB_INVALID_FIELD_LEN},
      {"C 255", {{"A", 'C', 255, 0}}, xb::XB_INVALID_FIELD_LEN},
      {"C -5", {{"A", 'C', -5, 0}}, xb::XB_INVALID_FIELD_LEN},
      {"N 20", {{"A", 'N', 20, 0}}, xb::XB_INVALID_FIELD_LEN},
      {"F 20", {{"A", 'F', 20, 0}}, xb::XB_INVALID_FIELD_LEN},
      {"N 0", {{"A", 'N', 0, 0}}, xb::XB_INVALID_FIELD_LEN},
      {"N 5.6", {{"A", 'N', 5, 6}}, xb::XB_INVALID_FIELD_LEN},
      {"N 5.-1", {{"A", 'N', 5, -1}}, xb::XB_INVALID_FIELD_LEN},
      {"L 5", {{"A", 'L', 5, 0}}, xb::XB_INVALID_FIELD_LEN},
      {"L 0", {{"A", 'L', 0, 0}}, xb::XB_INVALID_FIELD_LEN},
      {"L 1.2", {{"A", 'L', 1, 2}}, xb::XB_INVALID_FIELD_LEN},
      {"first failure decides: length", {{"A", 'C', 300, 0}, {"B", 'X', 1, 0}}, xb::XB_INVALID_FIELD_LEN},
      {"first failure decides: type", {{"A", 'X', 1, 0}, {"B", 'C', 300, 0}}, xb::XB_INVALID_FIELD_TYPE},
      {"memo table refused after the memo field", {{"M", 'M', 0, 0}, {"B", 'N', 20, 0}}, xb::XB_INVALID_FIELD_LEN},
      {"N 5.5 accepted", {{"A", 'N', 5, 5}}, 0},
      {"C 254, C -3 decimals accepted", {{"A", 'C', 254, -3}}, 0},
      {"names dBASE IV holds", {{"a", 'C', 1, 0}, {"Z_9", 'C', 1, 0}, {"x_", 'C', 1, 0}, {"ABCDEFGHIJ", 'C', 1, 0}}, 0},
      {"a blank in a name", {{"a b", 'C', 1, 0}}, xb::XB_INVALID_FIELD_NAME},
      {"a digit first", {{"1st", 'C', 1, 0}}, xb::XB_INVALID_FIELD_NAME},
      {"'_' first", {{"_a", 'C', 1, 0}}, xb::XB_INVALID_FIELD_NAME},
      {"punctuation", {{"x-y.z", 'C', 1, 0}}, xb::XB_INVALID_FIELD_NAME},
      {"an empty name", {{"A", 'C', 1, 0}, {"", 'C', 1, 0}}, xb::XB_INVALID_FIELD_NAME},
      {"a letter above ASCII", {{"\x84", 'C', 1, 0}}, xb::XB_INVALID_FIELD_NAME},
      {"UTF-8 letters", {{"\xC3\xA4", 'C', 1, 0}}, xb::XB_INVALID_FIELD_NAME},
      {"the same name twice", {{"A_B", 'C', 1, 0}, {"A_B", 'C', 1, 0}}, xb::XB_INVALID_FIELD_LEN},
      {"names that differ in letter case", {{"g", 'C', 1, 0}, {"G", 'N', 1, 0}}, xb::XB_INVALID_FIELD_LEN},
      {"names equal in their stored 10 characters",
       {{"VERYLONGFIELDNAME123", 'C', 1, 0}, {"VERYLONGFIELDNAME456", 'C', 1, 0}}, xb::XB_INVALID_FIELD_LEN},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchDirectory dir{"xbase"};
    xb::xbXBase x;
    x.SetDataDirectory(dir.path().string());
    xb::xbDbf4 table(&x);
    auto records = schema(c.fields);
    // Overlay is on, so a refusal here can only come from the schema.
    EXPECT_EQ(table.CreateTable("t", "t", records.data(), xb::XB_OVERLAY, xb::XB_MULTI_USER), c.result);
    // A refused schema leaves the object closed and empty, the directory untouched and no table
    // registered with the context.
    if (c.result != 0) {
      EXPECT_EQ(table.GetFieldCnt(), 0);
      EXPECT_FALSE(table.IsOpen());
      EXPECT_TRUE(dir.entries().empty()) << "nothing is written for a refused schema";
      EXPECT_EQ(x.GetOpenTableCount(), 0);
    }
  }
}

// `count` fields like `model`, each with a name of its own (F1, F2, ...),
// which `names` keeps.
std::vector<FieldSpec> distinctFields(std::size_t count, FieldSpec model, std::vector<std::string>& names) {
  // All names are pushed before any c_str() is taken in the second loop, so growth of the vector
  // cannot move them afterwards; the returned specs point into names and depend on it staying
  // alive and unchanged, so a later call with the same vector leaves the earlier result's names
  // dangling.
  names.clear();
  for (std::size_t i = 1; i <= count; ++i) names.push_back("F" + std::to_string(i));
  std::vector<FieldSpec> fields;
  for (const std::string& name : names) fields.push_back({name.c_str(), model.type, model.length, model.decimals});
  return fields;
}

// dBASE IV's limits: 255 fields, 4,000 bytes a record with its deletion flag.
TEST(CreateTable, RefusesTablesBeyondDbaseIvsLimits) {
  ScratchDirectory dir{"xbase"};
  std::vector<std::string> names;
  // 256 one-byte N fields, F1 to F256, one more than the limit.
  std::vector<FieldSpec> many = distinctFields(256, FieldSpec{"", 'N', 1, 0}, names);
  EXPECT_EQ(createTable(dir.path(), "many", many), xb::XB_INVALID_FIELD_NO);
  EXPECT_FALSE(exists(dir / "many.DBF"));
  many.pop_back();
  EXPECT_EQ(createTable(dir.path(), "most", many), 0);
  // 255 descriptors: 33 + 32 * 255 + 1 end byte = 33 + 8,160 + 1 = 8,194 bytes.
  EXPECT_EQ(readBytes(dir / "most.DBF").size(), 33u + 32u * 255u + 1u);

  // 1 + 15 * 254 + 189 = 4,000 bytes fit; one byte more does not.
  std::vector<FieldSpec> wide = distinctFields(16, FieldSpec{"", 'C', 254, 0}, names);
  // 15 * 254 = 3,810 plus 189 is 3,999, and the deletion flag brings it to 4,000.
  wide.back().length = 189;
  EXPECT_EQ(createTable(dir.path(), "widest", wide), 0);
  const Bytes widest = readBytes(dir / "widest.DBF");
  ASSERT_GE(widest.size(), 12u);
  EXPECT_EQ(widest[10] | (widest[11] << 8), 4000);
  wide.back().length = 190;
  // 4,001 bytes are refused with the length code, not the field-number code used for too many
  // fields.
  EXPECT_EQ(createTable(dir.path(), "wide", wide), xb::XB_INVALID_FIELD_LEN);
  EXPECT_FALSE(exists(dir / "wide.DBF"));
}

TEST(CreateTable, ExistingFilesAliasesAndOpenTables) {
  ScratchDirectory dir{"xbase"};
  ASSERT_EQ(createTable(dir.path(), "kunden", plainFields()), 0);
  xb::xbXBase x;
  x.SetDataDirectory(dir.path().string());
  auto records = schema(plainFields());

  xb::xbDbf4 table(&x);
  // Without overlay the existing kunden.DBF is found whether the name carries the suffix or not
  // and under any letter case.
  for (const char* name : {"kunden", "KUNDEN.DBF", "kunden.dbf"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(table.CreateTable(name, "a", records.data(), xb::XB_DONTOVERLAY, xb::XB_MULTI_USER), xb::XB_FILE_EXISTS);
    // Each refused create leaves the object with no fields.
    EXPECT_EQ(table.GetFieldCnt(), 0);
  }

  xb::xbDbf4 first(&x);
  ASSERT_EQ(first.CreateTable("first", "same", records.data(), xb::XB_OVERLAY, xb::XB_MULTI_USER), 0);
  // The alias same is held by first, so the create is refused before a file is written.
  EXPECT_EQ(table.CreateTable("second", "same", records.data(), xb::XB_OVERLAY, xb::XB_MULTI_USER),
            xb::XB_DUP_TABLE_OR_ALIAS);
  EXPECT_FALSE(exists(dir / "second.DBF"));
  // The refused create leaves the other table registered and open.
  EXPECT_EQ(x.GetOpenTableCount(), 1);
  EXPECT_EQ(first.GetFieldCnt(), 3);
  // Only the alias must be unique: first.DBF, which first holds open, is overlaid under the new
  // alias first.
  EXPECT_EQ(table.CreateTable("first", "first", records.data(), xb::XB_OVERLAY, xb::XB_MULTI_USER), 0);
  // The object already holds a table, so a further create is refused and that table is kept.
  EXPECT_EQ(table.CreateTable("third", "third", records.data(), xb::XB_OVERLAY, xb::XB_MULTI_USER),
            xb::XB_ALREADY_OPEN);
  EXPECT_EQ(table.GetFieldCnt(), 3) << "the open table stays open";
  EXPECT_EQ(first.Close(), 0);
  EXPECT_EQ(table.Close(), 0);
  EXPECT_EQ(x.GetOpenTableCount(), 0);

  // The directories in the path do not exist, so opening the file fails with XB_SEEK_ERROR and
  // nothing is registered.
  EXPECT_EQ(table.CreateTable((dir / "missing/sub/t").string(), "t", records.data(), xb::XB_OVERLAY, xb::XB_MULTI_USER),
            xb::XB_SEEK_ERROR);
  EXPECT_EQ(x.GetOpenTableCount(), 0);

  // A memo file left without its table belongs to no table that a create
  // replaces: it is kept, with overlay too, under any letter case.
  auto memoRecords = schema({{"NOTIZ", 'M', 10, 0}});
  auto plainRecords = schema(plainFields());
  for (const char* orphan : {"memo.DBT", "memo.dbt"}) {
    SCOPED_TRACE(orphan);
    const Bytes kept(512, 7);
    writeBytes(dir / orphan, kept);
    // Both overlay modes give XB_FILE_EXISTS: overlay replaces the files of a table being
    // replaced, and this memo has no table.
    for (xbInt16 overlay : {xb::XB_DONTOVERLAY, xb::XB_OVERLAY})
      EXPECT_EQ(table.CreateTable("memo", "memo", memoRecords.data(), overlay, xb::XB_MULTI_USER), xb::XB_FILE_EXISTS);
    EXPECT_EQ(readBytes(dir / orphan), kept);
    EXPECT_FALSE(exists(dir / "memo.DBF"));
    EXPECT_EQ(x.GetOpenTableCount(), 0);
    // A table without a memo field writes no memo file: no conflict.
    EXPECT_EQ(table.CreateTable("memo", "memo", plainRecords.data(), xb::XB_OVERLAY, xb::XB_MULTI_USER), 0);
    EXPECT_EQ(table.Close(), 0);
    EXPECT_EQ(readBytes(dir / orphan), kept);
    // Both files are removed so the next spelling starts from an empty directory.
    std::filesystem::remove(dir / "memo.DBF");
    std::filesystem::remove(dir / orphan);
  }
}

TEST(CreateTable, OverlayReplacesTheTableUnderItsExistingSpelling) {
  ScratchDirectory dir{"xbase"};
  ASSERT_EQ(createTable(dir.path(), "kunden.dbf", kundenFields()), 0);
  writeBytes(dir / "kunden.MDX", Bytes(4, 0));
  writeBytes(dir / "kunden.inf", Bytes(4, 0));
  // The companions differ in letter case from the table and from one another.
  ASSERT_EQ(dir.entries(), (std::set<std::string>{"kunden.dbf", "kunden.dbt", "kunden.MDX", "kunden.inf"}));

  // Re-created without memo under another spelling: one table file, no companions.
  ASSERT_EQ(createTable(dir.path(), "KUNDEN.DBF", plainFields()), 0);
  // The table keeps the spelling found on disk, and its .dbt, .MDX and .inf are removed whatever
  // their case, since the new schema has no memo.
  EXPECT_EQ(dir.entries(), (std::set<std::string>{"kunden.dbf"}));
  // Version byte 0x03 shows the no-memo header replaced the old one.
  EXPECT_EQ(readBytes(dir / "kunden.dbf")[0], 0x03);
}

// Twin tables under two letter cases: each keeps its own memo and index
// files, and the re-create of one touches none of the other's.
TEST(CreateTable, ReCreatingOneOfTwinTablesRemovesOnlyItsOwnFiles) {
  struct Case {
    const char* what;
    std::vector<FieldSpec> fields;
    std::set<std::string> entries;  // after re-creating "x" (x.DBF)
  };
  const Case cases[] = {
      {"without memo", plainFields(), {"x.dbf", "x.dbt", "x.mdx", "x.inf", "x.DBF"}},
      {"with memo", kundenFields(), {"x.dbf", "x.dbt", "x.mdx", "x.inf", "x.DBF", "x.DBT"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchDirectory dir{"xbase"};
    ScratchDirectory elsewhere{"xbase"};
    // x.DBF is made elsewhere and copied in, because creating x in dir would find x.dbf and
    // replace it under its own spelling.
    ASSERT_EQ(createTable(elsewhere.path(), "x", plainFields()), 0);   // x.DBF without memo
    ASSERT_EQ(createTable(dir.path(), "x.dbf", kundenFields()), 0);    // x.dbf and x.dbt
    std::filesystem::copy_file(elsewhere / "x.DBF", dir / "x.DBF");
    writeBytes(dir / "x.mdx", Bytes(4, 1));
    writeBytes(dir / "x.inf", Bytes(4, 2));
    ASSERT_EQ(dir.entries(), (std::set<std::string>{"x.dbf", "x.dbt", "x.mdx", "x.inf", "x.DBF"}));
    std::map<std::string, Bytes> twin;
    for (const char* name : {"x.dbf", "x.dbt", "x.mdx", "x.inf"}) twin[name] = readBytes(dir / name);

    // x now matches x.DBF exactly, so only that twin is replaced, and with a memo field a new
    // x.DBT appears beside it.
    ASSERT_EQ(createTable(dir.path(), "x", c.fields), 0);
    EXPECT_EQ(dir.entries(), c.entries);
    // The other twin's table, memo and index files keep their bytes.
    for (const auto& [name, bytes] : twin) EXPECT_EQ(readBytes(dir / name), bytes) << name;
    xb::xbXBase x;
    x.SetDataDirectory(dir.path().string());
    for (const char* name : {"x.dbf", "x.DBF"}) {
      xb::xbDbf4 table(&x);
      // Both twins open, each with its own object, so neither was damaged by the other's
      // re-create.
      EXPECT_EQ(table.Open(name, name), 0) << name;
    }
    // Replaced once more: the memo file it wrote is its own now.
    ASSERT_EQ(createTable(dir.path(), "x", plainFields()), 0);
    // The plain re-create removes the x.DBT written before, while x.dbt stays as x.dbf's.
    EXPECT_EQ(dir.entries(), (std::set<std::string>{"x.dbf", "x.dbt", "x.mdx", "x.inf", "x.DBF"}));
  }
}

// A re-create that cannot be written in full changes none of the old files:
// a table or memo file this user may not write (in a directory it may), or
// a file-size limit below the new files. Run in a child without root's
// privileges, which pass over permissions.
TEST(CreateTable, AFailedReCreateLeavesEveryOldFileAsItWas) {
  struct Case {
    const char* what;
    std::vector<FieldSpec> fields;
    const char* readOnly;  // null: none
    rlim_t sizeLimit;      // 0: none
    xbInt16 result;
  };
  const Case cases[] = {
      {.what = "read-only table, new memo",
       .fields = kundenFields(),
       .readOnly = "x.DBF",
       .sizeLimit = 0,
       .result = xb::XB_SEEK_ERROR},
      {.what = "read-only table, no memo",
       .fields = plainFields(),
       .readOnly = "x.DBF",
       .sizeLimit = 0,
       .result = xb::XB_SEEK_ERROR},
      {.what = "read-only memo, new memo",
       .fields = kundenFields(),
       .readOnly = "x.DBT",
       .sizeLimit = 0,
       .result = xb::XB_SEEK_ERROR},
      {.what = "file-size limit",
       .fields = kundenFields(),
       .readOnly = nullptr,
       .sizeLimit = 300,
       .result = xb::XB_WRITE_ERROR},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchDirectory dir{"xbase"};
    ASSERT_EQ(createTable(dir.path(), "x", kundenFields()), 0);
    writeBytes(dir / "x.MDX", Bytes(4, 1));
    writeBytes(dir / "x.INF", Bytes(4, 2));
    // The directory stays writable, so a failure can only come from a file's mode or the size
    // limit.
    std::filesystem::permissions(dir.path(), std::filesystem::perms::all);
    // The chosen file becomes read-only for everyone and the others get every permission.
    for (const char* name : {"x.DBF", "x.DBT", "x.MDX", "x.INF"})
      std::filesystem::permissions(dir / name, c.readOnly && std::string(name) == c.readOnly
                                                   ? std::filesystem::perms::owner_read | std::filesystem::perms::group_read |
                                                         std::filesystem::perms::others_read
                                                   : std::filesystem::perms::all);
    const std::set<std::string> entries = dir.entries();
    std::map<std::string, Bytes> old;
    // The old bytes of every file are kept to compare once the child has run.
    for (const std::string& name : entries) old[name] = readBytes(dir / name);

    // The lambda runs in the death-test child, so dropping privileges and the size limit do not
    // reach the test process.
    const auto recreate = [&] {
      const uid_t nobody = 65534;
      // setgroups and setgid need root, so they come before setuid; if either fails the child
      // exits with 2, which the expected exit code 0 does not match.
      if (::geteuid() == 0 && (::setgroups(0, nullptr) != 0 || ::setgid(nobody) != 0 || ::setuid(nobody) != 0))
        std::_Exit(2);
      if (c.sizeLimit) {
        std::signal(SIGXFSZ, SIG_IGN);  // a write beyond the limit fails instead
        // The new x.DBF is 2 * 16 + 5 * 32 + 2 = 194 bytes and fits under 300, while the 512-byte
        // x.DBT does not.
        const rlimit limit{c.sizeLimit, c.sizeLimit};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) std::_Exit(3);
      }
      // The result goes to stderr, where EXPECT_EXIT matches it; _Exit skips destructors and exit
      // handlers, so the child cleans up nothing.
      std::fprintf(stderr, "result %d", createTable(dir.path(), "x", c.fields));
      std::_Exit(0);
    };
    EXPECT_EXIT(recreate(),
        ::testing::ExitedWithCode(0), "^result " + std::to_string(c.result) + "$");
    // The directory holds the same names as before the child ran.
    EXPECT_EQ(dir.entries(), entries) << "no temporary file is left";
    for (const auto& [name, bytes] : old) EXPECT_EQ(readBytes(dir / name), bytes) << name;
  }
}

TEST(CreateTable, RefusedOverlayLeavesTheOldTableWhole) {
  ScratchDirectory dir{"xbase"};
  ASSERT_EQ(createTable(dir.path(), "kunden", kundenFields()), 0);
  const Bytes table = readBytes(dir / "kunden.DBF");
  const Bytes memo = readBytes(dir / "kunden.DBT");

  // The unknown type is refused before either old file is touched.
  EXPECT_EQ(createTable(dir.path(), "kunden", {{"A", 'X', 1, 0}}), xb::XB_INVALID_FIELD_TYPE);
  EXPECT_EQ(readBytes(dir / "kunden.DBF"), table);
  EXPECT_EQ(readBytes(dir / "kunden.DBT"), memo);
  xb::xbXBase x;
  x.SetDataDirectory(dir.path().string());
  xb::xbDbf4 t(&x);
  EXPECT_EQ(t.Open("kunden.DBF", "kunden"), 0);
  // The old table still opens with its five fields.
  EXPECT_EQ(t.GetFieldCnt(), 5);
}

TEST(CreateTable, SingleUserTableReachesTheDiskAtClose) {
  ScratchDirectory dir{"xbase"};
  xb::xbXBase x;
  x.SetDataDirectory(dir.path().string());
  auto records = schema(plainFields());
  xb::xbDbf4 single(&x);
  xb::xbDbf4 multi(&x);
  ASSERT_EQ(single.CreateTable("single", "single", records.data(), xb::XB_OVERLAY, xb::XB_SINGLE_USER), 0);
  ASSERT_EQ(multi.CreateTable("multi", "multi", records.data(), xb::XB_OVERLAY, xb::XB_MULTI_USER), 0);
  // The single-user table's header is buffered, so its file is empty until Close, while the
  // multi-user one already has 32 + 3 * 32 + 2 = 130 bytes.
  EXPECT_EQ(readBytes(dir / "single.DBF").size(), 0u);
  EXPECT_EQ(readBytes(dir / "multi.DBF").size(), 130u);
  EXPECT_EQ(single.Close(), 0);
  EXPECT_EQ(readBytes(dir / "single.DBF").size(), 130u);
}

TEST(CreateTable, DataDirectoryPlacesNamesWithoutAPath) {
  struct Case {
    const char* directory;  // below the scratch directory; null: the empty directory
    const char* name;
    const char* file;       // below the scratch directory
  };
  // The data directory is used only for names without a separator, either / or \, which are taken
  // from the current directory instead; a trailing slash or backslash changes nothing, and DATA
  // still finds data.
  const Case cases[] = {
      {"data", "kunden", "data/kunden.DBF"},
      {"data/", "kunden", "data/kunden.DBF"},
      {"data\\", "kunden", "data/kunden.DBF"},
      {nullptr, "kunden", "kunden.DBF"},
      {"data", "sub\\t", "sub/t.DBF"},
      {"data", "sub/t.dbf", "sub/t.dbf"},
      {"DATA", "kunden", "data/kunden.DBF"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.directory ? c.directory : "(empty)") + " + " + c.name);
    ScratchDirectory dir{"xbase"};
    std::filesystem::create_directory(dir / "data");
    std::filesystem::create_directory(dir / "sub");
    // The relative names and the empty data directory are resolved from the scratch directory.
    CurrentDirectory cwd(dir.path());
    xb::xbXBase x;
    x.SetDataDirectory(c.directory ? c.directory : "");
    xb::xbDbf4 table(&x);
    auto records = schema(plainFields());
    EXPECT_EQ(table.CreateTable(c.name, "t", records.data(), xb::XB_OVERLAY, xb::XB_MULTI_USER), 0);
    EXPECT_TRUE(exists(dir / c.file));
  }
}

TEST(XBase, DataDirectoryKeepsItsTextWithSlashes) {
  xb::xbXBase x;
  // An unset data directory is "./".
  EXPECT_EQ(x.GetDataDirectory(), "./");
  x.SetDataDirectory("C:\\tools\\");
  // Backslashes become slashes and the trailing one is kept.
  EXPECT_EQ(x.GetDataDirectory(), "C:/tools/");
  x.SetDataDirectory("");
  // An empty directory stays empty and does not fall back to "./".
  EXPECT_TRUE(x.GetDataDirectory().IsEmpty());
}

} // namespace
} // namespace vintor::test
