// Case-insensitive file-name resolution over POSIX directories.
#include "win32/path.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cctype>
#include <optional>
#include <vector>

namespace win32 {
namespace {

bool isSeparator(char c) { return c == '/' || c == '\\'; }

// Only ASCII letters fold, so names with UTF-8 letters such as "Ä" and "ä" stay distinct.
char foldAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool equalIgnoringAsciiCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (foldAscii(a[i]) != foldAscii(b[i])) return false;
  return true;
}

bool exists(const std::string& path) {
  struct stat st;
  // lstat counts a symbolic link as present even when it points nowhere, so resolution keeps it
  // rather than searching for another spelling.
  return ::lstat(path.c_str(), &st) == 0;
}

// The spelling the table library gives a name: its extension upper-cased.
std::string withUpperExtension(std::string_view name) {
  std::string s(name);
  // Only the last dot counts: "a.b.dbf" becomes "a.b.DBF", and a name without a dot is returned
  // unchanged.
  const auto dot = s.rfind('.');
  if (dot == std::string::npos) return s;
  for (std::size_t i = dot + 1; i < s.size(); ++i)
    if (s[i] >= 'a' && s[i] <= 'z') s[i] = static_cast<char>(s[i] - 'a' + 'A');
  return s;
}

// The entry of `directory` that stands for `component`, if any: of the
// entries equal to it ignoring ASCII case, the one of the lowest rank, ties
// going to the lowest in byte order.
template <class Rank>
std::optional<std::string> findEntry(const std::string& directory, std::string_view component, Rank rank) {
  // An empty directory string means the current directory.
  DIR* dir = ::opendir(directory.empty() ? "." : directory.c_str());
  // An unreadable directory gives no match, the same as a missing entry.
  if (!dir) return std::nullopt;
  std::optional<std::string> best;
  int bestRank = 0;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string_view candidate(entry->d_name);
    if (!equalIgnoringAsciiCase(candidate, component)) continue;
    const int r = rank(candidate);
    // Lowest rank wins and equal ranks keep the byte-order smallest, so the result does not depend
    // on readdir's order.
    if (!best || r < bestRank || (r == bestRank && candidate < *best)) {
      best = std::string(candidate);
      bestRank = r;
    }
  }
  ::closedir(dir);
  return best;
}

std::optional<std::string> findEntry(const std::string& directory, std::string_view component) {
  const std::string preferred = withUpperExtension(component);
  return findEntry(directory, component, [&](std::string_view candidate) {
    // With "kunden.dbf" missing but "KUNDEN.DBF" and "kunden.DBF" on disk, "kunden.DBF" wins on
    // rank 1.
    return candidate == component ? 0 : candidate == preferred ? 1 : 2;
  });
}

bool isUpper(char c) { return c >= 'A' && c <= 'Z'; }

// The letters whose case differs between two names equal ignoring ASCII case.
int caseDistance(std::string_view a, std::string_view b) {
  int distance = 0;
  // Counts positions where exactly one of the two has an upper-case letter. "kunden.mdx" against
  // "kunden.DBF" gives 3.
  for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) distance += isUpper(a[i]) != isUpper(b[i]);
  return distance;
}

// resolveTablePath's order of the spellings of one table, without the
// spelling a caller holds: the suffix as the library writes it, as the
// program's checks ask for it, then any other.
int tableSpellingRank(std::string_view name) {
  // Every name ranked here equals, ignoring case, one that passed hasTableSuffix, so it is longer
  // than four characters and substr cannot throw.
  const std::string_view suffix = name.substr(name.size() - 4);
  return suffix == ".DBF" ? 0 : suffix == ".dbf" ? 1 : 2;
}

std::string toSlashes(std::string_view path) {
  std::string s(path);
  for (char& c : s)
    if (c == '\\') c = '/';
  return s;
}

} // namespace

