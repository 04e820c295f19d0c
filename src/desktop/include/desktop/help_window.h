#pragma once
// The help windows of the desktop and its dialogs all read one help file.
#include <functional>

#include <tui/tv.h>

namespace vintor {

// The help file, looked for in the current directory.
extern const char helpFileName[];

// A help window on `context` of the help file, opened for reading only. The
// window owns the help file and the help file owns the stream; a missing or
// damaged file shows the framework's no-help topic.
THelpWindow* newHelpWindow(ushort context);

// Inserts a help window on the context that `context` gives into the desktop,
// unless `busy` says that its owner is inserting one already: a help command
// that arrives while the window goes in opens no second one. The context is
// asked for only when the window opens. False when it was busy.
bool openHelpOnce(unsigned char& busy, const std::function<ushort()>& context);

} // namespace vintor
