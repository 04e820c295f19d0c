// TApplication: takes the screen over; tile, cascade and the shell.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <sys/wait.h>
#include <unistd.h>
#include "tui/application.h"
#include "tui/desktop.h"
#include "tui/screen.h"

TScreenInit::TScreenInit() { TScreen::init(); }

// Passes the three factory methods so the program builds its status line, menu bar and desktop
// through them.
TApplication::TApplication()
    : TProgInit(&TApplication::initStatusLine, &TApplication::initMenuBar, &TApplication::initDeskTop) {}

TApplication::~TApplication() { TScreen::done(); }

void TApplication::suspend() { TScreen::suspend(); }

void TApplication::resume() {
    TScreen::resume();
    setScreenMode(0);
}

// Tile and cascade use the desktop's area when there is a desktop, otherwise the application's
// own.
TRect TApplication::getTileRect() { return deskTop ? deskTop->getExtent() : getExtent(); }

void TApplication::cascade() {
    if (deskTop)
        deskTop->cascade(getTileRect());
}

void TApplication::tile() {
    if (deskTop)
        deskTop->tile(getTileRect());
}

void TApplication::writeShellMsg() { std::printf("Type EXIT to return...\n"); }

void TApplication::dosShell() {
    suspend();
    writeShellMsg();
    // Flushes stdout before fork, so the message is written once and ahead of the shell's output.
    std::fflush(stdout);
    // The shell is taken from COMSPEC, then SHELL, then /bin/sh; an empty variable counts as
    // unset.
    const char* shell = std::getenv("COMSPEC");
    if (!shell || !*shell)
        shell = std::getenv("SHELL");
    if (!shell || !*shell)
        shell = "/bin/sh";
    pid_t pid = fork();
    if (pid == 0) {
        execl(shell, shell, static_cast<char*>(nullptr));
        // If exec fails the child exits with 127 without running the parent's exit handlers.
        _exit(127);
    }
    if (pid > 0) {
        int status;
        // Waits again when interrupted by a signal. If fork failed, nothing is waited for and the
        // screen is simply resumed.
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }
    resume();
}

void TApplication::handleEvent(TEvent& event) {
    TProgram::handleEvent(event);
    if (event.what != evCommand)
        return;
    switch (event.message.command) {
    case cmDosShell:
        dosShell();
        break;
    case cmCascade:
        cascade();
        break;
    case cmTile:
        tile();
        break;
    default:
        return;
    }
    // Only the three commands handled here are cleared; any other command leaves through the
    // default branch untouched.
    clearEvent(event);
}
