"""What the end-to-end scripts share: a tmux server of their own, the real
program in a tmux pane, scratch directories, fresh copies of the program's
run directory, catalogs compiled by the build's catalog compiler, and the
key sequences that bring the desktop to the dBase workspace.

Every tmux command goes to a private server (-L NAME) that reads no
configuration (-f /dev/null) and knows nothing of a tmux the tests run in:
a test never touches the user's sessions, and no setting of theirs changes
a test.

Waiting: a check waits for the state it looks at, never for a fixed time.
    wait_until(probe, what=...)     calls probe() until it gives a true value,
                                    and returns it; fails after DEADLINE seconds
    Session.wait_for(text)          the pane shows text (wait_gone: no longer)
    Session.wait_screen(test)       the pane's screen passes test(screen)
    wait_file(path, content=None)   a file exists (and holds content)
    wait_process_state(pid, "T")    /proc shows the process in that state
The deadline is long enough for a sanitizer build on a loaded two-core
machine; a check on a fast machine returns as soon as the state is there.

Leftovers: scratch directories and run-directory copies go when the script
ends. When it fails (an exception, or failed() called), what explains the
failure stays: the files of those folders that did not come from the build,
and each open session's screen (screen.txt); they are moved to
VINTOR_KEEP_DIR (one folder per test below the build tree) when it is set.
The tmux servers (their sockets in a scratch folder, TMUX_TMPDIR) and the
processes the script starts end with it even when it is killed.
"""
import atexit
import ctypes
import filecmp
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import uuid

SKIP = 77

# Seconds a check waits for the state it looks at before it fails.
DEADLINE = 20.0

# The longest path of a Unix socket (sun_path less its final NUL).
SOCKET_PATH_MAX = 107

# The files of a ready run directory.
RUN_FILES = ("vintor64", "vintor64.exe", "addr2line.exe", "locale.eng", "locale.deu", "vintor64.hlp")


def skip(reason):
    print("SKIP:", reason)
    sys.exit(SKIP)


def wait_until(probe, timeout=DEADLINE, interval=0.02, what="the awaited state"):
    """Calls probe() until it returns a true value, and returns that value.
    After timeout seconds raises AssertionError with what (a text, or a
    function giving one from the state at that time)."""
    deadline = time.monotonic() + timeout
    while True:
        value = probe()
        if value:
            return value
        if time.monotonic() > deadline:
            raise AssertionError(f"after {timeout:.0f} s: " + (what() if callable(what) else what))
        time.sleep(interval)


def process_state(pid):
    """The state letter of the process in /proc (R, S, T: stopped, Z...),
    None once it is gone."""
    try:
        with open(f"/proc/{pid}/stat") as f:
            return f.read().rsplit(")", 1)[1].split()[0]
    except (FileNotFoundError, ProcessLookupError):
        return None


def wait_process_state(pid, states, timeout=DEADLINE):
    """Waits until the process is in one of the states (letters, or None
    for gone); its state."""
    wanted = states if isinstance(states, (tuple, list, set)) else (states,)
    state = []

    def reached():
        state[:] = [process_state(pid)]
        return state[0] in wanted
    wait_until(reached, timeout, what=lambda: f"process {pid} is in state {state[0]}, not {wanted}")
    return state[0]


def wait_file(path, content=None, timeout=DEADLINE):
    """Waits until the file exists and, when content (bytes) is given,
    holds exactly that; its bytes."""
    found = [None]

    def ready():
        try:
            with open(path, "rb") as f:
                found[0] = f.read()
        except (FileNotFoundError, IsADirectoryError):
            return False
        return content is None or found[0] == content
    wait_until(ready, timeout, what=lambda: f"{path}: {found[0]!r}, want {content!r}")
    return found[0]


def table_fields(path):
    """The fields of a table file as python3-dbfread reads them, one line
    "name type length decimals" each; the reader's error text where it
    cannot read the file (yet: a single-user table is written when it is
    closed)."""
    out = subprocess.run(["/usr/bin/python3", os.path.join(os.path.dirname(__file__), "dbf_readback.py"),
                          "--fields", "dbfread", path], capture_output=True, text=True)
    if out.returncode != 0:
        return out.stderr
    return out.stdout.split("\n", 1)[1]


def program_env(env=None):
    """The environment for a run of the real program.

    The program leaves its application object in place when the desktop's run
    loop returns (the process ends right after), so a leak report of an
    instrumented build would only change the exit status under test.
    """
    environment = dict(os.environ if env is None else env)
    options = environment.get("ASAN_OPTIONS", "")
    environment["ASAN_OPTIONS"] = (options + ":" if options else "") + "detect_leaks=0"
    return environment


