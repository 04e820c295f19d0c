#!/usr/bin/env python3
"""The real terminal driver in a tmux pane, through the probe program.

    tmux_driver_test.py PROBE keys TERM     key table, mouse, glyphs, colours, resize, SIGTERM
    tmux_driver_test.py PROBE exits TERM    every way out leaves the terminal as it was
    tmux_driver_test.py PROBE suspend TERM  job control from a shell: stop, continue, background

The probe writes each event it receives to a log file. The pane's shell
records the terminal modes before and after the probe, and its exit status.
The probe runs without any locale variables, so the driver's UTF-8 fallback
is what makes glyphs and typed accents work. Each pane is a tmux server of
its own (vintortest.Tmux). Every check waits for what it looks at, with the
support module's deadline; a pane with a failed check keeps its folder (the
log, the settings, the screen). Exit code 77: skipped.
"""
import os
import shutil
import signal
import sys

import vintortest

SKIP = 77
# A key whose event ends each key's events: what comes before it is all the key gave.
SENTINEL = (["F9"], "key 4300 state 0000")
BIOS_TO_ANSI = [0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15]
CONTROL_GLYPHS = "☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼"

failures = []


def check(ok, what):
    if not ok:
        failures.append(what)
        print("FAIL:", what)


def probe_command(probe, term, log, *options):
    """The probe without any locale variables; a sanitizer build must leave
    the fatal signals to the driver, and a program may end with its driver
    alive, as the application does."""
    sanitizers = "ASAN_OPTIONS=detect_leaks=0:handle_segv=0:handle_sigbus=0:handle_sigfpe=0"
    return (f"env -u LANG -u LC_ALL -u LC_CTYPE TERM={term} {sanitizers} {probe} --log {log}"
            + "".join(" " + o for o in options))


