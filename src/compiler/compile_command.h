#pragma once
// The compile command (F2): the JIT demonstration, then saving and checking
// the current source file.
struct TEvent;

namespace vintor {

void compileCurrentSource(TEvent& event);

} // namespace vintor
