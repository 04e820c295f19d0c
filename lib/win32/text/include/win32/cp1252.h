#pragma once
// Code page 1252, the code page of the ANSI window and text functions.
#include <cstddef>
#include <string>

namespace win32::detail {

// Unicode code point of a CP1252 byte. The five bytes Windows leaves undefined
// (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the C1 control of the same value, as
// Windows' own conversion does.
char32_t cp1252ToUnicode(unsigned char byte);

// UTF-8 text of `length` CP1252 bytes (a negative length reads up to the NUL).
std::string cp1252ToUtf8(const char* text, std::ptrdiff_t length = -1);

// The CP1252 text (up to its NUL) in the character encoding of the C
// locale's LC_CTYPE, the encoding a terminal of the user's locale shows:
// UTF-8 under a UTF-8 locale. A character the encoding lacks becomes '?'.
std::string cp1252ToLocale(const char* text);

} // namespace win32::detail
