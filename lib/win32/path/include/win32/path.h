#pragma once
// File names as Windows treats them, on a POSIX file system: both '/' and
// '\' separate components, and names match without regard to ASCII letter
// case. Bytes of 0x80 and above compare exactly and pass through untouched.
#include <string>
#include <string_view>

namespace win32 {

// The text with its letters lowered one byte at a time by the C library's
// tolower: the one spelling that names, class names and type words are
// compared in when their letter case does not count.
std::string lowerCase(std::string_view text);

// True when the name holds '/' or '\'.
bool hasPathSeparator(std::string_view name);

// Where a file name lies when names without a path belong in `directory`:
// a name with a path separator stands for itself (relative to the current
// directory); any other name is put into `directory` with one '/' between
// them. An empty directory is the current directory (the name alone).
std::string pathInDirectory(std::string_view directory, std::string_view name);

// The name to use on disk for `path`. Backslashes become slashes; then each
// component that does not exist under its exact spelling is looked up in its
// directory ignoring ASCII case. When several entries match, the exact
// spelling wins, then the given spelling with its extension upper-cased
// (the table library writes kunden.DBF for kunden), then the lowest in byte
// order. A component
// without any match is kept as given, so a missing file stays missing.
std::string resolvePath(std::string_view path);

// Longer than four characters and ending in ".dbf" in any letter case: the
// table library adds no suffix of its own to such a name, and the catalog
// lists it without the suffix.
bool hasTableSuffix(std::string_view name);

// The one file that a table file name stands for, whichever spelling of it
// the caller holds: the table library writes kunden.DBF for kunden, while
// the program's checks ask for kunden.dbf, and a directory may hold both.
// When the last component ends in ".dbf" in any letter case (and is longer
// than that), the entries of its directory that match it ignoring ASCII case
// are taken in this order: the spelling the library writes (the suffix as
// ".DBF"), the exact spelling, the suffix as ".dbf", then the lowest in byte
// order. So the existence checks, the question before replacing, the
// read-back and the create all land on the same file. The directories on
// the way, and a name without that suffix, resolve as resolvePath does; with
// no match the name is kept as given.
std::string resolveTablePath(std::string_view path);

// The memo or index file that belongs to the table file `tablePath` (a path
// as resolveTablePath gives it, whether the file exists or not), for an
// `extension` of three letters such as "DBT": "" when there is none. Its
// candidates are the entries of the table's directory equal to the table's
// stem plus that extension ignoring ASCII case. Where a directory holds
// more than one spelling of a table (x.dbf beside x.DBF), each candidate
// belongs to the table whose spelling is nearest to its own: the fewest
// letters of another case, ties going to the table resolveTablePath
// prefers. So x.dbt belongs to x.dbf and x.DBT to x.DBF, and with one table
// every candidate is its own. Of its own candidates, the nearest to the
// table's spelling is taken, then the lowest in byte order.
std::string findTableCompanion(std::string_view tablePath, std::string_view extension);

} // namespace win32
