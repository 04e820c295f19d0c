#!/usr/bin/env bash
# Measures the terminal driver on pseudo-terminals. Not a test: it prints numbers.
#
# Through the probe program at 80x25 (TERM=tmux-256color): time to the first
# frame, idle CPU and bytes written per idle second with a once-per-second
# clock of 8 cells, and the bytes of a one-line change.
#
# Through the desktop (vintor64 with an input file of type exe, in a copy of
# its run directory): the bytes of its first second at 80x25 and at 250x80;
# idle wake-ups (context switches over the idle seconds), CPU, bytes and, with
# strace, the system calls and the failing ones; the bytes of one keystroke
# in the ASCII chart and of one move of its window; the bytes of a one-line
# scroll in the editor at 80x25 and 250x80 (nano's beside it). With mc and nano
# installed, their first second, a keystroke and idle figures beside it
# (VINTOR_MEASURE_PEERS=0 leaves them out).
#
# The script answers cursor position requests as xterm does, following the
# cursor through what is written (the desktop asks at its start whether the
# terminal repeats characters); VINTOR_MEASURE_ANSWER=ascii answers as tmux
# without $TMUX (only ASCII is repeated), =none as a terminal that does not
# answer.
#
#   measure.sh PATH/TO/tui_term_probe [IDLE_SECONDS] [PATH/TO/vintor64]
#
# Without the third argument the desktop is looked for in the run directory
# of the build that holds the probe. Targets: at most 2 wake-ups a second and
# no failing system calls idle; at most 24,000 bytes in the first second at
# 250x80 with TERM=xterm-256color.
set -euo pipefail
probe=${1:?usage: measure.sh PATH/TO/tui_term_probe [IDLE_SECONDS] [PATH/TO/vintor64]}
seconds=${2:-10}
program=${3:-}
exec python3 - "$probe" "$seconds" "$program" <<'PY'
import fcntl, os, pty, select, shutil, signal, statistics, struct, subprocess, sys, tempfile, termios, time

probe, seconds = os.path.abspath(sys.argv[1]), float(sys.argv[2])
program = os.path.abspath(sys.argv[3]) if sys.argv[3] else None
if program is None:
    d = os.path.dirname(probe)
    while d != os.path.dirname(d):
        if os.path.isfile(os.path.join(d, "run", "vintor64")):
            program = os.path.join(d, "run", "vintor64")
            break
        d = os.path.dirname(d)


def spawn(argv, term="tmux-256color", width=80, height=25, cwd=None, env=None):
    master, slave = pty.openpty()
    fcntl.ioctl(slave, termios.TIOCSWINSZ, struct.pack("HHHH", height, width, 0, 0))
    environment = dict(os.environ, TERM=term, LANG="C.UTF-8")
    # A plain pseudo-terminal, whatever terminal this script runs in.
    for name in ("TMUX", "TMUX_PANE", "STY"):
        environment.pop(name, None)
    environment.update(env or {})
    start = time.time_ns()
    pid = os.fork()
    if pid == 0:
        os.setsid()
        fcntl.ioctl(slave, termios.TIOCSCTTY, 0)
        for fd in (0, 1, 2):
            os.dup2(slave, fd)
        os.close(master)
        os.close(slave)
        if cwd:
            os.chdir(cwd)
        os.execve(argv[0], argv, environment)
    os.close(slave)
    answerers[master] = Answerer(os.environ.get("VINTOR_MEASURE_ANSWER", "xterm"))
    return pid, master, start


class Answerer:
    """Answers cursor position requests (CSI 6 n) as the terminal would: it
    follows the cursor through addresses, moves, characters and repeats
    (xterm repeats every character; "ascii", as tmux without $TMUX, only
    ASCII; "none" answers nothing)."""

    def __init__(self, repeats):
        self.repeats, self.x, self.y, self.last, self.pending = repeats, 0, 0, None, b""
        self.corner = None  # where a window's top right corner was last drawn

    def feed(self, data):
        data, self.pending = self.pending + data, b""
        answers, i = b"", 0
        while i < len(data):
            b = data[i]
            if b == 0x1B:
                if i + 1 >= len(data):
                    self.pending = data[i:]
                    break
                if data[i + 1] != ord("["):
                    i += 3 if data[i + 1] in b"()" else 2
                    continue
                j = i + 2
                while j < len(data) and not (0x40 <= data[j] <= 0x7E):
                    j += 1
                if j >= len(data):
                    self.pending = data[i:]
                    break
                params, final = data[i + 2:j].decode("latin-1"), chr(data[j])
                numbers = [int(p) if p.isdigit() else 0 for p in params.split(";")]
                n = max(numbers[0], 1)
                if final == "H":
                    self.y, self.x = max(numbers[0], 1) - 1, max(numbers[1] if len(numbers) > 1 else 1, 1) - 1
                elif final == "C":
                    self.x += n
                elif final == "b" and self.last is not None and (self.repeats == "xterm" or self.last < 0x80):
                    self.x += n
                elif final == "n" and params == "6" and self.repeats != "none":
                    answers += f"\x1b[{self.y + 1};{self.x + 1}R".encode()
                i = j + 1
            elif b == 0x0D:
                self.x, i = 0, i + 1
            elif b == 0x0A:
                self.y, i = self.y + 1, i + 1
            elif b < 0x20:
                i += 1
            else:
                if b < 0x80 or b >= 0xC0:  # a character's first byte
                    if data[i:i + 3] == "\u2557".encode():
                        self.corner = (self.x, self.y)
                    self.x += 1
                    self.last = b
                i += 1
        return answers


