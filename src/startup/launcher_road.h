#pragma once
// The road without arguments: the graphical launcher and what it starts.

namespace vintor {

// Runs the launcher and the start it chooses; returns the process's exit
// status for the roads that come back to the entry. Failures are thrown to
// the entry's handlers.
int runLauncherRoad();

} // namespace vintor