class Pane:
    def __init__(self, probe, term, width=80, height=25, shell=False):
        self.server = vintortest.Tmux("vintor-term-")
        self.dir = vintortest.scratch_directory("vintor-term-")
        self.failures = len(failures)
        self.log = os.path.join(self.dir, "events.log")
        self.output = os.path.join(self.dir, "output")
        d = self.dir
        self.env = dict(os.environ, LANG="C.UTF-8")
        # Everything the pane's programs write, from the start: the modes that
        # tmux does not show (the Alt prefix) are read from it.
        keep_output = (";", "pipe-pane", "-O", "-t", "probe", f"cat > {self.output}")
        if shell:
            # An interactive shell with job control, as a user has it; the
            # probe is typed at its prompt, with --no-clock for a still screen.
            self.env["PS1"] = "$ "
            self.tmux("new-session", "-d", "-s", "probe", "-x", str(width), "-y", str(height),
                      "bash --norc --noprofile -i", *keep_output)
            vintortest.wait_until(lambda: self.capture().split("\n")[0].rstrip().endswith(("$", "#")),
                                  what="no shell prompt")
            self.tmux("send-keys", "-t", "probe", "-l", probe_command(probe, term, self.log, "--no-clock"))
            self.tmux("send-keys", "-t", "probe", "Enter")
        else:
            # Each file is whole once it has its name.
            command = (f"ulimit -c 0; stty -a > {d}/b; mv {d}/b {d}/before; {probe_command(probe, term, self.log)}; "
                       f"echo $? > {d}/s; mv {d}/s {d}/status; stty -a > {d}/a; mv {d}/a {d}/after; exec sleep 3600")
            self.tmux("new-session", "-d", "-s", "probe", "-x", str(width), "-y", str(height), command,
                      *keep_output)
        self.pid = None
        ready = self.wait_line(lambda l: l.startswith("ready"))
        if ready:
            self.pid = int(ready.split()[-1])

    def tmux(self, *args):
        return self.server.run(*args, env=self.env, check=False, timeout=20)

    def close(self):
        if len(failures) > self.failures:
            with open(os.path.join(self.dir, "screen.txt"), "w", encoding="utf-8") as f:
                f.write(self.capture())
        else:
            shutil.rmtree(self.dir, ignore_errors=True)
        self.server.kill()

    def lines(self):
        try:
            with open(self.log, encoding="ascii") as f:
                return f.read().splitlines()
        except FileNotFoundError:
            return []

    def wait_line(self, match, after=0, timeout=vintortest.DEADLINE):
        """The first log line after the first after ones that matches, once
        it is there; None at the deadline."""
        try:
            return vintortest.wait_until(
                lambda: next((line for line in self.lines()[after:] if match(line)), None), timeout, interval=0.01)
        except AssertionError:
            return None

    def only_event(self, count):
        """The one log line after the first count ones, checked to be the only
        one: the sentinel key, sent once it has come, is the next line."""
        line = self.wait_line(lambda l: True, after=count)
        if line is None:
            return None
        self.tmux("send-keys", "-t", "probe", *SENTINEL[0])
        if self.wait_line(lambda l: l == SENTINEL[1], after=count + 1) is None:
            return f"{line} + no sentinel: {self.lines()[count + 1:]}"
        extra = self.lines()[count + 1:]
        extra = extra[:extra.index(SENTINEL[1])]
        return line if not extra else f"{line} + {extra}"

    def next_event(self, *keys):
        """Sends keys and returns the one log line they produce."""
        count = len(self.lines())
        self.tmux("send-keys", "-t", "probe", *keys)
        return self.only_event(count)

    def paste(self, text):
        """text pasted into the pane, between the marks if the program asked for them."""
        self.tmux("set-buffer", "-b", "paste", "--", text)
        self.tmux("paste-buffer", "-p", "-d", "-b", "paste", "-t", "probe")

    def alt_modes(self):
        """The last setting of xterm's 1036 and 1039 (Alt sends ESC) the pane
        was sent: "1 1" on, "0 0" off, "- -" never set."""
        try:
            with open(self.output, "rb") as f:
                written = f.read()
        except FileNotFoundError:
            written = b""
        states = []
        for mode in (b"1036", b"1039"):
            on, off = written.rfind(b"\x1b[?" + mode + b"h"), written.rfind(b"\x1b[?" + mode + b"l")
            states.append("-" if on < 0 and off < 0 else "1" if on > off else "0")
        return " ".join(states)

    def display(self, fmt):
        return self.tmux("display", "-p", "-t", "probe", fmt).strip()

    def capture(self, *flags):
        return self.tmux("capture-pane", "-p", "-N", "-t", "probe", *flags)

    def file(self, name):
        """A file the pane's shell writes, once it is there; None at the deadline."""
        try:
            return vintortest.wait_file(os.path.join(self.dir, name)).decode()
        except AssertionError:
            return None


def key(code, state=0):
    return f"key {code:04X} state {state:04X}"


SHIFT, CTRL, ALT = 0x0003, 0x0004, 0x0008
KEYS = [
    (["F1"], key(0x3B00)), (["F2"], key(0x3C00)), (["F3"], key(0x3D00)), (["F6"], key(0x4000)),
    (["F10"], key(0x4400)), (["S-F6"], key(0x5900, SHIFT)), (["C-F5"], key(0x6200, CTRL)),
    (["M-F1"], key(0x6800, ALT)), (["M-F3"], key(0x6A00, ALT)), (["M-x"], key(0x2D00, ALT)),
    *[([f"M-{d}"], key(0x7800 + (d - 1) * 0x100, ALT)) for d in range(1, 10)],
    (["S-DC"], key(0x0700, SHIFT)), (["C-IC"], key(0x0400, CTRL)), (["S-IC"], key(0x0500, SHIFT)),
    (["Escape"], key(0x011B)), (["Enter"], key(0x1C0D)), (["Tab"], key(0x0F09)),
    (["BTab"], key(0x0F00, SHIFT)), (["Up"], key(0x4800)), (["Down"], key(0x5000)),
    (["Right"], key(0x4D00)), (["Left"], key(0x4B00)), (["Home"], key(0x4700)), (["End"], key(0x4F00)),
    (["PPage"], key(0x4900)), (["NPage"], key(0x5100)), (["BSpace"], key(0x0E08)),
    (["DC"], key(0x5300)), (["IC"], key(0x5200)),
    (["-l", "a"], key(0x61)), (["-l", "Z"], key(0x5A)), (["-l", "~"], key(0x7E)), (["Space"], key(0x20)),
    (["-l", "é"], key(0x82)), (["-l", "ä"], key(0x84)), (["-l", "ß"], key(0xE1)),
    (["-l", "Ä"], key(0x8E)), (["-l", "ñ"], key(0xA4)), (["-l", "ÿ"], key(0x98)),
    # The probe is the pane's command under sh, a process group without job
    # control: the suspend character is a key as any other.
    (["C-z"], key(0x001A, CTRL)),
    (["C-Left"], key(0x7300, CTRL)), (["C-PPage"], key(0x8400, CTRL)), (["F11"], key(0x8500)),
    (["S-F12"], key(0x8800, SHIFT)), (["M-F10"], key(0x7100, ALT)),
]

