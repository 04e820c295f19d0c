// Opening tables: case-insensitive names, result codes, damaged files, the
// field queries and the context's list of open tables.
#include <gtest/gtest.h>

#include "support.h"

using xb::xbInt16;

namespace vintor::test {
namespace {

// Each test gets its own scratch directory as the context's data directory.
struct Context {
  ScratchDirectory dir{"xbase"};
  xb::xbXBase x;
  Context() { x.SetDataDirectory(dir.path().string()); }
};

TEST(Open, FindsTableAndMemoFilesWithoutRegardToCase) {
  Context c;
  ASSERT_EQ(createTable(c.dir.path(), "kunden", kundenFields()), 0);  // kunden.DBF + kunden.DBT
  ASSERT_EQ(createTable(c.dir.path(), "lower.dbf", kundenFields()), 0);  // lower.dbf + lower.dbt
  const std::vector<FieldInfo> expected = {
      {"NAME", 'C', 20, 0}, {"BETRAG", 'N', 8, 2}, {"GEBURT", 'D', 8, 0}, {"AKTIV", 'L', 1, 0}, {"NOTIZ", 'M', 10, 0}};
  for (const char* name : {"kunden.dbf", "KUNDEN.DBF", "Kunden.Dbf", "lower.dbf", "LOWER.DBF"}) {
    SCOPED_TRACE(name);
    xb::xbDbf4 table(&c.x);
    // The name serves as the alias too; each object is closed before the next opens, so the alias
    // is free again.
    ASSERT_EQ(table.Open(name, name), 0);
    EXPECT_EQ(fieldsOf(table), expected);
    EXPECT_EQ(table.Close(), 0);
  }
}

TEST(Open, ResultCodesLeaveNoFields) {
  Context c;
  ASSERT_EQ(createTable(c.dir.path(), "kunden", kundenFields()), 0);
  ASSERT_EQ(createTable(c.dir.path(), "nomemo", kundenFields()), 0);
  std::filesystem::remove(c.dir / "nomemo.DBT");
  std::filesystem::create_directory(c.dir / "dir.dbf");

  xb::xbDbf4 holder(&c.x);
  // holder keeps the alias taken and one table open for the cases below.
  ASSERT_EQ(holder.Open("kunden.dbf", "taken"), 0);
  struct Case {
    const char* name;
    const char* alias;
    xbInt16 result;
  };
  const Case cases[] = {
      {"missing.dbf", "a", xb::XB_FILE_NOT_FOUND},
      {"kunden", "a", xb::XB_FILE_NOT_FOUND},  // Open adds no suffix
      {"kunden.dbf", "taken", xb::XB_DUP_TABLE_OR_ALIAS},
      {"nomemo.DBF", "a", xb::XB_SEEK_ERROR},  // its memo file is gone
      {"dir.dbf", "a", xb::XB_SEEK_ERROR},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    xb::xbDbf4 table(&c.x);
    EXPECT_EQ(table.Open(k.name, k.alias), k.result);
    EXPECT_EQ(table.GetFieldCnt(), 0);
    EXPECT_FALSE(table.IsOpen());
  }
  // Only holder is counted, since every refused open registered nothing.
  EXPECT_EQ(c.x.GetOpenTableCount(), 1);

  // A second Open on an object with a table open changes nothing.
  EXPECT_EQ(holder.Open("kunden.dbf", "other"), xb::XB_ALREADY_OPEN);
  EXPECT_EQ(holder.GetFieldCnt(), 5);
  EXPECT_EQ(holder.Close(), 0);
  // A second Close on a closed object also returns 0.
  EXPECT_EQ(holder.Close(), 0);
  EXPECT_EQ(c.x.GetOpenTableCount(), 0);
  // Once closed, its alias is free again.
  xb::xbDbf4 table(&c.x);
  EXPECT_EQ(table.Open("kunden.dbf", "taken"), 0);
}

// The header length 0x41 = 65 = 32 + 32 + 1 and the record length 0x15 = 21 = 1 + 20, and
// descriptor byte 12 is nonzero, unlike in the files this library writes.
TEST(Open, AcceptsOtherDbaseWriters) {
  Context c;
  // dBASE III as python-dbf writes it: displacements, no language driver, 0x0D 0x1A.
  Bytes db3 = {0x83, 0x7e, 0x0c, 0x0f, 0, 0, 0, 0, 0x41, 0, 0x15, 0, 0, 0, 0, 0,
               0,    0,    0,    0,    0, 0, 0, 0, 0,    0, 0,    0, 0, 0, 0, 0};
  Bytes d(32, 0);
  std::memcpy(d.data(), "NAME", 4);
  d[11] = 'C';
  d[12] = 1;
  d[16] = 20;
  db3.insert(db3.end(), d.begin(), d.end());
  db3.push_back(0x0d);
  db3.push_back(0x1a);
  writeBytes(c.dir / "py.dbf", db3);
  writeBytes(c.dir / "py.dbt", Bytes(512, 0));

  xb::xbDbf4 table(&c.x);
  ASSERT_EQ(table.Open("py.dbf", "py"), 0);
  EXPECT_EQ(fieldsOf(table), (std::vector<FieldInfo>{{"NAME", 'C', 20, 0}}));

  // The record length is not part of the field list: a C 300 field kept as
  // length byte 44 with the high byte in the decimals (record length 301),
  // and a record length that matches nothing, both still open.
  for (const Bytes& recordLength : {Bytes{0x2d, 0x01}, Bytes{0x00, 0x00}}) {
    Bytes wide = db3;
    wide[10] = recordLength[0];
    wide[11] = recordLength[1];
    // Length byte 44 with 1 in the decimals is 44 + 256 = 300, and 0x2d 0x01 is 301, that field
    // plus the deletion flag.
    wide[32 + 16] = 44;
    wide[32 + 17] = 1;
    writeBytes(c.dir / "wide.dbf", wide);
    xb::xbDbf4 t(&c.x);
    ASSERT_EQ(t.Open("wide.dbf", "wide"), 0);
    // The field is reported as stored, length 44 and one decimal, without joining the two bytes.
    EXPECT_EQ(fieldsOf(t), (std::vector<FieldInfo>{{"NAME", 'C', 44, 1}}));
  }
}

TEST(Open, RefusesDamagedFilesWithoutReadingOutsideThem) {
  Context c;
  ASSERT_EQ(createTable(c.dir.path(), "good", plainFields()), 0);
  const Bytes good = readBytes(c.dir / "good.DBF");
  ASSERT_EQ(good.size(), 130u);  // the header and the end-of-file byte

  // Changes at offsets beyond the file are dropped, so every case can share one list.
  auto with = [&good](std::initializer_list<std::pair<std::size_t, unsigned char>> changes) {
    Bytes b = good;
    for (const auto& [at, value] : changes)
      if (at < b.size()) b[at] = value;
    return b;
  };
  struct Case {
    const char* what;
    Bytes bytes;
  };
  // With three fields the header is 129 bytes: 0x82 = 130 leaves 97, not a multiple of 32 after
  // the 33; 0xa1 = 161 = 33 + 4 * 32 declares a fourth descriptor the 130-byte file lacks; 0xffe1
  // = 65,505 declares 2,046 fields; byte 128 is where the 0x0d terminator belongs.
  std::vector<Case> cases = {
      {"not dBASE (version 4)", with({{0, 0x04}})},
      {"FoxPro version 0x30", with({{0, 0x30}})},
      {"header length 0", with({{8, 0}, {9, 0}})},
      {"header length 32", with({{8, 32}, {9, 0}})},
      {"header length not 33 + 32n", with({{8, 0x82}})},
      {"header length beyond the file", with({{8, 0xa1}})},
      {"absurd field count", with({{8, 0xe1}, {9, 0xff}})},
      {"header length 65535", with({{8, 0xff}, {9, 0xff}})},
      {"no terminator", with({{128, 0x00}})},
  };
  // Every truncation of a good file's header, down to nothing (without its
  // end-of-file byte the file is whole).
  for (std::size_t n = 0; n < good.size() - 1; ++n)
    cases.push_back({"truncated", Bytes(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(n))});
  {
    // The 32-byte file that declares a descriptor and holds none.
    Bytes b(good.begin(), good.begin() + 32);
    // 65 = 33 + 32 declares one descriptor that the 32-byte file does not hold.
    b[8] = 65;
    cases.push_back({"header only", b});
  }

  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].what + (" #" + std::to_string(i)));
    writeBytes(c.dir / "bad.dbf", cases[i].bytes);
    xb::xbDbf4 table(&c.x);
    // Every damaged file gives the same result, with no fields and nothing registered.
    EXPECT_EQ(table.Open("bad.dbf", "bad"), xb::XB_FILE_TYPE_NOT_SUPPORTED);
    EXPECT_EQ(table.GetFieldCnt(), 0);
    EXPECT_EQ(c.x.GetOpenTableCount(), 0);
  }
}