def ends_with_this_script():
    """For Popen's preexec_fn: the child gets SIGKILL when this script ends,
    also when the script itself is killed (a test's time-out)."""
    ctypes.CDLL(None, use_errno=True).prctl(1, signal.SIGKILL)   # PR_SET_PDEATHSIG


def _after_this_script(*command):
    """Runs command once this script has ended, however it ends; a process
    group of its own, so that a kill of the test's group leaves it its work.
    Its process, for ending it when the command is no longer needed."""
    return subprocess.Popen(["sh", "-c", 'tail --pid="$1" -f /dev/null; shift; exec "$@"', "after",
                             str(os.getpid()), *command], stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL, start_new_session=True)


# The folders of this script: removed when it ends. When it has failed, the
# files in them that explain the failure stay, in VINTOR_KEEP_DIR if set.
_folders = []
_sessions = []
_servers = []
_tmux_folder = None
_failed = False
_excepthook = sys.excepthook
_keep_dir = os.environ.get("VINTOR_KEEP_DIR")
if _keep_dir:
    # What an earlier failed run kept is no longer what this run shows.
    shutil.rmtree(_keep_dir, ignore_errors=True)


def failed():
    """Marks the script as failed (for scripts that count failed checks
    instead of raising): its folders' files stay when it ends."""
    global _failed
    _failed = True


def _note_failure(kind, value, traceback):
    failed()
    for session in list(_sessions):
        session.keep_screen()
    _excepthook(kind, value, traceback)


def _from_the_build(path, run_dir):
    """True for a file of a run-directory copy that is still what the build made."""
    name = os.path.basename(path)
    if os.path.islink(path):
        return name in RUN_FILES
    original = os.path.join(run_dir, name) if run_dir else None
    return (name in RUN_FILES and original is not None and os.path.isfile(original)
            and os.path.isfile(path) and filecmp.cmp(path, original, shallow=False))


def _keep(folder, run_dir):
    """Leaves only what explains a failure in folder, moved to the keep
    directory when there is one; where it is now, None when nothing is left."""
    if not os.path.isdir(folder):
        return None
    for name in os.listdir(folder):
        path = os.path.join(folder, name)
        if _from_the_build(path, run_dir):
            os.remove(path)
    if not os.listdir(folder):
        os.rmdir(folder)
        return None
    if not _keep_dir:
        return folder
    target = os.path.join(_keep_dir, os.path.basename(folder))
    try:
        os.makedirs(_keep_dir, exist_ok=True)
        shutil.move(folder, target)
    except OSError:
        return folder   # a build tree this user may not write to
    return target


def _at_end():
    for session in list(_sessions):
        session.close()
    # Servers whose session could not start, or that a script did not end:
    # before their sockets' folder goes.
    for server in list(_servers):
        server.kill()
    kept = []
    for folder, run_dir, keep in _folders:
        if _failed and keep:
            where = _keep(folder, run_dir)
            if where:
                kept.append(where)
        else:
            shutil.rmtree(folder, ignore_errors=True)
    if kept:
        print("files of the failed run kept in:", *kept, file=sys.stderr)


sys.excepthook = _note_failure
atexit.register(_at_end)


def scratch_directory(prefix="vintor-", run_dir=None, keep=True, parent=None):
    """A new, empty directory of the caller's own below the temporary folder
    (or parent); it goes when the script ends (its own files stay if the
    script failed and keep is true)."""
    folder = tempfile.mkdtemp(prefix=prefix, dir=parent)
    _folders.append((folder, run_dir, keep))
    return folder


def run_dir_copy():
    """A fresh run directory: the program's catalogs and help file copied,
    the program itself linked (it is large, with its debug information)."""
    src = os.environ.get("VINTOR_RUN_DIR")
    if not src or not os.path.isdir(src):
        skip("VINTOR_RUN_DIR not set")
    src = os.path.abspath(src)
    dst = scratch_directory("vintor-e2e-", run_dir=src)
    # Only what the build puts there: files a person left in the run
    # directory (tables, sources) must not leak into a test.
    for name in RUN_FILES:
        s = os.path.join(src, name)
        d = os.path.join(dst, name)
        if os.path.islink(s):
            os.symlink(os.readlink(s), d)
        elif name == "vintor64" and os.path.isfile(s):
            os.symlink(s, d)
        elif os.path.isfile(s):
            shutil.copy2(s, d)
    return dst


def compile_catalog(source, path):
    """Writes the catalog of a catalog source text (one numbered, quoted text
    a line) to path, compiled by the build's catalog compiler (VINTOR_CATCOMP)."""
    compiler = os.environ.get("VINTOR_CATCOMP")
    if not compiler or not os.path.isfile(compiler):
        skip("VINTOR_CATCOMP not set")
    folder = scratch_directory("vintor-catalog-")
    try:
        source_path = os.path.join(folder, "catalog.txt")
        with open(source_path, "w", encoding="utf-8") as f:
            f.write(source)
        subprocess.run([compiler, source_path, path], check=True, capture_output=True, text=True)
    finally:
        shutil.rmtree(folder, ignore_errors=True)


