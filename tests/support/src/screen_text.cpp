/*
 * Searches the headless screen's rows from top to bottom for a text: rowWith gives the first row
 * that holds it, or -1, and onScreen whether any row does.
 */
#include "testsupport/screen_text.h"

namespace vintor::test {

int rowWith(const THeadless& screen, const std::string& text) {
    for (int y = 0; y < screen.height(); ++y)
        if (screen.row(y).find(text) != std::string::npos)
            return y;
    return -1;
}

bool onScreen(const THeadless& screen, const std::string& text) { return rowWith(screen, text) >= 0; }

} // namespace vintor::test
