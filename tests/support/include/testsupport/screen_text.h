#pragma once
// Texts on the headless screen.
#include <string>

#include <tui/headless.h>

namespace vintor::test {

// The first row of the screen that holds the text (the row's CP437 bytes), or -1.
int rowWith(const THeadless& screen, const std::string& text);
// Whether any row of the screen holds the text.
bool onScreen(const THeadless& screen, const std::string& text);

} // namespace vintor::test