MOUSE = [
    ("\x1b[<0;10;5M", "down 9,4 buttons 1 state 0000"),
    ("\x1b[<32;12;6M", "move 11,5 buttons 1 state 0000"),
    ("\x1b[<0;12;6m", "up 11,5 buttons 0 state 0000"),
]


def glyph(b):
    if b == 0:
        return " "
    if b < 0x20:
        return CONTROL_GLYPHS[b - 1]
    if b == 0x7F:
        return "⌂"
    return bytes([b]).decode("cp437")


def sgr_grid(text):
    """(char, fg, bg) for every cell of a capture with escapes; the colour
    state carries across lines. None is the default colour."""
    grid, fg, bg = [], None, None
    for line in text.split("\n"):
        row, i = [], 0
        while i < len(line):
            if line[i] == "\x1b" and line[i + 1:i + 2] == "[":
                j = i + 2
                while j < len(line) and not ("@" <= line[j] <= "~"):
                    j += 1
                if j < len(line) and line[j] == "m":
                    params = [int(p) if p else 0 for p in line[i + 2:j].split(";")]
                    k = 0
                    while k < len(params):
                        p = params[k]
                        if p == 0:
                            fg = bg = None
                        elif 30 <= p <= 37:
                            fg = p - 30
                        elif 90 <= p <= 97:
                            fg = p - 90 + 8
                        elif p == 39:
                            fg = None
                        elif 40 <= p <= 47:
                            bg = p - 40
                        elif 100 <= p <= 107:
                            bg = p - 100 + 8
                        elif p == 49:
                            bg = None
                        elif p in (38, 48) and k + 2 < len(params) and params[k + 1] == 5:
                            if p == 38:
                                fg = params[k + 2]
                            else:
                                bg = params[k + 2]
                            k += 2
                        k += 1
                i = j + 1
                continue
            row.append((line[i], fg, bg))
            i += 1
        grid.append(row)
    return grid


def restored(pane, name):
    modes = pane.display("#{alternate_on} #{mouse_standard_flag} #{mouse_button_flag} "
                         "#{mouse_sgr_flag} #{cursor_flag}")
    check(modes == "0 0 0 0 1", f"{name}: terminal modes after the end are {modes!r}")
    check(wait_for(lambda: pane.alt_modes() == "0 0"), f"{name}: the Alt prefix modes are {pane.alt_modes()!r}")
    before, after = pane.file("before"), pane.file("after")
    check(after is not None and before.splitlines()[1:] == after.splitlines()[1:],
          f"{name}: terminal settings differ afterwards:\n{before}\n{after}")
    # Bracketed paste is off again: a paste reaches the shell's sleep as the
    # bare text, which the terminal echoes (with the marks it would echo ^[[200~).
    pane.paste("pasted-after")
    wait_for(lambda: "pasted-after" in pane.capture())
    text = pane.capture()
    check("pasted-after" in text and "200~" not in text, f"{name}: bracketed paste left on:\n{text}")


