#pragma once
// The path helpers of the file dialog and its parts: paths as the file
// system spells them, with "/" between components and a directory ending
// in "/".
#include <cstddef>
#include <string>

namespace filepaths {

// True when the text holds a wildcard character ('*' or '?').
bool isWild(const std::string& s);
// True when the path names an existing directory.
bool isDir(const std::string& path);
// The current directory, ending in "/" ("/" when it cannot be read).
std::string currentDir();
// An absolute path without "." and ".." components or doubled slashes; a
// trailing slash stays. A relative path is taken relative to `base`.
std::string fexpand(const std::string& path, const std::string& base);
// "dir/" and the last component.
void splitPath(const std::string& path, std::string& dir, std::string& name);
// A name's stem and extension (with its dot); a leading dot belongs to the stem.
void splitName(const std::string& name, std::string& stem, std::string& ext);
// The text without leading and trailing blanks and tabs.
std::string trim(const std::string& s);
// A name that a file can be created under: a last component of at most
// NAME_MAX bytes, not "." or "..", in an existing directory.
bool validFileName(const std::string& path);
// The text into a buffer of `size` bytes, cut and NUL-terminated.
void copyOut(char* dest, const std::string& s, std::size_t size);

} // namespace filepaths