class Tmux:
    """A tmux server of its own, named after prefix and a random part; it is
    ended when the script ends, however it ends."""

    def __init__(self, prefix="vintor-"):
        global _tmux_folder
        self.socket = prefix + uuid.uuid4().hex[:10]
        self._ender = None
        # The sockets go in a folder of the script's own (tmux would leave a
        # /tmp/tmux-UID behind for a user who had none). A socket's path holds
        # at most 107 bytes: below a long temporary folder (TMPDIR) tmux could
        # not make it, and the folder goes in /tmp instead.
        if _tmux_folder is None:
            # mkdtemp's names have 8 random letters.
            fits = len(self._path(os.path.join(tempfile.gettempdir(), "vintor-tmux-12345678"))) <= SOCKET_PATH_MAX
            _tmux_folder = scratch_directory("vintor-tmux-", keep=False, parent=None if fits else "/tmp")
            os.environ["TMUX_TMPDIR"] = _tmux_folder
        self.path = self._path(_tmux_folder)
        _servers.append(self)

    def _path(self, folder):
        """Where tmux puts this server's socket (-L) below folder (TMUX_TMPDIR)."""
        return os.path.join(os.path.realpath(folder), f"tmux-{os.getuid()}", self.socket)

    def run(self, *args, env=None, check=True, timeout=None):
        """Runs one tmux command on the server; its standard output."""
        if self._ender is None:
            # By the socket's path: should the folder be gone, tmux would
            # otherwise look for the server in /tmp/tmux-UID, and make it.
            self._ender = _after_this_script("tmux", "-S", self.path, "-f", "/dev/null", "kill-server")
        environment = dict(os.environ if env is None else env)
        environment.pop("TMUX", None)
        return subprocess.run(["tmux", "-L", self.socket, "-f", "/dev/null", *args], check=check,
                              capture_output=True, text=True, env=environment,
                              timeout=DEADLINE if timeout is None else timeout).stdout

    def kill(self):
        """Ends the server with all its sessions."""
        if self._ender is None:
            return
        self.run("kill-server", check=False)
        os.killpg(self._ender.pid, signal.SIGKILL)
        self._ender.wait()
        self._ender = None
        if self in _servers:
            _servers.remove(self)


