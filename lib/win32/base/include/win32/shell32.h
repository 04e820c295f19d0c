#pragma once
// shell32: splitting a wide command line into arguments.
#include <win32/base.h>

// Splits `commandLine` by the rules of Windows: blanks outside quotes separate
// arguments; 2n backslashes before a quote give n backslashes and toggle
// quoting, 2n+1 give n and a literal quote; "" inside quotes is a literal
// quote; the first argument is read without backslash processing. An empty
// line gives the executable's path alone. The result is one block (pointers
// and texts) to release with LocalFree; *numArgs receives the count. NULL with
// ERROR_INVALID_PARAMETER when numArgs is NULL.
LPWSTR* CommandLineToArgvW(LPCWSTR commandLine, int* numArgs);
