#pragma once
// Ending the process from the desktop.

namespace vintor {

// Ends the process at once with exit status 9, as the confirmed quit command
// does; returns without effect when the own process cannot be opened.
void terminateOwnProcess();

} // namespace vintor
