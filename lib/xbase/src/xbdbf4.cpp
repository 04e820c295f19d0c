// Creating dBASE IV tables.
#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <ctime>

#include "dbfheader.h"
#include "memofile.h"
#include "tablename.h"
#include "win32/path.h"
#include "win32/regular_file.h"
#include "xbase/xbdbf.h"
#include "xbase/xbretcod.h"

namespace xb {
namespace {

constexpr std::size_t kMaxFields = (0xFFFF - detail::kFileHeaderSize - 1) / detail::kDescriptorSize;
constexpr std::uint32_t kMaxRecordLength = 0xFFFF;

bool fileExists(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0;
}

detail::Date today() {
  const std::time_t now = std::time(nullptr);
  std::tm t{};
  ::localtime_r(&now, &t);
  return {t.tm_year + 1900, t.tm_mon + 1, t.tm_mday};
}

bool validDecimals(const xbSchema& s) { return s.iNoOfDecs >= 0 && s.iNoOfDecs <= s.iFieldLen; }

// Checks one schema record and settles the lengths the type fixes. Lengths
// and decimals that would make the file unreadable are refused.
xbInt16 validateField(xbSchema& s) {
  switch (s.cType) {
    case 'C':
      s.iNoOfDecs = 0;
      return s.iFieldLen >= 1 && s.iFieldLen <= 254 ? XB_NO_ERROR : XB_INVALID_FIELD_LEN;
    case 'N':
    case 'F':
      return s.iFieldLen >= 1 && s.iFieldLen <= 19 && validDecimals(s) ? XB_NO_ERROR : XB_INVALID_FIELD_LEN;
    case 'D':
      s.iFieldLen = 8;
      s.iNoOfDecs = 0;
      return XB_NO_ERROR;
    case 'M':
      s.iFieldLen = 10;
      s.iNoOfDecs = 0;
      return XB_NO_ERROR;
    case 'L':
      return s.iFieldLen == 1 && validDecimals(s) ? XB_NO_ERROR : XB_INVALID_FIELD_LEN;
    default:
      return XB_INVALID_FIELD_TYPE;
  }
}

xbInt16 validateSchema(xbSchema* schema, std::vector<detail::FieldDescriptor>& fields) {
  std::uint32_t recordLength = 1;
  for (xbSchema* s = schema; s && s->cType != 0; ++s) {
    if (const xbInt16 rc = validateField(*s); rc != XB_NO_ERROR) return rc;
    // The header's 16-bit lengths must hold the table.
    if (fields.size() == kMaxFields) return XB_INVALID_FIELD_NO;
    recordLength += static_cast<std::uint32_t>(s->iFieldLen);
    if (recordLength > kMaxRecordLength) return XB_INVALID_FIELD_LEN;
    // The name as the file stores it: its first 10 characters.
    std::string name(s->cFieldName, strnlen(s->cFieldName, kFieldNameChars));
    for (const auto& f : fields)
      if (SameStoredFieldName(f.name, name)) return XB_INVALID_FIELD_LEN;
    fields.push_back({std::move(name), s->cType, static_cast<unsigned char>(s->iFieldLen),
                      static_cast<unsigned char>(s->iNoOfDecs), 0});
  }
  return XB_NO_ERROR;
}

bool writeAll(std::FILE* f, const std::vector<unsigned char>& bytes) {
  return std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
}

} // namespace

bool SameStoredFieldName(std::string_view a, std::string_view b) {
  const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  a = a.substr(0, kFieldNameChars);
  b = b.substr(0, kFieldNameChars);
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [&](char x, char y) { return lower(x) == lower(y); });
}

xbInt16 xbDbf4::CreateTable(const xbString& sTableName, const xbString& sAlias, xbSchema* pSchema,
                            xbInt16 iOverlay, xbInt16 iShareMode) {
  if (IsOpen()) return XB_ALREADY_OPEN;
  const auto fail = [this](xbInt16 rc) {
    Reset();
    return rc;
  };

  // An existing table under another letter case is the same table: it is
  // the file that gets replaced, so no second spelling appears beside it.
  const std::string path = PlacePath(detail::withTableSuffix(sTableName.str()));
  const bool exists = fileExists(path);
  if (exists && iOverlay == XB_DONTOVERLAY) return fail(XB_FILE_EXISTS);
  if (const xbInt16 rc = Register(sAlias); rc != XB_NO_ERROR) return fail(rc);

  std::vector<detail::FieldDescriptor> fields;
  if (const xbInt16 rc = validateSchema(pSchema, fields); rc != XB_NO_ERROR) return fail(rc);

  // Only a schema that will be written replaces the old table's companions,
  // so a refused create leaves the old table whole.
  if (exists)
    for (const char* ext : {"INF", "DBT", "MDX"})
      std::remove(win32::resolvePath(detail::companionFileName(path, ext)).c_str());

  const int buffering = iShareMode == XB_MULTI_USER ? _IONBF : _IOFBF;
  if (detail::hasMemoField(fields)) {
    const std::string memoPath = win32::resolvePath(detail::memoFileName(path));
    if (iOverlay == XB_DONTOVERLAY && fileExists(memoPath)) return fail(XB_FILE_EXISTS);
    memoFile_ = win32::fopenRegularFile(memoPath.c_str(), "w+b");
    if (!memoFile_) return fail(XB_SEEK_ERROR);
    std::setvbuf(memoFile_, nullptr, buffering, BUFSIZ);
    if (!writeAll(memoFile_, detail::memoHeader(memoPath)) || std::fflush(memoFile_) != 0)
      return fail(XB_WRITE_ERROR);
  }

  file_ = win32::fopenRegularFile(path.c_str(), "w+b");
  if (!file_) return fail(XB_SEEK_ERROR);
  std::setvbuf(file_, nullptr, buffering, BUFSIZ);
  if (!writeAll(file_, detail::encodeHeader(fields, today()))) return fail(XB_WRITE_ERROR);

  for (auto& d : fields) fields_.push_back({std::move(d.name), d.type, d.length, d.decimals, d.mdxFlag});
  fileName_ = path;
  return XB_NO_ERROR;
}

} // namespace xb
