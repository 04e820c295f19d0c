#include "tablename.h"

namespace xb::detail {

bool hasTableSuffix(const std::string& name) {
  if (name.size() <= 4) return false;
  const char* s = name.c_str() + name.size() - 4;
  return s[0] == '.' && (s[1] == 'd' || s[1] == 'D') && (s[2] == 'b' || s[2] == 'B') &&
         (s[3] == 'f' || s[3] == 'F');
}

std::string withTableSuffix(const std::string& name) {
  return hasTableSuffix(name) ? name : name + ".DBF";
}

std::string memoFileName(const std::string& tableFile) {
  std::string memo = tableFile;
  if (!memo.empty()) memo.back() = memo.back() == 'F' ? 'T' : 't';
  return memo;
}

std::string companionFileName(const std::string& tableFile, const char* extension) {
  const std::string ext(extension);
  if (tableFile.size() < ext.size()) return tableFile + ext;
  return tableFile.substr(0, tableFile.size() - ext.size()) + ext;
}

} // namespace xb::detail