answerers = {}


def read_for(master, duration):
    """(arrival time, byte count) of every read during `duration` seconds."""
    reads, end = [], time.monotonic() + duration
    answerer = answerers.get(master)
    while (left := end - time.monotonic()) > 0:
        if select.select([master], [], [], left)[0]:
            try:
                data = os.read(master, 65536)
            except OSError:
                break
            reads.append((time.monotonic(), len(data)))
            if answerer and (answer := answerer.feed(data)):
                os.write(master, answer)
    return reads


def cpu_ns(pid):
    with open(f"/proc/{pid}/schedstat") as f:
        return int(f.read().split()[0])


def switches(pid):
    """Context switches of all the process's threads so far: all of them, and
    the voluntary ones (the process went to sleep; the others are preemptions)."""
    total = voluntary = 0
    for task in os.listdir(f"/proc/{pid}/task"):
        with open(f"/proc/{pid}/task/{task}/status") as f:
            for line in f:
                if line.startswith(("voluntary_ctxt_switches", "nonvoluntary_ctxt_switches")):
                    total += int(line.split()[1])
                if line.startswith("voluntary_ctxt_switches"):
                    voluntary += int(line.split()[1])
    return total, voluntary


def stop(pid, master):
    try:
        os.kill(pid, signal.SIGTERM)
        os.waitpid(pid, 0)
    except ChildProcessError:
        pass
    answerers.pop(master, None)
    os.close(master)


