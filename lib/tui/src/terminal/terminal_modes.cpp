#include "terminal_modes.h"

#include "terminfo.h"

namespace {

// Back to the main screen. The screen is cleared and the cursor put at its
// top first: where the terminal has no alternate screen (the Linux console,
// vt100, GNU screen by default, which ignores smcup) the desktop would stay
// and the shell's prompt overwrite its top row; where it has one, the clear
// only wipes the alternate screen being left.
std::string leaveScreen() { return terminfoString("clear") + terminfoString("rmcup"); }

}  // namespace

TerminalModes terminalModes() {
    TerminalModes m;
    m.screen = terminfoString("smcup");
    // Drags need 1002 and columns past 223 the SGR form (1006); curses would
    // ask for neither. 1000 is turned off too, in case anything asked for it.
    // xterm sends Alt and Meta keys as an ESC before the key only in 1036 and
    // 1039 (by default it sets the character's eighth bit, which in UTF-8 is
    // another letter); other terminals ignore the two.
    m.reports = "\x1b[?1002h\x1b[?1006h\x1b[?2004h\x1b[?1036h\x1b[?1039h";
    m.giveBack = "\x1b[?1039l\x1b[?1036l\x1b[?2004l\x1b[?1006l\x1b[?1002l\x1b[?1000l" + terminfoString("Se") +
                 terminfoString("sgr0") + terminfoString("cnorm") + terminfoString("rmkx") + leaveScreen();
    return m;
}
