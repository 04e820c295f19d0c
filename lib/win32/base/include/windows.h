#pragma once
// The platform layer read like <windows.h>: the Win32 names the program uses,
// on POSIX. It lives with the base part and pulls in the headers of each other
// part that the including target links: a part's headers are visible only to
// the targets that link it, so a file cannot use windows or crash handling
// through this header without its target linking the part that provides them.
#include <win32/base.h>
#include <win32/hooks.h>
#include <win32/kernel32.h>
#include <win32/messagebox.h>
#include <win32/shell32.h>

#if __has_include(<win32/user32.h>)
#include <win32/user32.h>
#include <win32/gdi32.h>
#include <win32/comctl32.h>
#include <win32/resources.h>
#endif

#if __has_include(<win32/crash.h>)
#include <win32/imagehlp.h>
#include <win32/crash.h>
#endif
