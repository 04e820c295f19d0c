#pragma once
// How the library names a table's files.
#include <string>

namespace xb::detail {

// The name with ".DBF" appended unless it has the table suffix
// (win32::hasTableSuffix).
std::string withTableSuffix(const std::string& name);
// The memo file of a table file: its last letter becomes T when it was F,
// otherwise t (kunden.DBF -> kunden.DBT, lower.dbf -> lower.dbt).
std::string memoFileName(const std::string& tableFile);
// A companion file: the last three characters replaced by `extension`.
std::string companionFileName(const std::string& tableFile, const char* extension);

} // namespace xb::detail
