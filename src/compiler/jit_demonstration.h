#pragma once
// The compile command's opening demonstration of run-time code generation:
// a small function, built with asmjit, that calls the internal functions by
// their registered names; its listing is shown, then it runs once.
#include <string>

#include <asmjit/x86.h>

namespace vintor {

// Emits, into the function open in `compiler`, a call of the internal
// function registered under `name`; without such an entry the box
// "internal function not found." is shown and nothing is emitted.
void emitInternalCall(asmjit::x86::Compiler& compiler, const std::string& name);

// Refills the name map, builds the function, shows its listing and calls it.
// The asmjit objects stay until releaseJitDemonstration (or the next run).
void runJitDemonstration();
// Destroys the last run's objects: compiler, logger, code holder, runtime,
// and with the runtime the generated function.
void releaseJitDemonstration();

} // namespace vintor
