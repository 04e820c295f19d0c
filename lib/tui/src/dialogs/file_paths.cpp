// The file dialog's path helpers, on POSIX directories.
#include "dialogs/file_paths.h"

#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "tui/util.h"

namespace filepaths {

// Only '*' and '?' count, so a name with neither is taken literally by the dialog.
bool isWild(const std::string& s) {
    return s.find_first_of("*?") != std::string::npos;
}

bool isDir(const std::string& path) {
    struct stat st;
    // The empty check comes before stat. stat follows symbolic links, so a link to a directory
    // counts as a directory.
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string currentDir() {
    // getcwd fails with ERANGE while the buffer is too short, so the buffer starts at 4096 bytes
    // and doubles until the path fits. Any other error gives "/".
    std::vector<char> buf(4096);
    while (::getcwd(buf.data(), buf.size()) == nullptr) {
        if (errno != ERANGE)
            return "/";
        buf.resize(buf.size() * 2);
    }
    std::string dir = buf.data();
    // The trailing slash lets callers append a name directly. The root "/" already ends in one and
    // stays as it is.
    if (dir.empty() || dir.back() != '/')
        dir += '/';
    return dir;
}

// An absolute path without "." and ".." components or doubled slashes; a
// trailing slash stays.
std::string fexpand(const std::string& path, const std::string& base) {
    // `base` is concatenated as is, so it must end in "/" (currentDir's result does). Otherwise
    // its last component runs into the first component of `path`.
    std::string full = !path.empty() && path[0] == '/' ? path : base + path;
    std::vector<std::string> parts;
    size_t i = 0;
    // The loop runs while i equals full.size() as well, so the text after the last slash is still
    // read. For "/a//b/../c" the parts are "", "a", "", "b", "..", "c", and they leave [a, c],
    // which gives "/a/c".
    while (i <= full.size()) {
        size_t j = full.find('/', i);
        if (j == std::string::npos)
            j = full.size();
        std::string part = full.substr(i, j - i);
        // A ".." at the root is dropped, so the result never climbs above "/".
        if (part == "..") {
            if (!parts.empty())
                parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        i = j + 1;
    }
    std::string out;
    for (const std::string& p : parts)
        out += "/" + p;
    // A path ending in "/", "/." or "/.." names a directory. For example, "/a/b/.." leaves the
    // parts [a] and becomes "/a/".
    const bool trailing = !full.empty() && (full.back() == '/' ||
                          (full.size() >= 2 && full.compare(full.size() - 2, 2, "/.") == 0) ||
                          (full.size() >= 3 && full.compare(full.size() - 3, 3, "/..") == 0));
    // No parts left means the root, so an empty result becomes "/".
    if (out.empty() || trailing)
        out += "/";
    return out;
}

// "dir/" and the last component.
void splitPath(const std::string& path, std::string& dir, std::string& name) {
    // "src/a.txt" gives "src/" and "a.txt". A name without a slash gives an empty dir. A path
    // ending in "/" gives an empty name.
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        dir.clear();
        name = path;
    } else {
        dir = path.substr(0, slash + 1);
        name = path.substr(slash + 1);
    }
}

// A name's stem and extension (with its dot); a leading dot belongs to the stem.
void splitName(const std::string& name, std::string& stem, std::string& ext) {
    size_t dot = name.rfind('.');
    // ".profile" stays a stem with no extension. "a.tar.gz" splits at the last dot into "a.tar"
    // and ".gz".
    if (dot == std::string::npos || dot == 0) {
        stem = name;
        ext.clear();
    } else {
        stem = name.substr(0, dot);
        ext = name.substr(dot);
    }
}

std::string trim(const std::string& s) {
    // Only blanks and tabs are removed, and text made only of them becomes "".
    size_t a = s.find_first_not_of(" \t");
    if (a == std::string::npos)
        return "";
    size_t b = s.find_last_not_of(" \t");
    return s.substr(a, b - a + 1);
}

bool validFileName(const std::string& path) {
    std::string dir, name;
    splitPath(path, dir, name);
    // An empty dir means the path had no slash, so the name lies in the current directory. A path
    // ending in "/" has an empty name and is rejected.
    return !name.empty() && name.size() <= NAME_MAX && name != "." && name != ".." &&
           (dir.empty() || isDir(dir));
}

void copyOut(char* dest, const std::string& s, size_t size) {
    strnzcpy(dest, s.c_str(), size);
}

} // namespace filepaths
