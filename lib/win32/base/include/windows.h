#pragma once
// The platform layer read like <windows.h>: the Win32 names the program uses,
// on POSIX.
#include <win32/base.h>
#include <win32/hooks.h>
#include <win32/kernel32.h>
#include <win32/messagebox.h>
#include <win32/shell32.h>

#include <win32/user32.h>
#include <win32/gdi32.h>
#include <win32/comctl32.h>
#include <win32/resources.h>
#include <win32/imagehlp.h>
#include <win32/crash.h>
