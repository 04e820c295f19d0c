#pragma once
// The terminal driver and how it is connected to a terminal.
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "tui/driver.h"

struct TerminalConnection {
    std::FILE* input = nullptr;   // null: standard input
    std::FILE* output = nullptr;  // null: standard output
    const char* term = nullptr;   // null: $TERM
    // The driver is the process's terminal: it restores it on every way out
    // and follows the terminal's size. Tests that connect the driver to
    // files and pipes turn this off and give a fixed size.
    bool ownsProcess = true;
    int width = 0, height = 0;
    // The terminal is a tmux pane, whatever TERM says. Runs are then written
    // cell by cell, as tmux's own description (without rep and bce) has it:
    // tmux repeats no glyph beyond ASCII.
    bool inTmux = std::getenv("TMUX") != nullptr;
    // The terminal is a GNU screen window: likewise cell by cell, since
    // screen erases in the default colours (no bce) and keeps no rep,
    // whatever TERM claims.
    bool inScreen = std::getenv("STY") != nullptr;
    // The character set of the terminal, as nl_langinfo(CODESET) names it;
    // null: the locale's (LC_CTYPE from the environment).
    const char* codeset = nullptr;
};

std::unique_ptr<TDisplayDriver> openTerminalDriver(const TerminalConnection& connection);
