#pragma once
// A failure inside a window procedure must not unwind through the window
// system's call of the procedure. The procedure keeps it here, answers the
// window system, and the code that called into the window system raises it
// again once that call has returned.
#include <exception>

namespace vintor {

// Keeps the failure; a second one while the first waits is dropped.
void storeProcedureFailure(std::exception_ptr failure);

// Raises the kept failure, if any, and forgets it.
void rethrowProcedureFailure();

} // namespace vintor
