#pragma once
// Helpers of the table-library tests: a scratch directory, file bytes and
// schema lists.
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

#include "xbase/xbase.h"

namespace xbtest {

using Bytes = std::vector<unsigned char>;

// A fresh directory, removed with everything in it at the end of the test.
class TempDir {
public:
  TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "xbase-XXXXXX").string();
    path_ = ::mkdtemp(pattern.data()) ? pattern : std::string();
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& path() const { return path_; }
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }
  std::set<std::string> entries() const {
    std::set<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(path_)) names.insert(e.path().filename().string());
    return names;
  }

private:
  std::string path_;
};

// Runs with the process's current directory somewhere else.
class CurrentDirectory {
public:
  explicit CurrentDirectory(const std::string& path) : old_(std::filesystem::current_path()) {
    std::filesystem::current_path(path);
  }
  ~CurrentDirectory() { std::filesystem::current_path(old_); }

private:
  std::filesystem::path old_;
};

inline Bytes readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

inline void writeFile(const std::string& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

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
  xb::xbXBase x;
  x.SetDataDirectory(dir);
  xb::xbDbf4 table(&x);
  auto records = schema(fields);
  const xb::xbInt16 rc = table.CreateTable(name, name, records.data(), overlay, xb::XB_MULTI_USER);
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
  return os << f.name << ' ' << f.type << ' ' << f.length << '.' << f.decimals;
}

} // namespace xbtest
