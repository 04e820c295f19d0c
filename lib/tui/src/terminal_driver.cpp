/*
 * Drives a terminal for the framework's display interface. The constructor picks the descriptors,
 * makes the character type UTF-8 and lets curses set the modes and load terminfo, while
 * TerminalOutput draws the cells. getEvent loops in a fixed order: a screen change first, then a
 * decoded key, then a poll on the input and the resize pipe until the deadline. A SIGWINCH handler
 * sets a flag and writes to that pipe; flush and takeScreenChange both consume it. The restore
 * hooks and the resize pipe exist only when the driver owns the process.
 */
#include "terminal_driver.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <clocale>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <string>
#include <strings.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include "input_decoder.h"
#include "terminal_curses.h"
#include "terminal_output.h"
#include "terminal_restore.h"
#include "tui/commands.h"
#include "tui/terminal.h"

namespace {

using Clock = std::chrono::steady_clock;

// A lone ESC is the Esc key when nothing follows within this time; the rest
// of a key's sequence arrives in the same read or within a few milliseconds.
constexpr auto escapeWait = std::chrono::milliseconds(25);

// Mode 1002 reports clicks and motion while a button is held, and 1006 gives SGR coordinates; the
// off string clears them in reverse order and also clears 1000.
const char mouseOn[] = "\x1b[?1002h\x1b[?1006h";
const char mouseOff[] = "\x1b[?1006l\x1b[?1002l\x1b[?1000l";
// Bracketed paste: a pasted text arrives between marks, as text, not as keys.
const char pasteOn[] = "\x1b[?2004h";
const char pasteOff[] = "\x1b[?2004l";

// Size changes arrive as SIGWINCH; the handler wakes the input wait.
std::atomic<int> resizeWriteFd{-1};
// -1 until watchResizes succeeds, which also means the SIGWINCH handler is not ours.
int resizeReadFd = -1;
// Cleared with exchange by flush or takeScreenChange, so only one of them acts on a given signal.
std::atomic<bool> resizeSignalled{false};

// Only an atomic store and a write to a non-blocking pipe; errno is restored so the interrupted
// code sees its own. A full pipe only fails the write, and the flag is already set.
void onResize(int) {
    const int savedErrno = errno;
    resizeSignalled.store(true);
    const int fd = resizeWriteFd.load();
    if (fd >= 0) {
        const char byte = 1;
        [[maybe_unused]] ssize_t ignored = write(fd, &byte, 1);
    }
    errno = savedErrno;
}

// Runs once. If SIGWINCH already has a handler (SA_SIGINFO or anything but the default), the pipe
// is closed and that handler stays. The write end is stored before sigaction, so a signal arriving
// right after installation finds the pipe.
void watchResizes() {
    if (resizeReadFd >= 0)
        return;
    int fds[2];
    if (pipe2(fds, O_NONBLOCK | O_CLOEXEC) != 0)
        return;
    struct sigaction old {};
    sigaction(SIGWINCH, nullptr, &old);
    if ((old.sa_flags & SA_SIGINFO) || old.sa_handler != SIG_DFL) {
        close(fds[0]);
        close(fds[1]);
        return;
    }
    resizeReadFd = fds[0];
    resizeWriteFd.store(fds[1]);
    struct sigaction action {};
    action.sa_handler = onResize;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGWINCH, &action, nullptr);
}

bool isUtf8(const char* codeset) {
    return codeset && (strcasecmp(codeset, "UTF-8") == 0 || strcasecmp(codeset, "utf8") == 0);
}

// Glyphs and typed characters need a UTF-8 character type. Only LC_CTYPE is
// touched: numbers and messages keep the C locale.
void useUtf8Characters() {
    // The environment's locale is kept when its codeset is UTF-8; otherwise C.UTF-8 is tried, then
    // C.utf8. If both fail, LC_CTYPE stays as the first call left it.
    if (std::setlocale(LC_CTYPE, "") && isUtf8(nl_langinfo(CODESET)))
        return;
    if (!std::setlocale(LC_CTYPE, "C.UTF-8"))
        std::setlocale(LC_CTYPE, "C.utf8");
}