def keys_test(probe, term):
    pane = Pane(probe, term)
    try:
        if pane.pid is None:
            check(False, "the probe did not start")
            return
        modes = pane.display("#{alternate_on} #{mouse_button_flag} #{mouse_sgr_flag} "
                             "#{cursor_x},#{cursor_y} #{cursor_flag}")
        check(modes == "1 1 1 2,24 1", f"modes while running are {modes!r}")
        check(wait_for(lambda: pane.alt_modes() == "1 1"), f"Alt prefix modes while running are {pane.alt_modes()!r}")

        for keys, want in KEYS:
            got = pane.next_event(*keys)
            check(got == want, f"{keys}: got {got!r}, want {want!r}")
            if got is None:
                return   # the probe no longer answers: the other keys would only wait
        for report, want in MOUSE:
            got = pane.next_event("-l", report)
            check(got == want, f"mouse {report!r}: got {got!r}, want {want!r}")
        # A paste is one event with its text (tmux sends its line ends as CR).
        count = len(pane.lines())
        pane.paste("two words\nand \u00e4")
        got = pane.only_event(count)
        check(got == "paste two\\x20words\\x0aand\\x20\\x84", f"paste: got {got!r}")

        screen = pane.capture().split("\n")
        for r in range(16):
            want = "".join(glyph(r * 16 + c) for c in range(16))
            got = screen[1 + r][:16] if len(screen) > 1 + r else ""
            check(got == want, f"glyph row {r:X}: got {got!r}, want {want!r}")
        grid = sgr_grid(pane.capture("-e"))
        wrong = [(r, c, grid[1 + r][20 + c]) for r in range(16) for c in range(16)
                 if grid[1 + r][20 + c] != ("X", BIOS_TO_ANSI[c], BIOS_TO_ANSI[r])]
        check(not wrong, f"attribute cells shown wrongly (row=bg, col=fg): {wrong[:8]}")

        # Larger, then smaller than at the start: the probe is drawn at each
        # size, and nothing wraps or scrolls on the way.
        for width, height in ((100, 30), (60, 20)):
            count = len(pane.lines())
            pane.tmux("resize-window", "-t", "probe", "-x", str(width), "-y", str(height))
            got = pane.wait_line(lambda l: l.startswith("screen"), after=count)
            check(got == f"screen {width}x{height}", f"resize to {width}x{height}: got {got!r}")

            def drawn():
                screen = pane.capture().split("\n")
                return (len(screen) >= height and screen[0].startswith(" vintor64 terminal probe")
                        and screen[height - 1].startswith(" ^Q quit") and len(screen[height - 1]) == width)
            screen = pane.capture().split("\n")
            check(wait_for(drawn), f"the screen is not redrawn at {width}x{height}: {screen[:1]} "
                                   f"{screen[height - 1:height]}")

        os.kill(pane.pid, signal.SIGTERM)
        status = pane.file("status")
        check(status is not None and status.strip() == "143", f"SIGTERM: exit status {status!r}")
        restored(pane, "SIGTERM")
    finally:
        pane.close()


EXITS = [
    ("normal return after deleting the driver", ["C-q"], None, 0, "probe done"),
    ("return from main with the driver alive", ["C-w"], None, 0, None),
    ("exit()", ["C-x"], None, 3, None),
    ("restore hook then _exit", ["C-t"], None, 9, None),
    ("suspend and resume, then return", ["C-r"], None, 0, "probe suspended"),
    *[(f"signal {s.name}", None, s, 128 + s.value, None)
      for s in (signal.SIGINT, signal.SIGTERM, signal.SIGHUP, signal.SIGQUIT, signal.SIGUSR1, signal.SIGUSR2,
                signal.SIGALRM, signal.SIGSEGV, signal.SIGBUS, signal.SIGFPE, signal.SIGILL, signal.SIGABRT)],
    # A write past the file-size limit or into a closed pipe fails instead.
    *[(f"signal {s.name}, then a key", ["F5"], s, 0, "probe done")
      for s in (signal.SIGXFSZ, signal.SIGPIPE)],
]


