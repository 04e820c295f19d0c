// TEMPORARY: stands in for the run loop until the desktop provides it; it
// returns at once, as if the desktop had been left.
#include "startup/run_loop.h"

namespace vintor {

void runConsoleApplication(ArgumentList, int) {}

} // namespace vintor
