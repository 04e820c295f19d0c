#pragma once
// The framework's clipboard: one text that the input lines and the editor
// share (cut, copy, paste). It lives for the whole process and may hold any
// bytes, NULs included.
#include <cstddef>
#include <string>

class TClipboard {
public:
    static void setText(const char* text, size_t length);
    static void setText(const std::string& text) { setText(text.data(), text.size()); }
    static const std::string& text();
    static bool isEmpty() { return text().empty(); }
    static void clear() { setText("", 0); }
};
