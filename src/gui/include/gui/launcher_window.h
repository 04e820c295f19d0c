#pragma once
// The launcher: a small window with four buttons that choose the language and
// the text-mode or graphical interface.
#include <cstddef>
#include <functional>
#include <string>

#include <windows.h>

namespace vintor {

class Normal;

// What the launcher starts: called with the launcher object, which it
// releases, and the chosen language.
using StartupCallback = std::function<void(Normal*, int)>;
extern StartupCallback startupCallback;

// The start of the two text-mode buttons. The text-mode desktop lies outside
// the graphical front end: the process entry hands its start over
// (startTextInterface) before it runs the launcher.
extern StartupCallback textInterfaceStart;

enum LauncherButtonId : int {
    idEnglishText = 2001,
    idEnglishGraphical = 2002,
    idGermanText = 2003,
    idGermanGraphical = 2004,
};

// Constructing it is the whole launcher run: the window, its loop, and then
// the chosen start-up callback, which releases the object while the
// constructor still runs.
class Normal {
public:
    Normal();

    // The callback releases the object from inside its constructor. When an
    // exception then leaves the constructor, the new-expression must not
    // release the memory a second time.
    static void* operator new(std::size_t size);
    static void operator delete(void* memory);
};

LRESULT launcherWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
HWND createLauncherButton(HWND parent, int y, int id, const std::string& text);
void chooseStart(HWND window, int language, StartupCallback callback);
void startGraphicalInterface(Normal* launcher, int language);

} // namespace vintor