// Returns the raw string, padding delays included; empty when absent or when `name` is not a
// string capability.
std::string capability(const char* name) {
    const char* s = tigetstr(const_cast<char*>(name));
    return s && s != reinterpret_cast<const char*>(-1) ? s : "";
}

class TerminalDriver final : public TDisplayDriver {
public:
    explicit TerminalDriver(const TerminalConnection& connection);
    ~TerminalDriver() override;

    TPoint size() override { return {width_, height_}; }
    void flush(const TScreenCell* cells, int width, int height) override;
    void setCursor(int x, int y, bool visible, bool block) override;
    bool getEvent(TEvent& event, int timeoutMs) override;
    void suspend() override;
    void resume() override;

private:
    void takeTerminal();
    void giveTerminalBack();
    bool followTerminalSize();
    bool takeScreenChange(TEvent& event);
    void readInput(short revents);

    // When false, no restore hooks, resize pipe or saved modes are used, and giving the terminal
    // back only writes reset_.
    bool ownsProcess_;
    // A size given by the connection is kept: the terminal's own size is never read.
    bool fixedSize_;
    // ttyFd_ is the output when it is a tty, else the input, else -1; the modes and the size are
    // read through it.
    int inputFd_, outputFd_, ttyFd_;
    int width_ = 0, height_ = 0;
    SCREEN* screen_ = nullptr;
    std::string enter_, reset_;
    TerminalOutput output_;
    InputDecoder decoder_;
    // Start of the escape wait: the moment of the last successful read.
    Clock::time_point lastInput_{};
    // Turned off at end of input or on an error, so poll stops watching a descriptor that would
    // report ready forever.
    bool inputOpen_ = true;
    bool suspended_ = false;
    // Set when the size changed; reported once as cmScreenChanged.
    bool screenChanged_ = false;
};

TerminalDriver::TerminalDriver(const TerminalConnection& connection)
    : ownsProcess_(connection.ownsProcess),
      fixedSize_(connection.width > 0 && connection.height > 0) {
    std::FILE* in = connection.input ? connection.input : stdin;
    std::FILE* out = connection.output ? connection.output : stdout;
    inputFd_ = fileno(in);
    outputFd_ = fileno(out);
    // The output is preferred, so a redirected stdin still leaves the output's tty.
    ttyFd_ = isatty(outputFd_) ? outputFd_ : isatty(inputFd_) ? inputFd_ : -1;

    useUtf8Characters();
    std::fflush(stdout);  // lines printed before stay before the screen
    if (ownsProcess_) {
        // Before curses starts, so that curses leaves these signals to us.
        installTerminalRestoreHooks();
        watchResizes();
    }
    termios saved{};
    // Read before curses changes anything, so the restoration sets the modes the program found.
    const bool haveSaved = ttyFd_ >= 0 && tcgetattr(ttyFd_, &saved) == 0;

    // Curses sets the terminal up (terminfo, modes, the full-screen mode);
    // the cells are written by TerminalOutput with the terminal's own
    // sequences, because curses' update ends every write with an attribute
    // reset that costs more than a changed clock.
    const char* term = connection.term ? connection.term : std::getenv("TERM");
    if (term && *term)
        screen_ = newterm(term, out, in);
    // An unknown or empty TERM falls back to xterm-256color; the process exits only if that entry
    // is missing too.
    if (!screen_)
        screen_ = newterm("xterm-256color", out, in);
    if (!screen_) {
        std::fprintf(stderr, "Error opening terminal: %s.\n", term ? term : "unknown");
        std::exit(1);
    }
    set_term(screen_);
    raw();
    noecho();
    nonl();
    keypad(stdscr, FALSE);  // keys are decoded from the bytes themselves
    meta(stdscr, TRUE);
    intrflush(stdscr, FALSE);
    curs_set(0);  // also sends what curses prepared for the terminal
    // COLS and LINES are curses' view of the size after newterm.
    width_ = fixedSize_ ? connection.width : COLS;
    height_ = fixedSize_ ? connection.height : LINES;
    output_.setTerminalSize(width_, height_);

    // enter_ is sent again on resume. reset_ leaves the alternate screen (rmcup) last, after
    // mouse, paste, attributes and cursor are reset.
    enter_ = capability("smcup") + mouseOn + pasteOn;
    reset_ = std::string(mouseOff) + pasteOff + capability("Se") + capability("sgr0") + capability("cnorm") +
             capability("rmkx") + capability("rmcup");
    if (ownsProcess_)
        armTerminalRestore(outputFd_, ttyFd_, haveSaved ? &saved : nullptr, reset_);
    // start() loads the output's capabilities and clears the screen; mouse and paste reporting are
    // turned on after it.
    output_.start(outputFd_);
    output_.send(mouseOn);
    output_.send(pasteOn);
}

