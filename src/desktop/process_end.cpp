// Ending the process from the desktop: the Win32 way, through a handle on the
// own process. The terminal is handed back first by the process-end hook that
// the run loop registers.
#include "process_end.h"

#include <windows.h>

namespace vintor {

void terminateOwnProcess() {
    HANDLE process = OpenProcess(PROCESS_TERMINATE, FALSE, GetCurrentProcessId());
    if (!process)
        return;
    TerminateProcess(process, 9);
    CloseHandle(process);
}

} // namespace vintor
