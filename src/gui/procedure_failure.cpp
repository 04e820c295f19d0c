/*
 * Holds at most one pending window-procedure exception. Storing keeps the first one; rethrowing
 * clears it before raising.
 */
#include "gui/procedure_failure.h"

namespace vintor {

namespace {
std::exception_ptr pending;
} // namespace

void storeProcedureFailure(std::exception_ptr failure) {
    if (!pending) pending = failure;
}

void rethrowProcedureFailure() {
    if (!pending) return;
    std::exception_ptr failure = pending;
    pending = nullptr;
    std::rethrow_exception(failure);
}

} // namespace vintor
