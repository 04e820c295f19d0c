#pragma once
// The run loop that hosts the text-mode desktop and turns the exceptions that
// leave it into message boxes.
#include "shared/globals.h"

namespace vintor {

// Runs the desktop for an input file of the given type; returns when the
// desktop's run loop ends.
void runConsoleApplication(ArgumentList arguments, int inputFileType);

} // namespace vintor
