// The C run time's system as Windows answers it: the command interpreter's
// exit code, not a wait status.
#include <cstdlib>
#include <sys/wait.h>

#include <win32/crt_signals.h>

namespace crt {

int system(const char* command) {
    const int status = std::system(command);
    if (!command) return status;   // nonzero when a command interpreter exists
    if (status == -1) return -1;
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return -1;
}

} // namespace crt