class Session:
    """One tmux session running a command in a directory, on a server of its own."""

    def __init__(self, args, cwd, width=132, height=43, env=None):
        if shutil.which("tmux") is None:
            skip("tmux missing")
        self.server = Tmux()
        self.name = self.server.socket
        self.cwd = cwd
        self.status_file = os.path.join(cwd, ".exit-status")
        if os.path.exists(self.status_file):
            os.remove(self.status_file)
        # The shell records the program's exit status, then keeps the pane
        # open so that the final screen can still be read.
        quoted = " ".join("'" + a.replace("'", "'\\''") + "'" for a in args)
        command = f"{quoted}; echo $? > {self.status_file}.part; mv {self.status_file}.part {self.status_file}; " \
                  "exec sleep 3600"
        environment = program_env()
        environment.update({"TERM": "xterm-256color", "LANG": "C.UTF-8", "LC_ALL": "C.UTF-8"})
        if env:
            environment.update(env)
        self.server.run("new-session", "-d", "-s", self.name, "-x", str(width), "-y", str(height),
                        "-c", cwd, command, env=environment)
        _sessions.append(self)

    def tmux(self, *args):
        """Runs one tmux command on the session's server; its standard output."""
        return self.server.run(*args)

    def keys(self, *keys):
        """tmux key names ("F3", "Enter", "Escape", "M-x", "C-F5"); literal text goes by text().
        An Escape followed at once by another key reads as Alt and that key: wait
        for the Escape's effect before the next key."""
        for k in keys:
            self.tmux("send-keys", "-t", self.name, k)

    def text(self, s):
        self.tmux("send-keys", "-t", self.name, "-l", s)

    def paste(self, s):
        """s pasted into the pane, between the bracketed-paste marks when the
        program asked for them (tmux sends each line end as CR)."""
        self.tmux("set-buffer", "-b", self.name, "--", s)
        self.tmux("paste-buffer", "-p", "-d", "-b", self.name, "-t", self.name)

    def screen(self):
        return self.tmux("capture-pane", "-p", "-t", self.name)

    def screen_with_attributes(self):
        return self.tmux("capture-pane", "-p", "-e", "-t", self.name)

    def wait_screen(self, test, what="the awaited screen", timeout=DEADLINE, capture=None):
        """Waits until test(screen) is true for the pane's screen (or what
        capture() returns); that screen."""
        capture = capture or self.screen
        last = [""]

        def shown():
            last[0] = capture()
            return test(last[0])
        wait_until(shown, timeout, what=lambda: f"{what}:\n{last[0]}")
        return last[0]

    def wait_settled(self, timeout=DEADLINE):
        """Waits until the pane's screen, with its colours and the clock's
        digits masked, reads the same twice, a tenth of a second apart: a
        frame the program has written is then all on it, not in part. That
        screen."""
        last = [None]

        def same():
            now = without_clock(self.screen_with_attributes())
            if now == last[0]:
                return now
            last[0] = now
            time.sleep(0.1)
            return None
        return wait_until(same, timeout, interval=0, what="the screen kept changing")

    def wait_for(self, needle, timeout=DEADLINE):
        """Waits until the pane shows needle; the screen."""
        return self.wait_screen(lambda s: needle in s, f"{needle!r} not on screen", timeout)

    def wait_gone(self, needle, timeout=DEADLINE):
        """Waits until the pane no longer shows needle; the screen."""
        return self.wait_screen(lambda s: needle not in s, f"{needle!r} still on screen", timeout)

    def wait_title(self, path, timeout=DEADLINE):
        """Waits for a window whose frame's title is path (the program shows
        real paths), or its start where the frame is too narrow for all of it:
        a temporary folder may have a long name. The screen. The folder is
        shown resolved, a file that is a link by its own name."""
        path = os.path.join(os.path.realpath(os.path.dirname(path)), os.path.basename(path))

        def titled(screen):
            for line in screen.split("\n"):
                start = line.find("[\u25a0]")   # the close icon [■] before the title
                if start < 0:
                    continue
                title = line[start + 3:].split("[", 1)[0].split("\u2557", 1)[0].strip(" \u2550")
                if title == path or (len(title) >= 12 and path.startswith(title)):
                    return True
            return False
        return self.wait_screen(titled, f"no window titled {path}", timeout)

    def exit_status(self, timeout=DEADLINE):
        """The program's exit status once it has ended, or None after timeout."""
        try:
            return int(wait_file(self.status_file, timeout=timeout))
        except AssertionError:
            return None

    def pid(self):
        """Process id of the program (the pane's shell's child)."""
        shell = self.tmux("display-message", "-p", "-t", self.name, "#{pane_pid}").strip()
        out = subprocess.run(["pgrep", "-P", shell], capture_output=True, text=True).stdout.split()
        return int(out[0]) if out else None

    def keep_screen(self):
        """Writes the pane's screens (the normal one with its history, and the
        alternate one) to screen.txt in the session's folder, for a failure."""
        if self not in _sessions:
            return
        try:
            history = self.tmux("capture-pane", "-p", "-S", "-", "-t", self.name)
            alternate = self.server.run("capture-pane", "-p", "-a", "-q", "-t", self.name, check=False)
        except (subprocess.SubprocessError, OSError):
            return
        try:
            with open(os.path.join(self.cwd, "screen.txt"), "w", encoding="utf-8") as f:
                f.write(history + ("\n--- alternate screen ---\n" + alternate if alternate else ""))
        except OSError as error:
            print("the screen could not be kept:", error, file=sys.stderr)

    def close(self):
        if self in _sessions:
            _sessions.remove(self)
        self.server.kill()

    def __enter__(self):
        return self

    def __exit__(self, kind, value, traceback):
        if kind is not None and kind is not SystemExit:
            failed()
            self.keep_screen()
        self.close()


def desktop(width=132, height=43, extra_args=()):
    """A session running the desktop (input file of type exe) in a fresh run directory."""
    cwd = run_dir_copy()
    args = ["./vintor64", "-oout", "-ivintor64.exe", *extra_args]
    return Session(args, cwd, width, height), cwd


def without_clock(screen):
    """A screen with the clock's digits (the first hh:mm:ss) masked."""
    return re.sub(r"\d\d:\d\d:\d\d", "hh:mm:ss", screen, count=1)


def press(s, key, times=1):
    for _ in range(times):
        s.keys(key)


def open_catalog(s):
    """F3, then the new-project dialog's open button, which Enter does not press."""
    s.wait_for("F1 Help")
    s.keys("F3")
    s.wait_for("New project")
    before = s.wait_settled()
    s.keys("Enter")
    # The help button is current; two steps back is the open button. The
    # first step shows that Enter has been handled: the catalog would be up.
    s.keys("BTab")
    s.wait_screen(lambda now: without_clock(now) != before, "the focus did not move",
                  capture=s.screen_with_attributes)
    assert "Catalog" not in s.wait_settled(), "Enter pressed the open button"
    s.keys("BTab", "Space")
    return s.wait_for("Catalog")
