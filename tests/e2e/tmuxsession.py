"""Drive the real program in a tmux pane: type keys, read the screen.

A session runs in a fresh copy of the program's run directory, so tests may
create tables and directories without touching the build.
"""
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


def skip(reason):
    print("SKIP:", reason)
    sys.exit(SKIP)


def run_dir_copy():
    """A temporary copy of the run directory (program, catalogs, help file)."""
    src = os.environ.get("VINTOR_RUN_DIR")
    if not src or not os.path.isdir(src):
        skip("VINTOR_RUN_DIR not set")
    dst = tempfile.mkdtemp(prefix="vintor-e2e-")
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


class Session:
    """One tmux session running a command in a directory."""

    def __init__(self, args, cwd, width=132, height=43, env=None):
        if shutil.which("tmux") is None:
            skip("tmux missing")
        self.name = "vintor-" + uuid.uuid4().hex[:10]
        # A server of its own, without the user's configuration: a test never
        # touches the user's sessions, and no setting of theirs changes a test.
        self.socket = self.name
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
        self._tmux("new-session", "-d", "-s", self.name, "-x", str(width), "-y", str(height),
                   "-c", cwd, command, env=environment)

    def _tmux(self, *args, env=None):
        return subprocess.run(["tmux", "-L", self.socket, "-f", "/dev/null", *args], check=True,
                              capture_output=True, text=True, env=env).stdout

    def keys(self, *keys):
        """tmux key names ("F3", "Enter", "Escape", "M-x", "C-F5") or literal text via text()."""
        for k in keys:
            self._tmux("send-keys", "-t", self.name, k)
            time.sleep(0.05)

    def text(self, s):
        self._tmux("send-keys", "-t", self.name, "-l", s)
        time.sleep(0.05)

    def paste(self, s):
        """s pasted into the pane, between the bracketed-paste marks when the
        program asked for them (tmux sends each line end as CR)."""
        self._tmux("set-buffer", "-b", self.name, "--", s)
        self._tmux("paste-buffer", "-p", "-d", "-b", self.name, "-t", self.name)
        time.sleep(0.05)

    def screen(self):
        return self._tmux("capture-pane", "-p", "-t", self.name)

    def screen_with_attributes(self):
        return self._tmux("capture-pane", "-p", "-e", "-t", self.name)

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
        shell = self._tmux("display-message", "-p", "-t", self.name, "#{pane_pid}").strip()
        out = subprocess.run(["pgrep", "-P", shell], capture_output=True, text=True).stdout.split()
        return int(out[0]) if out else None

    def close(self):
        subprocess.run(["tmux", "-L", self.socket, "-f", "/dev/null", "kill-server"],
                       capture_output=True)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()


def desktop(width=132, height=43, extra_args=()):
    """A session running the desktop (input file of type exe) in a fresh run directory."""
    cwd = run_dir_copy()
    args = ["./vintor64", "-oout", "-ivintor64.exe", *extra_args]
    return Session(args, cwd, width, height), cwd
