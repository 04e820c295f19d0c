#pragma once
// The holders of the launcher road and the text-mode start-up callback.
#include "gui/launcher_window.h"

namespace vintor {

class LauncherDesktop {
public:
    LauncherDesktop();    // prints "Desktop", then runs the launcher (Normal)
    Normal* normal;       // not owned: the start-up callback releases it
};

class LauncherWindows {
public:
    LauncherWindows();
    ~LauncherWindows();   // prints "dtor Windows"
    LauncherDesktop* desktop;
};

class LauncherApplication {
public:
    LauncherApplication();    // prints the three opening lines, then builds the chain
    ~LauncherApplication();   // prints "dtor Application"
    LauncherWindows* windows;
};

// The start-up callback of the two text-mode buttons: runs the desktop and
// ends the process with status 1.
[[noreturn]] void startTextInterface(Normal* normal, int language);

} // namespace vintor
