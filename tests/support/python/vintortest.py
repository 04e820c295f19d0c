"""What the end-to-end scripts share: a tmux server of their own, the real
program in a tmux pane, scratch directories, fresh copies of the program's
run directory, catalogs compiled by the build's catalog compiler, and the
key sequences that bring the desktop to the dBase workspace.

Every tmux command goes to a private server (-L NAME) that reads no
configuration (-f /dev/null) and knows nothing of a tmux the tests run in:
a test never touches the user's sessions, and no setting of theirs changes
a test.
"""
import atexit
import os
import shutil
import subprocess
import sys
import tempfile
import time
import uuid

SKIP = 77

# The files of a ready run directory.
RUN_FILES = ("vintor64", "vintor64.exe", "addr2line.exe", "locale.eng", "locale.deu", "vintor64.hlp")


def skip(reason):
    print("SKIP:", reason)
    sys.exit(SKIP)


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


def scratch_directory(prefix="vintor-"):
    """A new, empty directory of the caller's own below the temporary folder."""
    return tempfile.mkdtemp(prefix=prefix)


# The run-directory copies of this script: removed when it ends, unless it
# ends with an exception (a failed check), so that what the program left
# there can be looked at.
_copies = []
_failed = False
_excepthook = sys.excepthook


def _note_failure(kind, value, traceback):
    global _failed
    _failed = True
    _excepthook(kind, value, traceback)


def _remove_copies():
    if _failed:
        if _copies:
            print("run-directory copies kept in:", *_copies, file=sys.stderr)
        return
    for copy in _copies:
        shutil.rmtree(copy, ignore_errors=True)


sys.excepthook = _note_failure
atexit.register(_remove_copies)


def run_dir_copy():
    """A temporary copy of the run directory (program, catalogs, help file),
    removed when the script ends without a failure."""
    src = os.environ.get("VINTOR_RUN_DIR")
    if not src or not os.path.isdir(src):
        skip("VINTOR_RUN_DIR not set")
    dst = scratch_directory("vintor-e2e-")
    _copies.append(dst)
    # Only what the build puts there: files a person left in the run
    # directory (tables, sources) must not leak into a test.
    for name in RUN_FILES:
        s = os.path.join(src, name)
        d = os.path.join(dst, name)
        if os.path.islink(s):
            os.symlink(os.readlink(s), d)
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
    """A tmux server of its own, named after prefix and a random part."""

    def __init__(self, prefix="vintor-"):
        self.socket = prefix + uuid.uuid4().hex[:10]

    def run(self, *args, env=None, check=True, timeout=None):
        """Runs one tmux command on the server; its standard output."""
        environment = dict(os.environ if env is None else env)
        environment.pop("TMUX", None)
        return subprocess.run(["tmux", "-L", self.socket, "-f", "/dev/null", *args], check=check,
                              capture_output=True, text=True, env=environment, timeout=timeout).stdout

    def kill(self):
        """Ends the server with all its sessions."""
        self.run("kill-server", check=False)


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
        command = f"{quoted}; echo $? > {self.status_file}; sleep 600"
        environment = program_env()
        environment.update({"TERM": "xterm-256color", "LANG": "C.UTF-8", "LC_ALL": "C.UTF-8"})
        if env:
            environment.update(env)
        self.server.run("new-session", "-d", "-s", self.name, "-x", str(width), "-y", str(height),
                        "-c", cwd, command, env=environment)

    def tmux(self, *args):
        """Runs one tmux command on the session's server; its standard output."""
        return self.server.run(*args)

    def keys(self, *keys):
        """tmux key names ("F3", "Enter", "Escape", "M-x", "C-F5") or literal text via text()."""
        for k in keys:
            self.tmux("send-keys", "-t", self.name, k)
            time.sleep(0.05)

    def text(self, s):
        self.tmux("send-keys", "-t", self.name, "-l", s)
        time.sleep(0.05)

    def paste(self, s):
        """s pasted into the pane, between the bracketed-paste marks when the
        program asked for them (tmux sends each line end as CR)."""
        self.tmux("set-buffer", "-b", self.name, "--", s)
        self.tmux("paste-buffer", "-p", "-d", "-b", self.name, "-t", self.name)
        time.sleep(0.05)

    def screen(self):
        return self.tmux("capture-pane", "-p", "-t", self.name)

    def screen_with_attributes(self):
        return self.tmux("capture-pane", "-p", "-e", "-t", self.name)

    def wait_for(self, needle, timeout=10.0):
        deadline = time.time() + timeout
        while time.time() < deadline:
            s = self.screen()
            if needle in s:
                return s
            time.sleep(0.1)
        raise AssertionError(f"{needle!r} not on screen after {timeout}s:\n{self.screen()}")

    def wait_gone(self, needle, timeout=10.0):
        deadline = time.time() + timeout
        while time.time() < deadline:
            s = self.screen()
            if needle not in s:
                return s
            time.sleep(0.1)
        raise AssertionError(f"{needle!r} still on screen after {timeout}s:\n{self.screen()}")

    def exit_status(self, timeout=10.0):
        """The program's exit status once it has ended, or None."""
        deadline = time.time() + timeout
        while time.time() < deadline:
            if os.path.exists(self.status_file):
                with open(self.status_file) as f:
                    content = f.read().strip()
                if content:
                    return int(content)
            time.sleep(0.1)
        return None

    def pid(self):
        """Process id of the program (the pane's shell's child)."""
        shell = self.tmux("display-message", "-p", "-t", self.name, "#{pane_pid}").strip()
        out = subprocess.run(["pgrep", "-P", shell], capture_output=True, text=True).stdout.split()
        return int(out[0]) if out else None

    def close(self):
        self.server.kill()

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()


def desktop(width=132, height=43, extra_args=()):
    """A session running the desktop (input file of type exe) in a fresh run directory."""
    cwd = run_dir_copy()
    args = ["./vintor64", "-oout", "-ivintor64.exe", *extra_args]
    return Session(args, cwd, width, height), cwd


def press(s, key, times=1):
    for _ in range(times):
        s.keys(key)


def open_catalog(s):
    """F3, then the new-project dialog's open button, which Enter does not press."""
    s.wait_for("F1 Help")
    s.keys("F3")
    s.wait_for("New project")
    s.keys("Enter")
    time.sleep(0.3)
    assert "Catalog" not in s.screen(), "Enter pressed the open button"
    # The help button is current; two steps back is the open button.
    press(s, "BTab", 2)
    s.keys("Space")
    return s.wait_for("Catalog")
