#pragma once
// Code page 437: the text screen's single-byte character set, shared by the
// screen, the keyboard, the build tools that write screen text and the
// conversion of file names.

namespace win32 {

// The glyph of every byte as a Unicode code point; 0x00 is drawn blank.
extern const char32_t cp437ToUnicode[256];

// The byte 0x80-0xFF whose glyph is the code point, or -1 when there is none.
// Code points below 0x80 are not looked up: they are ASCII.
int unicodeToCp437(char32_t codePoint);

} // namespace win32