// A suspended driver has already given the terminal back, so it is not done twice.
TerminalDriver::~TerminalDriver() {
    if (!suspended_)
        giveTerminalBack();
    delscreen(screen_);
}

// Owning the process, the shared restoration writes the reset bytes and sets the saved modes;
// otherwise only reset_ is written and the modes are not touched here.
void TerminalDriver::giveTerminalBack() {
    if (ownsProcess_)
        tuiRestoreTerminal();
    else
        output_.send(reset_);
}

// A pending resize is followed before drawing, so the frame is clipped to the new size at once.
void TerminalDriver::flush(const TScreenCell* cells, int width, int height) {
    if (suspended_)
        return;
    if (resizeSignalled.exchange(false))
        followTerminalSize();  // the framework hears of it at its next getEvent
    output_.write(cells, width, height);
}

void TerminalDriver::setCursor(int x, int y, bool visible, bool block) {
    if (!suspended_)
        output_.setCursor(x, y, visible, block);
}

// True when the size changed.
bool TerminalDriver::followTerminalSize() {
    // False when the size is fixed, there is no tty, the ioctl fails or it reports a zero
    // dimension. From 80x24 to 100x30, the new size is stored, screenChanged_ is set and the
    // screen is cleared.
    if (fixedSize_ || ttyFd_ < 0)
        return false;
    winsize ws{};
    if (ioctl(ttyFd_, TIOCGWINSZ, &ws) != 0 || ws.ws_row == 0 || ws.ws_col == 0)
        return false;
    if (ws.ws_row == height_ && ws.ws_col == width_)
        return false;
    width_ = ws.ws_col;
    height_ = ws.ws_row;
    screenChanged_ = true;
    output_.setTerminalSize(width_, height_);
    output_.reset();  // a resized terminal may have moved or lost anything
    return true;
}

bool TerminalDriver::takeScreenChange(TEvent& event) {
    // The pipe is non-blocking, so the loop ends when it is empty. While suspended the signal is
    // consumed but not followed; resume reads the size itself.
    if (ownsProcess_ && resizeReadFd >= 0) {
        char bytes[64];
        bool signalled = false;
        while (read(resizeReadFd, bytes, sizeof bytes) > 0)
            signalled = true;
        const bool flagged = resizeSignalled.exchange(false);
        if ((signalled || flagged) && !suspended_)
            followTerminalSize();
    }
    if (!screenChanged_)
        return false;
    screenChanged_ = false;
    event = {};
    event.what = evCommand;
    event.message.command = cmScreenChanged;
    event.message.infoPtr = nullptr;
    return true;
}

