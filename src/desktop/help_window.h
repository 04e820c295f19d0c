#pragma once
// The help windows of the desktop and its dialogs all read one help file.
#include <tui/tv.h>

namespace vintor {

// The help file, looked for in the current directory.
extern const char helpFileName[];

// A help window on `context` of the help file, opened for reading only. The
// window owns the help file and the help file owns the stream; a missing or
// damaged file shows the framework's no-help topic.
THelpWindow* newHelpWindow(ushort context);

} // namespace vintor
