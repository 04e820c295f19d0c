#pragma once
// Editor internals shared between the editor's source files.
#include <cctype>
#include "tui/types.h"

// Columns the horizontal bar offers at least (the longest line known widens it).
constexpr int maxLineLength = 256;

// The letters of a word, for word steps and whole-word searches.
inline bool isWordChar(char ch) {
    const auto c = static_cast<uchar>(ch);
    // ASCII letters and digits, '_', and the accented letters of code page 437.
    return std::isalnum(c) || c == '_' || (c >= 0x80 && c <= 0xA5) || c == 0xE1;
}
