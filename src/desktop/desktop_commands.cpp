// The desktop's command dispatch: the framework first, then the commands of
// the desktop itself.
#include "desktop_commands.h"
#include "desktop/help_window.h"

#include <ios>

#include "compiler/compile_command.h"
#include "ascii_chart.h"
#include "desktop/commands.h"
#include "desktop/console_application.h"
#include "desktop/my_memo_editor.h"
#include "new_project_dialog.h"
#include "process_end.h"
#include "shared/exceptions.h"
#include "shared/message_catalog.h"
#include "workspace/workspace_globals.h"

namespace vintor {

const char aboutText[] = "\x03" "Kestrem 0.0.1\n\n\x03" "Written by the vintor64 team";


void ConsoleApplication::handleEvent(TEvent& event) {
    // The framework sees each event first. Every event that is not a command is then cleared here,
    // so none passes on.
    TApplication::handleEvent(event);
    if (event.what != evCommand) {
        clearEvent(event);
        return;
    }

    switch (event.message.command) {
    case cmAbout:
        messageBox(aboutText, mfInformation | mfOKButton);
        clearEvent(event);
        break;

    case cmNewProject: {
        // validView yields null for a view that cannot be used. For the new-project dialog this
        // raises an error, while a failed ASCII chart below is passed over quietly.
        TView* dialog = validView(new TNewProjectDialog);
        if (!dialog)
            throw VN_Exception_Application(getMessage(msgViewInvalid), 1, 1);
        deskTop->insert(dialog);
        clearEvent(event);
        break;
    }

    case cmShowHelp: {
        // The event is cleared only when openHelpOnce reports true. Otherwise it stays set.
        if (openHelpOnce(helpReentryFlag, [] { return ushort(hcNoContext); }))
            clearEvent(event);
        break;
    }

    case cmCompile:
        // The event goes to compileCurrentSource, which decides itself whether to clear it.
        compileCurrentSource(event, currentEditor, currentSourceFile);
        break;

    case cmQuitConfirm:
        // Only Yes ends the process. Any other answer leaves the event uncleared.
        if (messageBox(getMessage(msgQuitQuestion).c_str(), mfWarning | mfYesButton | mfNoButton) == cmYes)
            terminateOwnProcess();
        break;

    case cmAsciiChart: {
        if (TView* chart = validView(new TAsciiChart)) {
            chart->helpCtx = 1;
            deskTop->insert(chart);
        }
        clearEvent(event);
        break;
    }

    // Other commands are left uncleared.
    default:
        break;
    }
}

} // namespace vintor