// Up to 4096 bytes per read. EINTR and EAGAIN leave the input open for the next poll; a zero read
// (end of input) or any other error closes it. A hangup or error without POLLIN closes it too.
void TerminalDriver::readInput(short revents) {
    if (revents & POLLIN) {
        char bytes[4096];
        const ssize_t n = read(inputFd_, bytes, sizeof bytes);
        if (n > 0) {
            decoder_.feed(bytes, std::size_t(n));
            lastInput_ = Clock::now();
            return;
        }
        if (n < 0 && (errno == EINTR || errno == EAGAIN))
            return;
        inputOpen_ = false;  // end of input: stop watching it, or the wait would spin
        return;
    }
    if (revents & (POLLHUP | POLLERR | POLLNVAL))
        inputOpen_ = false;
}

// A negative timeout waits with no deadline. The deadline is only checked from the second pass, so
// a timeout of 0 still polls once: decode, poll with 0 ms, read, then decode again and return
// false.
bool TerminalDriver::getEvent(TEvent& event, int timeoutMs) {
    const Clock::time_point deadline =
        timeoutMs < 0 ? Clock::time_point::max() : Clock::now() + std::chrono::milliseconds(timeoutMs);
    for (bool first = true;; first = false) {
        if (takeScreenChange(event))
            return true;
        const Clock::time_point now = Clock::now();
        // An incomplete sequence older than escapeWait is handed over as it stands, such as a lone
        // ESC read as the Esc key.
        const bool expired = decoder_.waiting() && now - lastInput_ >= escapeWait;
        if (decoder_.next(event, expired))
            return true;
        if (!first && now >= deadline)
            return false;

        Clock::time_point until = deadline;
        // An incomplete sequence shortens the wait to the end of its escape wait.
        if (decoder_.waiting())
            until = std::min(until, lastInput_ + escapeWait);
        int ms = -1;
        if (until != Clock::time_point::max()) {
            // Rounded up so poll does not wake a fraction early and spin; capped at one day to fit
            // an int.
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(until - now).count();
            ms = left <= 0 ? 0 : int(std::min<long long>(left, 24 * 3600 * 1000));
        }
        pollfd fds[2];
        int count = 0;
        if (inputOpen_)
            fds[count++] = {inputFd_, POLLIN, 0};
        if (ownsProcess_ && resizeReadFd >= 0)
            fds[count++] = {resizeReadFd, POLLIN, 0};
        // With nothing to watch and no timeout, poll would block for ever.
        if (count == 0 && ms < 0)
            return false;
        const int ready = poll(fds, nfds_t(count), ms);
        // EINTR, such as a SIGWINCH, goes round the loop again; any other poll error ends the
        // call.
        if (ready < 0 && errno != EINTR)
            return false;
        // fds[0] is the input only while inputOpen_; the resize pipe is drained by
        // takeScreenChange at the top of the loop.
        if (ready > 0 && inputOpen_ && fds[0].revents)
            readInput(fds[0].revents);
    }
}

void TerminalDriver::suspend() {
    if (suspended_)
        return;
    giveTerminalBack();
    suspended_ = true;
}

// The modes are saved again before curses restores its own, so the restoration gives back what the
// shell set during the suspension. If the size changed, followTerminalSize has already cleared the
// screen and the next frame is drawn whole; otherwise the last frame is repainted.
void TerminalDriver::resume() {
    if (!suspended_)
        return;
    suspended_ = false;
    termios saved{};
    const bool haveSaved = ttyFd_ >= 0 && tcgetattr(ttyFd_, &saved) == 0;
    reset_prog_mode();  // the modes curses set up: raw, no echo
    output_.send(enter_);
    if (ownsProcess_)
        armTerminalRestore(outputFd_, ttyFd_, haveSaved ? &saved : nullptr, reset_);
    if (!followTerminalSize())
        output_.repaint();
}

}  // namespace

std::unique_ptr<TDisplayDriver> openTerminalDriver(const TerminalConnection& connection) {
    return std::make_unique<TerminalDriver>(connection);
}

// Hands ownership to the caller, with the default connection.
TDisplayDriver* createTerminalDriver() { return openTerminalDriver(TerminalConnection{}).release(); }