def exits_test(probe, term):
    # Without an alternate screen (the Linux console's entry) the desktop is
    # drawn over the shell's screen, and the way out clears it.
    alternate = term != "linux"
    for name, keys, sig, want_status, want_text in EXITS:
        pane = Pane(probe, term)
        try:
            if pane.pid is None:
                check(False, f"{name}: the probe did not start")
                continue
            if keys == ["C-r"]:
                pane.next_event("C-r")
                modes = pane.display("#{alternate_on} #{mouse_button_flag} #{mouse_sgr_flag}")
                check(modes == ("1 1 1" if alternate else "0 1 1"), f"{name}: modes after resuming are {modes!r}")
                keys = ["C-q"]
            if sig is not None:
                os.kill(pane.pid, sig)
            if keys == ["F5"]:
                got = pane.next_event("F5")
                check(got == key(0x3F00), f"{name}: the probe does not go on: {got!r}")
                keys = ["C-q"]
            if keys is not None:
                pane.tmux("send-keys", "-t", "probe", *keys)
            status = pane.file("status")
            check(status is not None and status.strip() == str(want_status),
                  f"{name}: exit status {status!r}, want {want_status}")
            restored(pane, name)
            text = pane.capture()
            if alternate:
                check("probe starting" in text, f"{name}: the line before the screen is gone")
            else:
                check("vintor64 terminal probe" not in text, f"{name}: the desktop is left on the screen:\n{text}")
            # Without an alternate screen, what was printed while suspended
            # is under the desktop drawn again, and cleared with it.
            if want_text and (alternate or keys != ["C-q"] or want_text == "probe done"):
                check(want_text in text, f"{name}: {want_text!r} missing from the shell's screen")
        finally:
            pane.close()


process_state = vintortest.process_state


def wait_for(condition):
    """True once condition() is, False at the deadline."""
    try:
        return bool(vintortest.wait_until(condition))
    except AssertionError:
        return False


def switches(pid):
    """How often the process's threads have left a processor: it grows
    whenever the process has run."""
    total = 0
    try:
        tasks = os.listdir(f"/proc/{pid}/task")
    except FileNotFoundError:
        return 0
    for task in tasks:
        try:
            with open(f"/proc/{pid}/task/{task}/status") as f:
                total += sum(int(line.split()[1]) for line in f
                             if line.startswith(("voluntary_ctxt_switches:", "nonvoluntary_ctxt_switches:")))
        except FileNotFoundError:
            pass
    return total


TAKEN = "1 1 1"        # alternate screen, mouse drags, SGR mouse reports
GIVEN_BACK = "0 0 0 0 1 0"   # the same, X10 mouse, the cursor shown, keypad mode


