/*
 * Helpers for the xbase table tests: whole-file byte reading and writing, an existence check, and
 * the route from a FieldSpec list to a table on disk and back. A test builds FieldSpec lists
 * (kundenFields, plainFields or its own), and createTable turns them through schema() into the
 * xbSchema array that CreateTable expects, then closes the table. The resulting files can be
 * inspected as bytes or reopened, and fieldsOf reads the field attributes back into FieldInfo
 * values, which compare with == and print through operator<< in gtest failure messages.
 */
#pragma once
// Helpers of the table-library tests: file bytes and schema lists.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include <testsupport/scratch_directory.h>

#include "xbase/xbase.h"

namespace vintor::test {

using Bytes = std::vector<unsigned char>;

// A file that cannot be opened yields an empty vector, because the stream iterator starts at end.
inline Bytes readBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

// Truncates first, so the file holds exactly these bytes afterwards.
inline void writeBytes(const std::string& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// True for any directory entry stat can reach, directories and devices included, not only regular
// files.
inline bool exists(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0;
}

struct FieldSpec {
  const char* name;
  char type;
  xb::xbInt16 length;
  xb::xbInt16 decimals;
};

// The schema records of the fields, ended by the all-zero record.
inline std::vector<xb::xbSchema> schema(const std::vector<FieldSpec>& fields) {
  std::vector<xb::xbSchema> records;
  for (const auto& f : fields) {
    // Zero-initialising s pads shorter names with zero bytes; strncpy copies at most 10 bytes of
    // the name.
    xb::xbSchema s{};
    std::strncpy(s.cFieldName, f.name, 10);
    s.cType = f.type;
    s.iFieldLen = f.length;
    s.iNoOfDecs = f.decimals;
    records.push_back(s);
  }
  records.push_back(xb::xbSchema{});
  return records;
}

// The example table: C 20, N 8.2, D, L, M.
inline std::vector<FieldSpec> kundenFields() {
  return {{"NAME", 'C', 20, 0}, {"BETRAG", 'N', 8, 2}, {"GEBURT", 'D', 8, 0}, {"AKTIV", 'L', 1, 0}, {"NOTIZ", 'M', 10, 0}};
}
inline std::vector<FieldSpec> plainFields() {
  return {{"NAME", 'C', 20, 0}, {"BETRAG", 'N', 8, 2}, {"GEBURT", 'D', 8, 0}};
}

// Creates a table in `dir` and closes it; returns CreateTable's result.
inline xb::xbInt16 createTable(const std::string& dir, const std::string& name, const std::vector<FieldSpec>& fields,
                               xb::xbInt16 overlay = xb::XB_OVERLAY) {
  // Each call has its own xbXBase; the data directory is set before the table object is tied to
  // it, so the files land in dir.
  xb::xbXBase x;
  x.SetDataDirectory(dir);
  xb::xbDbf4 table(&x);
  auto records = schema(fields);
  // records stays alive until Close, so the pointer handed to CreateTable remains valid; overlay
  // defaults to XB_OVERLAY.
  const xb::xbInt16 rc = table.CreateTable(name, name, records.data(), overlay, xb::XB_MULTI_USER);
  // The table is closed whatever rc is, so its files are released before the caller reads them.
  table.Close();
  return rc;
}

// One field as the table object reports it.
struct FieldInfo {
  std::string name;
  char type;
  xb::xbInt16 length;
  xb::xbInt16 decimals;
  bool operator==(const FieldInfo&) const = default;
};

inline std::vector<FieldInfo> fieldsOf(const xb::xbDbf& table) {
  std::vector<FieldInfo> fields;
  for (xb::xbInt32 i = 0; i < table.GetFieldCnt(); ++i) {
    // The placeholder '?' and -1 values stay in the result wherever a getter does not set its
    // output.
    FieldInfo f{"", '?', -1, -1};
    xb::xbString name;
    table.GetFieldName(i, name);
    f.name = name.Str();
    table.GetFieldType(i, f.type);
    table.GetFieldLen(i, f.length);
    table.GetFieldDecimal(i, f.decimals);
    fields.push_back(f);
  }
  return fields;
}

inline std::ostream& operator<<(std::ostream& os, const FieldInfo& f) {
  // Prints length and decimals joined by a dot, e.g. "BETRAG N 8.2".
  return os << f.name << ' ' << f.type << ' ' << f.length << '.' << f.decimals;
}

} // namespace vintor::test
