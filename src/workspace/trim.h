#pragma once
// White space off both ends of a text.
#include <string>

namespace vintor {

// The text without its trailing and then its leading white space (isspace of
// each byte taken unsigned).
std::string trim(const std::string& text);

} // namespace vintor