def suspend_test(probe, term):
    pane = Pane(probe, term, shell=True)
    try:
        if pane.pid is None:
            check(False, "the probe did not start")
            return
        taken = lambda: pane.display("#{alternate_on} #{mouse_button_flag} #{mouse_sgr_flag}")
        given_back = lambda: pane.display("#{alternate_on} #{mouse_button_flag} #{mouse_sgr_flag} "
                                          "#{mouse_standard_flag} #{cursor_flag} #{keypad_cursor_flag}")
        check(wait_for(lambda: taken() == TAKEN), f"modes while running are {taken()!r}")
        pane.next_event("F5")   # an event line on the screen, so that it is not empty below
        screen = pane.capture()

        def stopped(how):
            check(wait_for(lambda: process_state(pane.pid) == "T"), f"{how}: the probe did not stop")
            check(wait_for(lambda: given_back() == GIVEN_BACK),
                  f"{how}: modes while stopped are {given_back()!r}, want {GIVEN_BACK!r}")
            check(wait_for(lambda: pane.alt_modes() == "0 0"), f"{how}: Alt prefix modes are {pane.alt_modes()!r}")

        def continued(how):
            check(wait_for(lambda: process_state(pane.pid) not in (None, "T")), f"{how}: the probe did not go on")
            check(wait_for(lambda: taken() == TAKEN), f"{how}: modes after continuing are {taken()!r}")
            check(wait_for(lambda: pane.alt_modes() == "1 1"), f"{how}: Alt prefix modes are {pane.alt_modes()!r}")
            check(wait_for(lambda: pane.capture() == screen),
                  f"{how}: the screen after continuing:\n{pane.capture()}\nwant:\n{screen}")

        # A shell's suspend: the terminal is the shell's while stopped, the
        # whole screen is back after fg.
        os.kill(pane.pid, signal.SIGTSTP)
        stopped("SIGTSTP")
        check(wait_for(lambda: "Stopped" in pane.capture()), "the shell did not report the stop")
        pane.tmux("send-keys", "-t", "probe", "-l", "fg")
        pane.tmux("send-keys", "-t", "probe", "Enter")
        continued("SIGTSTP, fg")

        # The terminal's suspend character, typed: the same stop, and the
        # key itself is no event.
        count = len(pane.lines())
        pane.tmux("send-keys", "-t", "probe", "C-z")
        stopped("Ctrl-Z")
        check(wait_for(lambda: pane.capture().count("Stopped") == 2), "Ctrl-Z: the shell did not report the stop")
        pane.tmux("send-keys", "-t", "probe", "-l", "fg")
        pane.tmux("send-keys", "-t", "probe", "Enter")
        continued("Ctrl-Z, fg")
        check(pane.lines()[count:] == [], f"Ctrl-Z: events {pane.lines()[count:]!r}")

        # Put in the background: it stops as soon as it wants the terminal
        # (SIGTTOU), without taking it; fg brings it back.
        os.kill(pane.pid, signal.SIGTSTP)
        stopped("SIGTSTP again")
        ran = switches(pane.pid)
        pane.tmux("send-keys", "-t", "probe", "-l", "bg")
        pane.tmux("send-keys", "-t", "probe", "Enter")
        check(wait_for(lambda: switches(pane.pid) > ran), "bg: the probe did not run")
        stopped("bg")
        pane.tmux("send-keys", "-t", "probe", "-l", "fg")
        pane.tmux("send-keys", "-t", "probe", "Enter")
        continued("bg, fg")

        # An outside SIGSTOP cannot be caught: the modes stay, and the
        # shell's lines land on the screen; after fg every cell is drawn again.
        os.kill(pane.pid, signal.SIGSTOP)
        check(wait_for(lambda: process_state(pane.pid) == "T"), "SIGSTOP: the probe did not stop")
        check(wait_for(lambda: "Stopped" in pane.capture()), "SIGSTOP: the shell did not report the stop")
        pane.tmux("send-keys", "-t", "probe", "-l", "fg")
        pane.tmux("send-keys", "-t", "probe", "Enter")
        continued("SIGSTOP, fg")

        # A new size while stopped: the size is read again on continuing.
        os.kill(pane.pid, signal.SIGTSTP)
        stopped("SIGTSTP before a resize")
        count = len(pane.lines())
        pane.tmux("resize-window", "-t", "probe", "-x", "100", "-y", "30")
        pane.tmux("send-keys", "-t", "probe", "-l", "fg")
        pane.tmux("send-keys", "-t", "probe", "Enter")
        got = pane.wait_line(lambda l: l.startswith("screen"), after=count)
        check(got == "screen 100x30", f"resized while stopped: got {got!r}")
        check(wait_for(lambda: pane.capture().split("\n")[29].startswith(" ^Q quit")),
              f"not drawn at the new size:\n{pane.capture()}")

        pane.tmux("send-keys", "-t", "probe", "C-q")
        check(wait_for(lambda: process_state(pane.pid) is None), "the probe did not end")
        check(wait_for(lambda: given_back() == GIVEN_BACK), f"modes after the end are {given_back()!r}")
    finally:
        pane.close()


def main():
    if len(sys.argv) != 4 or sys.argv[2] not in ("keys", "exits", "suspend"):
        print(__doc__)
        return 2
    if shutil.which("tmux") is None:
        print("SKIP: tmux missing")
        return SKIP
    probe, mode, term = sys.argv[1:]
    tests = {"keys": keys_test, "exits": exits_test, "suspend": suspend_test}
    tests[mode](os.path.abspath(probe), term)
    if failures:
        vintortest.failed()
        print(f"{len(failures)} checks failed")
        return 1
    print("all checks passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
