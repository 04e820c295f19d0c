// The own module and process, process handles, and directory creation.
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <mutex>
#include <set>
#include <string>

#include <dlfcn.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <win32/hooks.h>
#include <win32/kernel32.h>

namespace {

// A handle from OpenProcess: the process it names.
struct ProcessHandle {
    // A handle is the heap address of one of these; it is valid only while openHandles holds it.
    pid_t pid;
};

// Guards openHandles and failOpenProcess.
std::mutex handlesLock;
std::set<ProcessHandle*> openHandles;
// Set by failNextOpenProcess and consumed by the next OpenProcess call, which then fails once with
// ERROR_ACCESS_DENIED.
bool failOpenProcess = false;

// Pseudo-handles that never enter openHandles: CloseHandle accepts both, TerminateProcess only the
// process one.
HANDLE const currentProcess = reinterpret_cast<HANDLE>(static_cast<LONG_PTR>(-1));
HANDLE const currentThread = reinterpret_cast<HANDLE>(static_cast<LONG_PTR>(-2));

// dladdr on this object's address yields the base of the module that holds the program.
int anchor;   // an object of the program itself, to find its module

} // namespace

namespace win32 {
void failNextOpenProcess() {
    std::lock_guard guard(handlesLock);
    failOpenProcess = true;
}
} // namespace win32

HMODULE GetModuleHandleA(LPCSTR moduleName) {
    if (moduleName) {
        SetLastError(ERROR_MOD_NOT_FOUND);
        return nullptr;
    }
    Dl_info info{};
    if (dladdr(&anchor, &info) && info.dli_fbase) return static_cast<HMODULE>(info.dli_fbase);
    return reinterpret_cast<HMODULE>(&anchor);
}

DWORD GetCurrentProcessId() { return static_cast<DWORD>(getpid()); }
DWORD GetCurrentThreadId() { return static_cast<DWORD>(gettid()); }
HANDLE GetCurrentProcess() { return currentProcess; }
HANDLE GetCurrentThread() { return currentThread; }

// Access rights and inheritance are ignored. kill with signal 0 only checks that the process
// exists and may be signalled. Every call allocates a new handle, so two opens of one pid must be
// closed twice.
HANDLE OpenProcess(DWORD, BOOL, DWORD processId) {
    std::lock_guard guard(handlesLock);
    if (failOpenProcess) {
        failOpenProcess = false;
        SetLastError(ERROR_ACCESS_DENIED);
        return nullptr;
    }
    pid_t pid = static_cast<pid_t>(processId);
    if (processId == 0 || (kill(pid, 0) != 0 && errno == ESRCH)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    if (kill(pid, 0) != 0 && errno == EPERM) {
        SetLastError(ERROR_ACCESS_DENIED);
        return nullptr;
    }
    auto* handle = new ProcessHandle{pid};
    openHandles.insert(handle);
    return handle;
}

BOOL TerminateProcess(HANDLE process, UINT exitCode) {
    pid_t pid;
    if (process == currentProcess) {
        pid = getpid();
    } else {
        std::lock_guard guard(handlesLock);
        // The lock is released when this block ends, before the process is killed or exited.
        auto it = openHandles.find(static_cast<ProcessHandle*>(process));
        if (it == openHandles.end()) {
            SetLastError(ERROR_INVALID_HANDLE);
            return FALSE;
        }
        pid = (*it)->pid;
    }
    if (pid == getpid()) {
        // At once, as Windows ends a process: no exit-time destructors, no
        // flushing of the C streams; only the hooks that put the terminal back.
        win32::runProcessEndHooks();
        _exit(static_cast<int>(exitCode));
    }
    // SIGKILL cannot be caught, so the target ends without running any cleanup.
    if (kill(pid, SIGKILL) != 0) {
        SetLastError(errno == EPERM ? ERROR_ACCESS_DENIED : ERROR_INVALID_HANDLE);
        return FALSE;
    }
    return TRUE;
}

// Any handle that is not a pseudo-handle or an open process handle fails with
// ERROR_INVALID_HANDLE.
BOOL CloseHandle(HANDLE object) {
    if (object == currentProcess || object == currentThread) return TRUE;
    std::lock_guard guard(handlesLock);
    auto it = openHandles.find(static_cast<ProcessHandle*>(object));
    if (it == openHandles.end()) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    delete *it;
    openHandles.erase(it);
    return TRUE;
}

// Unlike TerminateProcess, std::exit runs atexit handlers and static destructors.
void ExitProcess(UINT exitCode) { std::exit(static_cast<int>(exitCode)); }

// Only the last path component is created: a missing parent gives ENOENT, reported as
// ERROR_PATH_NOT_FOUND.
BOOL CreateDirectoryA(LPCSTR pathName, LPSECURITY_ATTRIBUTES) {
    if (!pathName) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return FALSE;
    }
    std::string path = pathName;
    for (char& c : path)
        if (c == '\\') c = '/';
    if (mkdir(path.c_str(), 0777) == 0) return TRUE;
    DWORD code;
    switch (errno) {
    case EEXIST: code = ERROR_ALREADY_EXISTS; break;
    case ENOENT:
    case ENOTDIR: code = ERROR_PATH_NOT_FOUND; break;
    case EACCES:
    case EPERM: code = ERROR_ACCESS_DENIED; break;
    case EROFS: code = ERROR_WRITE_PROTECT; break;
    case ENAMETOOLONG: code = ERROR_FILENAME_EXCED_RANGE; break;
    case ENOSPC:
    case EDQUOT: code = ERROR_DISK_FULL; break;
    case ENOMEM: code = ERROR_NOT_ENOUGH_MEMORY; break;
    default: code = ERROR_INVALID_NAME; break;   // EINVAL and the rest
    }
    SetLastError(code);
    return FALSE;
}