std::string lowerCase(std::string_view text) {
  std::string out(text);
  // The cast keeps bytes above 0x7F from reaching std::tolower as negative values.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

bool hasTableSuffix(std::string_view name) {
  // More than four characters, so ".dbf" alone is not a table name.
  return name.size() > 4 && equalIgnoringAsciiCase(name.substr(name.size() - 4), ".dbf");
}

bool hasPathSeparator(std::string_view name) {
  return name.find_first_of("/\\") != std::string_view::npos;
}

std::string pathInDirectory(std::string_view directory, std::string_view name) {
  // For example, ("data", "k.dbf") gives "data/k.dbf", while "data/" gets no second slash.
  if (hasPathSeparator(name) || directory.empty()) return std::string(name);
  std::string path(directory);
  if (!isSeparator(path.back())) path += '/';
  path += name;
  return path;
}

std::string resolvePath(std::string_view path) {
  const std::string given = toSlashes(path);
  // An existing spelling is always kept as given; only a missing path is searched component by
  // component.
  if (given.empty() || exists(given)) return given;

  std::string resolved;
  std::size_t pos = 0;
  if (given.front() == '/') {
    resolved = "/";
    pos = 1;
  }
  bool found = true;  // once a component is missing, the rest is kept as given
  // The `<=` lets the last component run, including an empty one after a trailing slash. "a/b"
  // yields "a", then "b", then pos 4 ends the loop.
  while (pos <= given.size()) {
    std::size_t end = given.find('/', pos);
    if (end == std::string::npos) end = given.size();
    const std::string_view component = std::string_view(given).substr(pos, end - pos);
    const std::string directory = resolved;
    std::string next = resolved + std::string(component);
    // Empty, "." and ".." components pass unchanged, and so does a component that already exists.
    if (found && !component.empty() && component != "." && component != ".." && !exists(next)) {
      if (auto entry = findEntry(directory, component))
        next = resolved + *entry;
      else
        found = false;
    }
    resolved = std::move(next);
    if (end < given.size()) resolved += '/';
    pos = end + 1;
  }
  return resolved;
}

std::string resolveTablePath(std::string_view path) {
  const std::string given = toSlashes(path);
  const std::size_t slash = given.rfind('/');
  const std::string_view name = std::string_view(given).substr(slash == std::string::npos ? 0 : slash + 1);
  if (!hasTableSuffix(name)) return resolvePath(given);

  // The directory part keeps its trailing slash or is empty, so the entry can be appended
  // directly.
  const std::string directory = resolvePath(given.substr(0, given.size() - name.size()));
  const std::string_view stem = name.substr(0, name.size() - 4);
  const std::string written = std::string(stem) + ".DBF";
  const std::string checked = std::string(stem) + ".dbf";
  const auto entry = findEntry(directory, name, [&](std::string_view candidate) {
    // Unlike resolvePath, an existing given spelling does not win outright. With "Kunden.dbf"
    // given and both "Kunden.DBF" and "Kunden.dbf" on disk, "Kunden.DBF" is chosen.
    return candidate == written ? 0 : candidate == name ? 1 : candidate == checked ? 2 : 3;
  });
  // With no match, the given name is kept, so a create makes the file under that name.
  return directory + (entry ? *entry : std::string(name));
}

std::string findTableCompanion(std::string_view tablePath, std::string_view extension) {
  const std::string given = toSlashes(tablePath);
  const std::size_t slash = given.rfind('/');
  const std::string name = given.substr(slash == std::string::npos ? 0 : slash + 1);
  // A non-table name or an extension that is not three characters gives "".
  if (!hasTableSuffix(name) || extension.size() != 3) return "";
  const std::string directory = resolvePath(given.substr(0, given.size() - name.size()));
  // The dot is kept: "kunden.DBF" with "mdx" gives "kunden.mdx".
  const std::string companion = name.substr(0, name.size() - 3) + std::string(extension);

  // The table itself counts even before it is written: a create asks what
  // would be its own.
  std::vector<std::string> tables{name};
  std::vector<std::string> candidates;
  DIR* dir = ::opendir(directory.empty() ? "." : directory.c_str());
  if (!dir) return "";
  while (const dirent* entry = ::readdir(dir)) {
    const std::string_view entryName(entry->d_name);
    // Collects every other spelling of the table, so a companion can be attributed to whichever
    // spelling it is closest to.
    if (entryName != name && equalIgnoringAsciiCase(entryName, name)) tables.emplace_back(entryName);
    if (equalIgnoringAsciiCase(entryName, companion)) candidates.emplace_back(entryName);
  }
  ::closedir(dir);

  // Finds the table spelling a companion is closest to in case. For "kunden.mdx", "kunden.DBF" is
  // at distance 3 and "KUNDEN.DBF" at 9. Ties go by tableSpellingRank, then byte order.
  const auto nearestTable = [&](const std::string& candidate) {
    const std::string* best = nullptr;
    for (const std::string& table : tables) {
      if (!best) {
        best = &table;
        continue;
      }
      const int d = caseDistance(candidate, table), bestD = caseDistance(candidate, *best);
      const int r = tableSpellingRank(table), bestR = tableSpellingRank(*best);
      if (d < bestD || (d == bestD && (r < bestR || (r == bestR && table < *best)))) best = &table;
    }
    // tables always holds name, so best is set here.
    return *best;
  };
  std::optional<std::string> found;
  for (const std::string& candidate : candidates) {
    // A companion closer to another spelling of the table belongs to that spelling, not to this
    // one.
    if (nearestTable(candidate) != name) continue;
    if (!found || caseDistance(candidate, name) < caseDistance(*found, name) ||
        (caseDistance(candidate, name) == caseDistance(*found, name) && candidate < *found))
      found = candidate;
  }
  return found ? directory + *found : std::string();
}

} // namespace win32
