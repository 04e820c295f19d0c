#include "terminal_driver.h"

#include <cerrno>
#include <chrono>
#include <clocale>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <langinfo.h>
#include <poll.h>
#include <string>
#include <strings.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include "repeat_probe.h"
#include "timed_input.h"
#include "terminal_curses.h"
#include "terminal_output.h"
#include "terminal_modes.h"
#include "terminal_restore.h"
#include "terminal_signals.h"
#include "terminal_wake.h"
#include "terminfo.h"
#include "terminfo_keys.h"
#include "tui/screen.h"
#include "tui/commands.h"
#include "tui/terminal.h"

namespace {

using Clock = TimedInput::Clock;

// How long the start waits for the terminal to say whether it repeats
// characters; a terminal nearby answers within a few milliseconds.
constexpr auto repeatAnswerWait = std::chrono::milliseconds(200);

bool isUtf8(const char* codeset) {
    return codeset && (strcasecmp(codeset, "UTF-8") == 0 || strcasecmp(codeset, "utf8") == 0);
}

// The character set of the environment's locale.
std::string localeCodeset() {
    const std::string before = std::setlocale(LC_CTYPE, nullptr);
    std::string codeset;
    if (std::setlocale(LC_CTYPE, ""))
        codeset = nl_langinfo(CODESET);
    std::setlocale(LC_CTYPE, before.c_str());
    return codeset;
}

// The rest of the program reads and writes names and texts in UTF-8 (its
// character type is UTF-8 below). Only LC_CTYPE is touched: numbers and
// messages keep the C locale.
void useUtf8Characters() {
    if (std::setlocale(LC_CTYPE, "") && isUtf8(nl_langinfo(CODESET)))
        return;
    if (!std::setlocale(LC_CTYPE, "C.UTF-8"))
        std::setlocale(LC_CTYPE, "C.utf8");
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
    void giveTerminalBack();
    void armRestore();
    void takeWakes(bool pipeReadable);
    void takeTerminal();
    bool followTerminalSize();
    bool takeScreenChange(TEvent& event);
    void awaitRepeatAnswer();
    void takeInput(const char* bytes, std::size_t count);
    void readInput(short revents);
    void inputEnded();
    bool suspendKey(const TEvent& event) const;

    bool ownsProcess_;
    bool fixedSize_;
    int inputFd_, outputFd_, ttyFd_;
    int width_ = 0, height_ = 0;
    SCREEN* screen_ = nullptr;
    termios saved_{};  // the terminal's modes before the driver took it
    bool haveSaved_ = false;
    TerminalModes modes_;
    TerminalOutput output_;
    TimedInput input_;
    RepeatProbe repeatProbe_;
    bool inputOpen_ = true;
    bool suspended_ = false;
    bool screenChanged_ = false;
};

TerminalDriver::TerminalDriver(const TerminalConnection& connection)
    : ownsProcess_(connection.ownsProcess),
      fixedSize_(connection.width > 0 && connection.height > 0) {
    std::FILE* in = connection.input ? connection.input : stdin;
    std::FILE* out = connection.output ? connection.output : stdout;
    inputFd_ = fileno(in);
    outputFd_ = fileno(out);
    ttyFd_ = isatty(outputFd_) ? outputFd_ : isatty(inputFd_) ? inputFd_ : -1;

    // The terminal shows the locale's character set. A tmux pane takes
    // UTF-8 whatever the locale says (tmux reads its panes' output as UTF-8
    // when its own terminal is), so there the desktop writes UTF-8 as ever.
    const std::string codeset = connection.codeset ? connection.codeset : localeCodeset();
    const bool eightBit = !isUtf8(codeset.c_str()) && !(connection.inTmux && !connection.codeset);
    useUtf8Characters();
    std::fflush(stdout);  // lines printed before stay before the screen
    if (ownsProcess_) {
        // Before curses starts, so that curses leaves these signals to us.
        installTerminalRestoreHooks();
        if (openWakePipe())
            installTerminalSignalHandlers();
    }
    haveSaved_ = ttyFd_ >= 0 && tcgetattr(ttyFd_, &saved_) == 0;

    // Curses sets the terminal up (terminfo, modes, the full-screen mode);
    // the cells are written by TerminalOutput with the terminal's own
    // sequences, because curses' update ends every write with an attribute
    // reset that costs more than a changed clock.
    const char* term = connection.term ? connection.term : std::getenv("TERM");
    if (term && *term)
        screen_ = newterm(term, out, in);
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
    width_ = fixedSize_ ? connection.width : COLS;
    height_ = fixedSize_ ? connection.height : LINES;
    output_.setTerminalSize(width_, height_);

    modes_ = terminalModes();
    input_.declareKeys(terminfoKeys());
    armRestore();
    const CharacterSet characters = eightBit ? CharacterSet(codeset.c_str(), terminfoString("acsc")) : CharacterSet();
    if (eightBit)
        input_.readEightBit(characters.typedTable());
    output_.start(outputFd_, connection.inTmux || connection.inScreen, characters);
    output_.send(modes_.reports);  // curses is on the alternate screen already
    if (output_.repeatsAsked()) {
        repeatProbe_.ask();
        awaitRepeatAnswer();
    }
}

// Before the first frame, which is light only where the terminal repeats
// its shades. Keys typed meanwhile are kept; an answer that comes later is
// still taken (out of the input, where it would read as a key).
void TerminalDriver::awaitRepeatAnswer() {
    const Clock::time_point deadline = Clock::now() + repeatAnswerWait;
    while (repeatProbe_.awaited() && inputOpen_) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0)
            return;
        pollfd fd{inputFd_, POLLIN, 0};
        const int ready = poll(&fd, 1, int(left));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            return;
        char bytes[4096];
        const ssize_t n = read(inputFd_, bytes, sizeof bytes);
        if (n <= 0) {
            if (n < 0 && (errno == EINTR || errno == EAGAIN))
                continue;
            return;  // the end of the input is seen again by getEvent
        }
        takeInput(bytes, std::size_t(n));
    }
}

