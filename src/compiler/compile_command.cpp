#include "compiler/compile_command.h"

#include <tui/tv.h>

namespace vintor {

void compileCurrentSource(TEvent& event) {
    TProgram::application->clearEvent(event);
}

} // namespace vintor
