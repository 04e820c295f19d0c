// The road without arguments: the holder chain that runs the launcher, the
// text-mode start, and the message loop of the graphical tool window.
#include "launcher_road.h"

#include <cstdlib>
#include <iostream>
#include <vector>

#include "gui/gui_globals.h"
#include "gui/procedure_failure.h"
#include "shared/globals.h"
#include "launcher_holders.h"
#include "run_loop.h"

namespace vintor {

LauncherDesktop::LauncherDesktop() {
    std::cout << "Desktop" << std::endl;
    normal = new Normal;
}

// A constructor that fails releases what it made so far without the closing
// lines: the destructors below run only for a chain that stands.
LauncherWindows::LauncherWindows() : desktop(new LauncherDesktop) {}

LauncherWindows::~LauncherWindows() {
    std::cout << "dtor Windows" << std::endl;
    delete desktop;
}

LauncherApplication::LauncherApplication() : windows(nullptr) {
    std::cout << "Application Template: " << std::endl;
    std::cout << "argc: " << argumentList.size() << std::endl;
    std::cout << "argv: " << std::endl;
    windows = new LauncherWindows;
}

LauncherApplication::~LauncherApplication() {
    std::cout << "dtor Application" << std::endl;
    delete windows;
}

void startTextInterface(Normal* normal, int language) {
    std::cout << "starting tui... " << language << std::endl;
    if (normal) delete normal;
    runConsoleApplication(ArgumentList(argumentList), ftExe);
    std::exit(1);
}

namespace {

// Points guiCaptionList at the captions for as long as the loop runs, also
// when a failure leaves it.
class CaptionListInUse {
public:
    explicit CaptionListInUse(std::vector<std::string>* captions) { guiCaptionList = captions; }
    ~CaptionListInUse() { guiCaptionList = nullptr; }
};

} // namespace

int runLauncherRoad() {
    uiLanguage = 1;
    textInterfaceStart = startTextInterface;
    // Runs the launcher; the text-mode choice never comes back from here.
    LauncherApplication application;

    guiWindowTitle = "Tabuldesk";
    SetWindowTextA(guiWindow, guiWindowTitle.c_str());
    rethrowProcedureFailure();
    {
        std::vector<std::string> captions{"File", "Edit", "Tools"};
        CaptionListInUse inUse(&captions);
        while (GetMessageA(&guiMessage, nullptr, 0, 0) > 0) {
            TranslateMessage(&guiMessage);
            DispatchMessageA(&guiMessage);
            rethrowProcedureFailure();
        }
    }
    return 1;   // the application's destructor prints its two lines first
}

} // namespace vintor