void TerminalDriver::takeInput(const char* bytes, std::size_t count) {
    if (repeatProbe_.awaited()) {
        std::string input(bytes, count);
        repeatProbe_.takeAnswer(input);
        if (!repeatProbe_.awaited())
            output_.repeatsAnswered(repeatProbe_.result());
        input_.feed(input.data(), input.size());
    } else {
        input_.feed(bytes, count);
    }
}

TerminalDriver::~TerminalDriver() {
    if (!suspended_)
        giveTerminalBack();
    delscreen(screen_);
}

void TerminalDriver::armRestore() {
    if (ownsProcess_)
        armTerminalRestore(outputFd_, ttyFd_, haveSaved_ ? &saved_ : nullptr, modes_.giveBack);
}

void TerminalDriver::giveTerminalBack() {
    if (ownsProcess_)
        tuiRestoreTerminal();
    else
        output_.send(modes_.giveBack);
}

void TerminalDriver::flush(const TScreenCell* cells, int width, int height) {
    takeWakes(false);  // the framework hears of a new size at its next getEvent
    if (suspended_)
        return;
    output_.write(cells, width, height);
}

void TerminalDriver::setCursor(int x, int y, bool visible, bool block) {
    if (!suspended_)
        output_.setCursor(x, y, visible, block);
}

// What the signals left for the driver to do.
void TerminalDriver::takeWakes(bool pipeReadable) {
    if (!ownsProcess_)
        return;
    const unsigned reasons = takeWakeReasons(pipeReadable);
    if (suspended_)
        return;  // resume() takes the terminal and reads its size
    if (reasons & wakeContinued)
        takeTerminal();
    else if (reasons & wakeResized)
        followTerminalSize();
}

// After a stop or a suspension: the terminal was given back (or, after an
// outside SIGSTOP, the shell may have changed it), so the driver takes it
// again and writes every cell. In the background, setting the modes stops
// the process again (SIGTTOU) until it is brought back.
void TerminalDriver::takeTerminal() {
    reset_prog_mode();  // the modes curses set up: raw, no echo
    output_.send(modes_.take());
    armRestore();
    if (!followTerminalSize())
        output_.repaint();
}

// True when the size changed.
bool TerminalDriver::followTerminalSize() {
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
    if (!screenChanged_)
        return false;
    screenChanged_ = false;
    event = {};
    event.what = evCommand;
    event.message.command = cmScreenChanged;
    event.message.infoPtr = nullptr;
    return true;
}

void TerminalDriver::readInput(short revents) {
    if (revents & POLLIN) {
        char bytes[4096];
        const ssize_t n = read(inputFd_, bytes, sizeof bytes);
        if (n > 0) {
            takeInput(bytes, std::size_t(n));
            return;
        }
        if (n < 0 && (errno == EINTR || errno == EAGAIN))
            return;
        inputEnded();
        return;
    }
    if (revents & (POLLHUP | POLLERR | POLLNVAL))
        inputEnded();
}

