#pragma once
// Clean-up that must run when a step ends in an exception, written once for
// every library (the path part, where this header lives, is the one every
// part may link).
//
// These are functions rather than objects whose destructor cleans up: the
// clean-ups here (removing a view, redrawing, destroying windows) can throw
// themselves, and a destructor that throws while an exception unwinds ends
// the process. Here, as in a hand-written catch block, an exception of the
// clean-up travels on in place of the step's.
#include <type_traits>
#include <utility>

namespace win32 {

// Runs `step`, then `cleanUp`, whether the step returns or throws; the
// step's exception travels on. Returns what the step returns.
template <class Step, class CleanUp>
auto withCleanUp(Step&& step, CleanUp&& cleanUp) {
    if constexpr (std::is_void_v<decltype(step())>) {
        try {
            step();
        } catch (...) {
            cleanUp();
            throw;
        }
        cleanUp();
    } else {
        auto result = [&] {
            try {
                return step();
            } catch (...) {
                cleanUp();
                throw;
            }
        }();
        cleanUp();
        return result;
    }
}

// Runs `step`; only when it throws, runs `cleanUp` and lets the exception
// travel on. Returns what the step returns.
template <class Step, class CleanUp>
auto cleanUpOnFailure(Step&& step, CleanUp&& cleanUp) {
    try {
        return step();
    } catch (...) {
        cleanUp();
        throw;
    }
}

} // namespace win32
