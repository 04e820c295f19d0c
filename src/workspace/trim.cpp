// Trimming of input texts.
#include "trim.h"

#include <cctype>

namespace vintor {

std::string trim(const std::string& text) {
    auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    // The trailing blanks go first; the leading scan then stops at end, so a text of blanks only
    // gives an empty string.
    std::string::size_type end = text.size();
    while (end > 0 && blank(text[end - 1]))
        --end;
    std::string::size_type start = 0;
    while (start < end && blank(text[start]))
        ++start;
    return text.substr(start, end - start);
}

} // namespace vintor
