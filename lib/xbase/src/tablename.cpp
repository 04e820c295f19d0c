/*
 * Derives a table's file names from a given name: it adds the table suffix, and it gives the memo
 * and companion files by replacing trailing characters.
 */
#include "tablename.h"

#include <win32/path.h>

namespace xb::detail {

std::string withTableSuffix(const std::string& name) {
  return win32::hasTableSuffix(name) ? name : name + ".DBF";
}

std::string memoFileName(const std::string& tableFile) {
  std::string memo = tableFile;
  // An empty name stays empty.
  if (!memo.empty()) memo.back() = memo.back() == 'F' ? 'T' : 't';
  return memo;
}

std::string companionFileName(const std::string& tableFile, const char* extension) {
  const std::string ext(extension);
  // A name shorter than the extension gets the extension appended.
  if (tableFile.size() < ext.size()) return tableFile + ext;
  return tableFile.substr(0, tableFile.size() - ext.size()) + ext;
}

} // namespace xb::detail
