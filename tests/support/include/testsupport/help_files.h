#pragma once
// Help files for tests, compiled from source text in this process by the
// help compiler's own parts.
#include <string>
#include <utility>
#include <vector>

#include <tui/types.h>

namespace vintor::test {

// The help file of the sources (name, text), compiled in the order given.
// Throws the compiler's SourceError on a faulty source.
std::vector<uchar> compileHelp(const std::vector<std::pair<std::string, std::string>>& sources);
// The help file of one source.
std::vector<uchar> compileHelp(const std::string& text);

} // namespace vintor::test
