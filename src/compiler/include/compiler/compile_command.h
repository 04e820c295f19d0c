#pragma once
// The compile command (F2): the JIT demonstration, then saving and checking
// the current source file.
#include <string>

struct TEvent;
class TEditWindow;

namespace vintor {

// The body of the desktop's compile command. The desktop hands over what the
// command works on: its current source editor window (saved and redrawn
// first; null when none is open) and the name of its current source file,
// which the statement parser reads.
void compileCurrentSource(TEvent& event, TEditWindow* editorWindow, const std::string& sourceFile);

} // namespace vintor
