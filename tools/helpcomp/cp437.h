#pragma once
// Text for the text-mode screen: UTF-8 to code page 437.
#include <cstdint>
#include <string>
#include <string_view>

namespace helpcomp {

// Converts one line of UTF-8 text. Printable ASCII stays as it is; other
// characters take their code page 437 byte (0x80-0xFF). On failure returns
// false and says why in `error` (bad UTF-8, or a character without a form in
// the code page, such as a tab or a control character).
bool utf8ToCp437(std::string_view in, std::string& out, std::string& error);

}  // namespace helpcomp
