// The console application: assembling the desktop, the idle work, the run and
// the release of what no view owns.
#include "desktop/console_application.h"

#include <xbase/xbase.h>

#include "desktop/app_globals.h"
#include "desktop/clock_view.h"
#include "new_project_data.h"
#include "workspace/workspace_globals.h"

namespace vintor {

Boolean isTileable(TView* view, void*) { return (view->options & ofTileable) != 0; }

ConsoleApplication::ConsoleApplication(const ArgumentList& arguments)
    : TProgInit(&ConsoleApplication::initStatusLine, &ConsoleApplication::initMenuBar,
                &TProgram::initDeskTop) {
    TRect r = getExtent();
    r.a.x = r.b.x - 9;
    r.b.y = r.a.y + 1;
    clock = new TClockView(r);
    clock->growMode = gfGrowLoX | gfGrowHiX;
    insert(clock);

    newProjectData = new NewProjectData;

    const std::string& program = arguments.at(0);
    const std::string::size_type cut = program.find_last_of("/\\");
    if (cut == std::string::npos) {
        programFileName = program;
    } else {
        programDirectory = program.substr(0, cut);
        programFileName = program.substr(cut + 1);
    }

    // The data directory is the program's directory as the file system
    // names it. The entry keeps the real names of the process's arguments
    // beside argumentList, whose characters are those shown; a list made in
    // the program holds real names already.
    const bool processArguments = arguments == argumentList && argumentFileNames.size() == arguments.size();
    const std::string& programPath = processArguments ? argumentFileNames.front() : program;
    const std::string::size_type pathCut = programPath.find_last_of("/\\");
    const std::string dataDirectory = pathCut == std::string::npos ? std::string() : programPath.substr(0, pathCut);

    xbaseContext = new xb::xbXBase;
    dataPath = dataDirectory;
    xbaseContext->SetDataDirectory(xb::xbString(dataDirectory));
}

ConsoleApplication::~ConsoleApplication() {
    // The table was made on the context, so the workspace goes first. List
    // boxes do not own their collections; these outlive the catalog and go
    // with the workspace too.
    resetWorkspaceState();
    delete xbaseContext;
    xbaseContext = nullptr;
    // The application is deleted without the framework's shut-down pass, so
    // the clock is deleted here, once.
    delete clock;
    clock = nullptr;
    delete newProjectData;
    newProjectData = nullptr;
}

void ConsoleApplication::idle() {
    TProgram::idle();
    clock->update();
    if (deskTop->firstThat(isTileable, nullptr)) {
        enableCommand(cmTile);
        enableCommand(cmCascade);
    } else {
        disableCommand(cmTile);
        disableCommand(cmCascade);
    }
}

void ConsoleApplication::run() { TProgram::run(); }

} // namespace vintor
