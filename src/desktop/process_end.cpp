// Ending the process from the desktop: the Win32 way, through a handle on the
// own process, with the terminal handed back first.
#include "desktop/process_end.h"

#include <windows.h>
#include <win32/hooks.h>

#include <tui/terminal.h>

namespace vintor {

void terminateOwnProcess() {
    HANDLE process = OpenProcess(PROCESS_TERMINATE, FALSE, GetCurrentProcessId());
    if (!process)
        return;
    TerminateProcess(process, 9);
    CloseHandle(process);
}

void registerTerminalRestore() { win32::addProcessEndHook(&tuiRestoreTerminal); }

} // namespace vintor