TEST(FieldQueries, NumbersOutsideTheListAreRefusedAndLeaveTheOutputAlone) {
  Context c;
  xb::xbDbf4 table(&c.x);
  auto records = schema(plainFields());
  ASSERT_EQ(table.CreateTable("t", "t", records.data(), xb::XB_OVERLAY, xb::XB_MULTI_USER), 0);
  // -1 and INT32_MIN lie below the list and 3 is one past the last of its three fields.
  for (xb::xbInt32 i : {-1, 3, 1000, INT32_MIN}) {
    SCOPED_TRACE(i);
    xb::xbString name("keep");
    char type = '?';
    xbInt16 length = 77;
    xbInt16 decimals = 77;
    EXPECT_EQ(table.GetFieldName(i, name), xb::XB_INVALID_FIELD_NO);
    EXPECT_EQ(table.GetFieldType(i, type), xb::XB_INVALID_FIELD_NO);
    EXPECT_EQ(table.GetFieldLen(i, length), xb::XB_INVALID_FIELD_NO);
    EXPECT_EQ(table.GetFieldDecimal(i, decimals), xb::XB_INVALID_FIELD_NO);
    // Refused queries leave each output as it was.
    EXPECT_EQ(name, "keep");
    EXPECT_EQ(type, '?');
    EXPECT_EQ(length, 77);
    EXPECT_EQ(decimals, 77);
  }
  table.Close();
  xbInt16 length = 77;
  // After Close there are no fields, so even field 0 is refused.
  EXPECT_EQ(table.GetFieldLen(0, length), xb::XB_INVALID_FIELD_NO);
}

