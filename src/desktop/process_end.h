#pragma once
// Ending the process from the desktop.

namespace vintor {

// Ends the process at once with exit status 9, as the confirmed quit command
// does; returns without effect when the own process cannot be opened.
void terminateOwnProcess();

// Makes an immediate end of the process (terminateOwnProcess, a catalog
// failure) hand the terminal back first. Called before the application takes
// the terminal over; adding it again keeps one entry.
void registerTerminalRestore();

} // namespace vintor
