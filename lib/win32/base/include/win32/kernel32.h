#pragma once
// kernel32: the process's command line and module, process handles and their
// end, directory creation, the last error and its text, local memory.
#include <string>

#include <win32/base.h>

// ---- process entry ---------------------------------------------------------------------
// The program's entry, called by the layer's main with the module handle, no
// previous instance, the command line after the program name and
// SW_SHOWDEFAULT; its result is the process's exit status.
int WINAPI WinMain(HINSTANCE instance, HINSTANCE previousInstance, LPSTR commandLine, int showCommand);

// ---- command line and module ---------------------------------------------------------
// The command line as Windows would have it: the process's arguments decoded
// from UTF-8 into UTF-16 units and joined with the quoting that
// CommandLineToArgvW undoes exactly. The same pointer for the whole run.
LPWSTR GetCommandLineW();
// The same line in 8 bits (each unit's low byte), as WinMain receives its
// tail after the program name.
LPSTR GetCommandLineA();
// The executable's module handle for NULL; other names are not known (NULL,
// ERROR_MOD_NOT_FOUND).
HMODULE GetModuleHandleA(LPCSTR moduleName);

// Releases a block handed out by the layer (CommandLineToArgvW's array).
// NULL on success, as Windows returns.
HLOCAL LocalFree(HLOCAL memory);

// ---- processes -------------------------------------------------------------------------
constexpr DWORD PROCESS_TERMINATE = 0x0001;
constexpr DWORD PROCESS_QUERY_INFORMATION = 0x0400;
constexpr DWORD PROCESS_ALL_ACCESS = 0x001FFFFF;

DWORD GetCurrentProcessId();
DWORD GetCurrentThreadId();
// The pseudo handles (HANDLE)-1 and (HANDLE)-2; CloseHandle accepts them.
HANDLE GetCurrentProcess();
HANDLE GetCurrentThread();
HANDLE OpenProcess(DWORD desiredAccess, BOOL inheritHandle, DWORD processId);
// On the own process: the process-end hooks run (win32/hooks.h), then the
// process ends at once with `exitCode`: no exit-time destructors, no stdio
// flush. Another process is killed; its exit code cannot be chosen here.
BOOL TerminateProcess(HANDLE process, UINT exitCode);
BOOL CloseHandle(HANDLE object);
// Ends the own process like the C run time's exit (destructors run).
[[noreturn]] void ExitProcess(UINT exitCode);

// ---- directories -------------------------------------------------------------------------
// Creates one directory ('\' read as '/'). The attributes are ignored.
BOOL CreateDirectoryA(LPCSTR pathName, LPSECURITY_ATTRIBUTES attributes);

// ---- test hooks (not part of Windows) -------------------------------------------------------
namespace win32 {
// Records the process's arguments; the layer's main calls it before WinMain.
void setProcessArguments(int argc, const char* const* argv);
// Replaces the command line GetCommandLineW returns (tests of the option reader).
void setCommandLineForTest(const std::u16string& line);
// The next OpenProcess fails with ERROR_ACCESS_DENIED.
void failNextOpenProcess();
} // namespace win32