TEST(XBase, DestructorClosesTablesStillOpen) {
  ScratchDirectory dir{"xbase"};
  auto x = std::make_unique<xb::xbXBase>();
  x->SetDataDirectory(dir.path().string());
  auto records = schema(plainFields());
  xb::xbDbf4 single(x.get());
  ASSERT_EQ(single.CreateTable("single", "single", records.data(), xb::XB_OVERLAY, xb::XB_SINGLE_USER), 0);
  ASSERT_EQ(createTable(dir.path(), "multi", plainFields()), 0);
  xb::xbDbf4 other(x.get());
  ASSERT_EQ(other.Open("multi.DBF", "other"), 0);
  // Destroying the context closes every table registered with it, the single-user one included.
  x.reset();
  EXPECT_FALSE(single.IsOpen());
  EXPECT_FALSE(other.IsOpen());
  EXPECT_EQ(single.GetFieldCnt(), 0);
  EXPECT_EQ(single.Close(), 0);
  // The single-user table's buffered 130-byte header reaches the disk when the context closes it.
  EXPECT_EQ(readBytes(dir / "single.DBF").size(), 130u) << "buffered header written on close";
}

TEST(XBase, ErrorTexts) {
  const std::pair<xbInt16, const char*> texts[] = {
      {0, "No Error"},
      {-110, "Duplicate Alias/Table Name"},
      {-200, "File Already Exists"},
      {-201, "Database already open"},
      {-203, "File not found"},
      {-204, "Not an Xbase type database"},
      {-209, "Not Found"},
      {-210, "Open Error"},
      {-212, "Seek Error"},
      {-214, "Error writing to disk drive"},
      {-217, "Invalid Block Size"},
      {-300, "Unknown Field Type"},
      {-301, "Invalid Field Number"},
      {-302, "Invalid Data"},
      {-303, "Invalid Field Name"},
      {-306, "Invalid Field Length"},
      {-999, "Unknown Error"},
  };
  // Each code maps to its fixed text, and a code without a text gives "Unknown Error".
  for (const auto& [code, text] : texts) EXPECT_STREQ(xb::xbErrorText(code), text) << code;
}

} // namespace
} // namespace vintor::test
