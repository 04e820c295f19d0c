#pragma once
// UTF-8, the encoding of the system's file names, terminals and command lines
// and of the project's own text sources: read and written in one place.
#include <cstddef>
#include <string>
#include <string_view>

namespace win32 {

// Appends the UTF-8 bytes of a code point (at most U+10FFFF).
void appendUtf8(std::string& out, char32_t codePoint);

// One character read from the start of some bytes.
struct Utf8Char {
    enum Status { valid, incomplete, invalid };
    Status status;
    char32_t codePoint;  // valid: the character
    std::size_t length;  // valid: its bytes; invalid: 1; incomplete: 0
};

// Reads the character that starts `bytes` (not empty). Incomplete: the bytes
// end inside a sequence that more bytes could still complete, so a reader of
// a stream can wait for them. Invalid: a byte that cannot start a character,
// a missing continuation byte, an overlong form, a surrogate or a value beyond
// U+10FFFF; a reader steps over that one byte.
Utf8Char decodeUtf8(std::string_view bytes);

}  // namespace win32