def idle(pid, master, duration):
    """Wake-ups, CPU and bytes while nothing is typed; with strace, the
    system calls of a second stretch as long."""
    cpu0, sw0, wall0 = cpu_ns(pid), switches(pid), time.monotonic()
    reads = read_for(master, duration)
    cpu1, sw1, wall1 = cpu_ns(pid), switches(pid), time.monotonic()
    wall = wall1 - wall0
    result = {"wakeups": (sw1[0] - sw0[0]) / wall, "voluntary": (sw1[1] - sw0[1]) / wall,
              "cpu": 100 * (cpu1 - cpu0) / (wall * 1e9),
              "bytes": sum(n for _, n in reads) / wall, "wall": wall}
    if shutil.which("strace"):
        out = tempfile.mktemp()
        tracer = subprocess.Popen(["strace", "-c", "-f", "-o", out, "-p", str(pid)],
                                  stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        read_for(master, duration)
        tracer.send_signal(signal.SIGINT)
        tracer.wait()
        calls = errors = 0
        names = []
        with open(out) as f:
            for line in f:
                fields = line.split()
                if len(fields) >= 5 and fields[-1] == "total":
                    calls = int(fields[3])
                    errors = int(fields[4]) if len(fields) == 6 else 0
                elif len(fields) == 6 and fields[0][0].isdigit():
                    names.append(f"{fields[5]} {fields[4]}")
        os.remove(out)
        result["calls"] = calls / duration
        result["errors"] = errors
        result["failing"] = names
    return result


def show_idle(name, r):
    line = (f"{name}: {r['wakeups']:.1f} wake-ups (context switches) per second over {r['wall']:.1f} s "
            f"({r['voluntary']:.1f} voluntary), "
            f"{r['cpu']:.3f} % of one core, {r['bytes']:.1f} bytes per second")
    if "calls" in r:
        line += f"; {r['calls']:.1f} system calls per second, {r['errors']} failing"
        if r["failing"]:
            line += " (" + ", ".join(r["failing"]) + ")"
    print(line)


# --- The probe -------------------------------------------------------------

# Time to the first frame: from starting the process to the end of its first
# flush (the probe records the moment), over several starts.
first = []
for _ in range(5):
    stamp = tempfile.mktemp()
    pid, master, start = spawn([probe, "--measure", "--first-frame", stamp])
    frame = read_for(master, 0.3)
    with open(stamp) as f:
        first.append((int(f.read()) - start) / 1e6)
    os.remove(stamp)
    stop(pid, master)
print(f"first frame: median {statistics.median(first):.1f} ms, max {max(first):.1f} ms "
      f"({sum(n for _, n in frame)} bytes for the whole 80x25 frame)")

# Idle with the clock: CPU and bytes per second once the start is over.
pid, master, _ = spawn([probe, "--measure"])
read_for(master, 1.5)
cpu0, wall0 = cpu_ns(pid), time.monotonic()
reads = read_for(master, seconds)
cpu1, wall1 = cpu_ns(pid), time.monotonic()
stop(pid, master)
total = sum(n for _, n in reads)
print(f"idle: {100 * (cpu1 - cpu0) / ((wall1 - wall0) * 1e9):.3f} % of one core over {wall1 - wall0:.1f} s; "
      f"{total / (wall1 - wall0):.1f} bytes per second with the clock changing "
      f"({len(reads)} writes, largest {max((n for _, n in reads), default=0)} bytes)")

# One whole line of the screen changes (every cell differs), no clock.
pid, master, _ = spawn([probe, "--measure", "--no-clock"])
read_for(master, 0.5)
sizes = []
for _ in range(6):
    os.write(master, b"L")
    sizes.append(sum(n for _, n in read_for(master, 0.2)))
stop(pid, master)
print(f"one-line change on 80x25: {min(sizes)}-{max(sizes)} bytes")

# --- The desktop -----------------------------------------------------------

if not program or not os.path.isfile(program):
    print("desktop: no vintor64 found; give its path as the third argument")
    sys.exit(0)

RUN_FILES = ("vintor64", "vintor64.exe", "addr2line.exe", "locale.eng", "locale.deu", "vintor64.hlp")
source = os.path.dirname(program)
rundir = tempfile.mkdtemp(prefix="vintor-measure-")
for name in RUN_FILES:
    s, d = os.path.join(source, name), os.path.join(rundir, name)
    if os.path.islink(s):
        os.symlink(os.readlink(s), d)
    elif os.path.isfile(s):
        shutil.copy2(s, d)
desktop_argv = [os.path.join(rundir, "vintor64"), "-oout", "-ivintor64.exe"]
sanitizers = {"ASAN_OPTIONS": "detect_leaks=0"}


def after_tick(master):
    """Waits for the clock's write at the turn of a second and a little more,
    so that what follows in the next half second is not the clock's."""
    end = time.monotonic() + 1.5
    while time.monotonic() < end:
        if read_for(master, 0.05):
            break
    read_for(master, 0.15)


def keystroke_bytes(master, key, times=5):
    sizes = []
    for _ in range(times):
        after_tick(master)
        os.write(master, key)
        sizes.append(sum(n for _, n in read_for(master, 0.4)))
    return sizes


print("desktop (" + program + "):")
for term, width, height in (("tmux-256color", 80, 25), ("xterm-256color", 80, 25),
                            ("xterm-256color", 250, 80)):
    pid, master, _ = spawn(desktop_argv, term, width, height, rundir, sanitizers)
    n = sum(n for _, n in read_for(master, 1.0))
    stop(pid, master)
    print(f"  first second at {width}x{height}, TERM={term}: {n} bytes")

pid, master, _ = spawn(desktop_argv, "tmux-256color", 80, 25, rundir, sanitizers)
read_for(master, 1.5)
show_idle("  idle at 80x25", idle(pid, master, seconds))
stop(pid, master)

for term in ("tmux-256color", "xterm-256color"):
    pid, master, _ = spawn(desktop_argv, term, 80, 25, rundir, sanitizers)
    read_for(master, 1.0)
    os.write(master, b"\x1b[21~")          # F10: the menu bar
    read_for(master, 0.3)
    os.write(master, b"\r")                # the "=" menu
    read_for(master, 0.3)
    os.write(master, b"\r")                # its ASCII chart entry
    read_for(master, 0.5)
    keys = keystroke_bytes(master, b"\x1b[C")   # Right: the next character
    os.write(master, b"\x1b[15;5~")        # Ctrl-F5: move the window with the keys
    read_for(master, 0.3)
    moves = keystroke_bytes(master, b"\x1b[C")  # Right: one column further
    stop(pid, master)
    print(f"  80x25, TERM={term}: one keystroke in the ASCII chart {min(keys)}-{max(keys)} bytes, "
          f"one move of its window {min(moves)}-{max(moves)} bytes")


def scroll_text(path, lines=400):
    """A source of lines that differ as a program's do (neighbours share
    little), the same every run."""
    words = ("local", "x", ":=", "y", "+", "if", "endif", "do", "while", "return", "customer", "->", "name",
             "replace", "with", "trim(", ")", "//", "the", "total", "of", "field", "seek", "skip")
    state = 12345
    with open(path, "w") as f:
        for i in range(lines):
            line = []
            for _ in range(3 + i * 7 % 9):
                state = (state * 1103515245 + 12345) % 2 ** 31
                line.append(words[state % len(words)])
            f.write("    " * (i % 3) + " ".join(line) + "\n")


def one_line_scroll(master, rows, key=b"\x1b[B"):
    """Down until the cursor is at the window's bottom, then the bytes of
    each further Down (one line scrolls in)."""
    for _ in range(rows + 5):
        os.write(master, key)
        read_for(master, 0.02)
    read_for(master, 0.5)
    sizes = []
    for _ in range(5):
        os.write(master, key)
        sizes.append(sum(n for _, n in read_for(master, 0.3)))
    return sizes


# The one-line scroll: the editor opened from the catalog's sixth panel on a
# file of 400 lines (as a user opens a source), Down to the window's bottom,
# then one more Down.
scroll_text(os.path.join(rundir, "scroll.txt"))
for width, height in ((80, 25), (250, 80)):
    pid, master, _ = spawn(desktop_argv, "xterm-256color", width, height, rundir, sanitizers)
    read_for(master, 1.0)
    for key, pause in ((b"\x1bOR", 0.5), (b"\r", 0.3), (b"\x1b[Z", 0.1), (b"\x1b[Z", 0.1), (b" ", 0.8),
                       (b" ", 0.5), (b"scroll.txt", 0.2), (b"\r", 0.5)) + ((b"\x1b[Z", 0.1),) * 6 + ((b"\r", 1.0),):
        os.write(master, key)   # F3, Enter, the open button, the catalog, a new file, its panel, the editor
        read_for(master, pause)
    corner = answerers[master].corner
    opened = one_line_scroll(master, height)
    # The window zoomed to the desktop's size, as nano's is: a click on its
    # zoom icon, three cells left of the corner.
    wide = [0]
    if corner:
        x, y = corner[0] - 2, corner[1] + 1
        os.write(master, f"\x1b[<0;{x};{y}M\x1b[<0;{x};{y}m".encode())
        read_for(master, 0.5)
        wide = one_line_scroll(master, height)
    stop(pid, master)
    print(f"  {width}x{height}, TERM=xterm-256color: one-line scroll in the editor {min(opened)}-{max(opened)} bytes "
          f"as it opens, {min(wide)}-{max(wide)} bytes in a window as wide as the screen")
shutil.rmtree(rundir, ignore_errors=True)

# --- Peers -----------------------------------------------------------------

peers = []
home = tempfile.mkdtemp(prefix="vintor-measure-home-")
for i in range(30):  # for mc's panel to move through
    open(os.path.join(home, f"file{i:02}.txt"), "w").close()
# Each with its keystroke: mc moves its panel's selection down, nano types a letter.
if shutil.which("mc"):
    peers.append(("mc", [shutil.which("mc")], b"\x1bOB", "Down in a panel"))
if shutil.which("nano"):
    peers.append(("nano", [shutil.which("nano"), os.path.join(home, "new.txt")], b"x", "a typed letter"))
for name, argv, key, what in (peers if os.environ.get("VINTOR_MEASURE_PEERS", "1") != "0" else []):
    env = {"HOME": home, "XDG_CONFIG_HOME": home, "XDG_DATA_HOME": home, "XDG_CACHE_HOME": home}
    pid, master, _ = spawn(argv, "xterm-256color", 250, 80, home, env)
    n = sum(n for _, n in read_for(master, 1.0))
    stop(pid, master)
    pid, master, _ = spawn(argv, "tmux-256color", 80, 25, home, env)
    read_for(master, 1.5)
    r = idle(pid, master, seconds)
    stop(pid, master)
    pid, master, _ = spawn(argv, "xterm-256color", 80, 25, home, env)
    read_for(master, 1.5)
    keys = []
    for _ in range(5):
        os.write(master, key)
        keys.append(sum(n for _, n in read_for(master, 0.4)))
    stop(pid, master)
    print(f"{name}: first second at 250x80, TERM=xterm-256color: {n} bytes")
    print(f"{name}: 80x25, TERM=xterm-256color: one keystroke ({what}) {min(keys)}-{max(keys)} bytes")
    if name == "nano":
        scroll_text(os.path.join(home, "scroll.txt"))
        for width, height in ((80, 25), (250, 80)):
            pid, master, _ = spawn([argv[0], os.path.join(home, "scroll.txt")], "xterm-256color", width, height,
                                   home, env)
            read_for(master, 1.0)
            sizes = one_line_scroll(master, height)
            stop(pid, master)
            print(f"nano: {width}x{height}, TERM=xterm-256color: one-line scroll {min(sizes)}-{max(sizes)} bytes")
    show_idle(f"{name}: idle at 80x25", r)
shutil.rmtree(home, ignore_errors=True)
PY