// Nothing more can be read: the terminal is gone. The process ends as a
// hang-up ends it (the terminal's modes restored, SIGHUP's default action);
// where the hang-up is ignored, or the driver is not the process's terminal,
// it goes on without input and stops watching it, which would only spin.
void TerminalDriver::inputEnded() {
    inputOpen_ = false;
    if (ownsProcess_)
        raise(SIGHUP);
}

bool TerminalDriver::getEvent(TEvent& event, int timeoutMs) {
    const Clock::time_point deadline =
        timeoutMs < 0 ? Clock::time_point::max() : Clock::now() + std::chrono::milliseconds(timeoutMs);
    bool wakeReadable = false;
    for (bool first = true;; first = false) {
        takeWakes(wakeReadable);
        wakeReadable = false;
        if (takeScreenChange(event))
            return true;
        const Clock::time_point now = Clock::now();
        if (input_.next(event, now)) {
            if (!suspendKey(event))
                return true;
            // As the terminal would on the key in its own modes: the whole
            // job stops, the terminal given back on the way (terminal_signals).
            kill(0, SIGTSTP);
            continue;
        }
        if (!first && now >= deadline)
            return false;

        const Clock::time_point until = std::min(deadline, input_.deadline());
        int ms = -1;
        if (until != Clock::time_point::max()) {
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(until - now).count();
            ms = left <= 0 ? 0 : int(std::min<long long>(left, 24 * 3600 * 1000));
        }
        pollfd fds[2];
        int count = 0, inputAt = -1, wakeAt = -1;
        if (inputOpen_) {
            inputAt = count;
            fds[count++] = {inputFd_, POLLIN, 0};
        }
        if (ownsProcess_ && wakeFd() >= 0) {
            wakeAt = count;
            fds[count++] = {wakeFd(), POLLIN, 0};
        }
        if (count == 0 && ms < 0)
            return false;
        const int ready = poll(fds, nfds_t(count), ms);
        if (ready < 0) {
            if (errno == EINTR)
                continue;  // a signal: what it asked for is looked at first
            return false;
        }
        if (wakeAt >= 0 && fds[wakeAt].revents)
            wakeReadable = true;
        if (inputAt >= 0 && fds[inputAt].revents)
            readInput(fds[inputAt].revents);
    }
}

// The terminal's own suspend character (normally Ctrl-Z), which arrives as a
// key in raw mode, where a shell with job control would take the job back.
// Without one the stop would be dropped, and the key is a key as any other.
bool TerminalDriver::suspendKey(const TEvent& event) const {
    if (!ownsProcess_ || !haveSaved_ || event.what != evKeyDown)
        return false;
    const cc_t suspend = saved_.c_cc[VSUSP];
    if (suspend == _POSIX_VDISABLE || event.keyDown.charScan.charCode != suspend)
        return false;
    const ushort state = event.keyDown.controlKeyState;
    if (!(state & kbCtrlShift) || (state & kbAltShift))
        return false;
    struct sigaction stop {};
    return sigaction(SIGTSTP, nullptr, &stop) == 0 && stop.sa_handler != SIG_IGN && stopsUnderJobControl();
}

void TerminalDriver::suspend() {
    if (suspended_)
        return;
    giveTerminalBack();
    suspended_ = true;
}

void TerminalDriver::resume() {
    if (!suspended_)
        return;
    suspended_ = false;
    haveSaved_ = ttyFd_ >= 0 && tcgetattr(ttyFd_, &saved_) == 0;
    takeTerminal();
}

}  // namespace

std::unique_ptr<TDisplayDriver> openTerminalDriver(const TerminalConnection& connection) {
    return std::make_unique<TerminalDriver>(connection);
}

TDisplayDriver* createTerminalDriver() { return openTerminalDriver(TerminalConnection{}).release(); }

std::string tuiTerminalProblem() {
    if (TScreen::installedDriver())
        return {};
    if (!isatty(STDIN_FILENO))
        return "standard input is not a terminal";
    if (!isatty(STDOUT_FILENO))
        return "standard output is not a terminal";
    // A missing or unknown TERM is taken as xterm-256color, which can.
    const char* term = std::getenv("TERM");
    if (!term || !*term)
        return {};
    bool addresses = true;
    withTerminfoEntry(term, [&] { addresses = !terminfoString("cup").empty(); });
    if (!addresses)
        return std::string("the terminal (TERM=") + term + ") cannot address the cursor";
    return {};
}
