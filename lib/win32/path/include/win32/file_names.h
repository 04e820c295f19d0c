#pragma once
// File names between the text screen and the file system. The screen and
// everything typed on it are code page 437; Linux names files in UTF-8. A
// name the user typed goes to the file system converted, and a name read
// from the file system is shown converted back. Only names cross here: the
// contents of files keep their bytes.
#include <string>
#include <string_view>

namespace win32 {

// What the screen shows for a character of a file name that code page 437
// has no glyph for, and for a byte that is not part of valid UTF-8. The real
// name is not recoverable from the shown one, so whoever lists names keeps
// the real ones for opening.
constexpr char fileNameStandIn = '?';

// A name as the screen holds it, in the file system's form: each byte of
// 0x80 and above becomes its character in UTF-8; the bytes below 0x80 stay.
std::string fileSystemName(std::string_view screenName);

// A name as the file system holds it, in the screen's form: ASCII stays, a
// character with a glyph in code page 437 becomes that byte, anything else
// becomes fileNameStandIn (one per character, or per byte that is not valid
// UTF-8). For every name the screen can hold,
// screenName(fileSystemName(name)) == name.
std::string screenName(std::string_view fileSystemName);

// A name from the wide command line (CommandLineToArgvW) in the file
// system's form: its characters in UTF-8, as the process was given them. A
// unit of an unpaired surrogate names no character: fileNameStandIn.
std::string fileSystemName(std::u16string_view commandLineName);

} // namespace win32
