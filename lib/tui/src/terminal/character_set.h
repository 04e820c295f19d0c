#pragma once
// The character set the terminal is written and read in: UTF-8 where the
// locale's is; elsewhere (LANG=C, Latin-1) each glyph of code page 437 is
// written as a byte of the locale's own 8-bit set, or through the entry's
// alternate character set (acsc: lines, corners, shades), or as the nearest
// ASCII character, and typed bytes are read in the same 8-bit set.
#include <array>
#include <string>

#include "tui/types.h"

class CharacterSet {
public:
    // UTF-8.
    CharacterSet();
    // The 8-bit set named `codeset` (as nl_langinfo(CODESET) names it), with
    // the entry's alternate characters `acsc`.
    CharacterSet(const char* codeset, const std::string& acsc);

    bool isUtf8() const { return utf8_; }
    // The bytes that show the code page 437 glyph `ch`.
    const std::string& bytes(uchar ch) const { return bytes_[ch]; }
    // They are drawn from the alternate character set.
    bool alternate(uchar ch) const { return alternate_[ch]; }
    // The character a typed byte of 0x80 or above stands for in the 8-bit
    // set; 0 when none. Unused under UTF-8.
    char32_t typed(uchar byte) const { return byte >= 0x80 ? typed_[byte - 0x80] : byte; }
    const std::array<char32_t, 128>& typedTable() const { return typed_; }

private:
    bool utf8_ = true;
    std::array<std::string, 256> bytes_;
    std::array<bool, 256> alternate_{};
    std::array<char32_t, 128> typed_{};
};
