#pragma once
// The modes the terminal driver holds while it shows the screen. Every way
// of taking the terminal (start-up, resume, continuing after a stop) and of
// giving it back (exit, the fatal signals, suspend, a stop) uses these
// bytes, so that a mode added here is taken and given back everywhere.
#include <string>

struct TerminalModes {
    // The alternate screen. Curses enters it by itself when it starts.
    std::string screen;
    // What the terminal is asked to report: mouse presses, releases and
    // drags, in the SGR form; a pasted text between marks (bracketed paste),
    // so that it arrives as text, not as keys; Alt keys as ESC and the key.
    std::string reports;
    // Reports, bracketed paste and the Alt prefix off, colours and attributes reset, the cursor shown,
    // keypad mode off and the main screen back (cleared where there is no
    // alternate screen).
    std::string giveBack;

    std::string take() const { return screen + reports; }
};

// The modes for curses' current terminal.
TerminalModes terminalModes();
