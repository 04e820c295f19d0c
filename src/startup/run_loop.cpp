// The run loop: hosts the desktop and turns every exception that leaves its
// event loop into a box, then resumes, leaves the desktop or ends the process.
#include "run_loop.h"

#include <cstdlib>
#include <exception>
#include <iostream>
#include <sstream>
#include <string>

#include <tui/terminal.h>
#include <tui/tv.h>
#include <win32/hooks.h>

#include "desktop/console_application.h"
#include "crash_diagnostics.h"
#include "shared/exceptions.h"
#include "shared/globals.h"
#include "shared/message_catalog.h"

namespace vintor {

// Shows the framework's message box for the run loop's handlers; a null text
// counts as empty. Returns the command that closed the box.
ushort showRunLoopBox(const TRect& rectangle, const char* text, ushort options);

namespace {

constexpr ushort yesNoBox = mfError | mfYesButton | mfNoButton;   // 0x0301
constexpr ushort okBox = mfError | mfOKButton;                    // 0x0401

TRect runLoopBoxRect() { return TRect(10, 7, 60, 19); }

ushort showBox(const std::ostringstream& text, ushort options) {
    const std::string s = text.str();
    return showRunLoopBox(runLoopBoxRect(), s.c_str(), options);
}

// A Yes answer destroys the application and ends the process with status 1.
[[noreturn]] void endDesktopProcess(ConsoleApplication* application) {
    delete application;
    std::exit(1);
}

// The desktop needs a terminal to draw on: without one it would paint its
// rows as plain text, or run unseen waiting for input that never comes. It
// ends before anything is drawn.
void requireTerminal() {
    const std::string problem = tuiTerminalProblem();
    if (problem.empty())
        return;
    std::cerr << "vintor64: cannot open the desktop: " << problem << std::endl;
    std::exit(1);
}

// Makes an immediate end of the process (the desktop's quit command, a
// catalog failure) hand the terminal back first. Called before the
// application takes the terminal over; adding it again keeps one entry.
void registerTerminalRestore() { win32::addProcessEndHook(&tuiRestoreTerminal); }

// The screen of the input types that open no desktop: the application is
// built all the same, but nothing is drawn, so the terminal (or the file or
// pipe standard output is) is neither taken over nor written to.
class UnseenScreen final : public TDisplayDriver {
public:
    TPoint size() override { return {80, 25}; }
    void flush(const TScreenCell*, int, int) override {}
    void setCursor(int, int, bool, bool) override {}
    bool getEvent(TEvent&, int) override { return false; }
    void suspend() override {}
    void resume() override {}
};

void drawNothing() {
    static UnseenScreen screen;
    if (!TScreen::installedDriver())
        TScreen::setDriver(&screen);
}

// Runs the desktop until it is left; every exception out of the event loop
// gets its box, and the handlers that resume run the loop again.
void runDesktop(ConsoleApplication* application) {
    for (;;) {
        helpLanguage = uiLanguage;
        try {
            application->run();
            return;
        } catch (const VN_Exception_Application& e) {
            std::ostringstream text;
            text << getMessage(msgErrorHeading) << '\n' << e.what() << "\n\n" << getMessage(msgLeaveQuestion);
            if (showBox(text, yesNoBox) == cmYes)
                endDesktopProcess(application);
            return;
        } catch (const VN_Exception_Windows& e) {
            std::ostringstream text;
            text << getMessage(msgSystemErrorHeading) << "\n\n" << e.what();
            showBox(text, okBox);
            return;
        } catch (const VN_Exception_DataBaseWarning& e) {
            std::ostringstream text;
            text << e.what();
            showBox(text, okBox);
        } catch (const VN_Exception_DataBase& e) {
            std::ostringstream text;
            text << getMessage(msgDatabaseErrorHeading) << "\n\n" << e.what();
            showBox(text, okBox);
            return;
        } catch (const VN_Exception_ParserError&) {
            return;
        } catch (...) {
            std::ostringstream text;
            text << getMessage(msgErrorHeading) << '\n' << getMessage(msgUnknownErrorText) << '\n'
                 << getMessage(msgLeaveQuestion);
            if (showBox(text, yesNoBox) == cmYes)
                endDesktopProcess(application);
        }
    }
}

} // namespace

ushort showRunLoopBox(const TRect& rectangle, const char* text, ushort options) {
    return messageBoxRect(rectangle, text ? text : "", options);
}

void runConsoleApplication(ArgumentList arguments, int inputFileType) {
    if (inputFileType == ftExe)
        requireTerminal();
    // The application takes the terminal as it is being built, and its menu
    // bar and status line already ask the catalog, whose failure ends the
    // process at once: the terminal must be handed back from then on.
    registerTerminalRestore();
    if (inputFileType != ftExe)
        drawNothing();
    auto* application = new ConsoleApplication(arguments);
    if (inputFileType == ftExe) {
        runDesktop(application);
        return;
    }
    // The input types 3 to 8 open no desktop: the crash diagnostics are
    // installed here, once per process, and the run loop returns.
    if (crashHandlersInstalled == 0) {
        crashHandlersInstalled = 1;
        installCrashHandlers();
    }
}

} // namespace vintor
