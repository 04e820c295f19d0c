#!/usr/bin/env python3
"""Measures the source editor on a big file beside nano and vim, each in a
tmux pane of 132x43: the time to open the file (until its first line shows),
the peak memory that takes above the same editor on an empty file, the time
to the end of the text (until the last line shows) and the time to save a
change (until the editor says it is saved: nano's "Wrote", vim's "written",
the program's question box gone).
Not a test: it prints numbers.

    VINTOR_RUN_DIR=build-rel/run measure_editor.py [MEGABYTES] [REPEATS]

Then two more, each editor on its own file: 100 page-downs on a file that is
one 10 MB line (until a mark typed after them shows), and the first key typed
after opening a file of MEGABYTES * 10 (until it shows).

The program's editor is opened from the catalog's sixth panel; its save is
the question that Esc asks on a modified editor, answered Yes. nano and vim
run with their default settings (vim without viminfo, so that every run
starts at the top).
"""
import os
import shutil
import statistics
import sys
import time

# Not run by ctest: the tests' support module is found from here.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support", "python"))
from vintortest import Session, open_catalog, press, run_dir_copy  # noqa: E402

FIRST = "FIRST LINE OF THE FILE"
LAST = "LAST LINE OF THE FILE"


def make_file(path, megabytes):
    size = megabytes << 20
    with open(path, "w") as f:
        f.write(FIRST + "\n")
        written, i = 0, 0
        while written < size:
            line = f"{i} namespace dbase module Module_{i} local x := y + {i % 97} ; // comment\n"
            f.write(line)
            written += len(line)
            i += 1
        f.write(LAST + "\n")


def editor_pid(s, name):
    """The process named name among the pane's descendants."""
    todo = [s.tmux("display-message", "-p", "-t", s.name, "#{pane_pid}").strip()]
    while todo:
        pid = todo.pop()
        try:
            with open(f"/proc/{pid}/comm") as f:
                if f.read().strip() == name:
                    return int(pid)
            with open(f"/proc/{pid}/task/{pid}/children") as f:
                todo += f.read().split()
        except FileNotFoundError:
            pass
    raise AssertionError(f"no {name} process")


def kib(pid, field):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith(field + ":"):
                return int(line.split()[1])
    return 0


def reset_peak(pid):
    try:
        with open(f"/proc/{pid}/clear_refs", "w") as f:
            f.write("5")
        return True
    except OSError:
        return False


def send(s, *keys):
    """Sends keys without the session's pause after them; the moment they went."""
    start = time.monotonic()
    s.tmux("send-keys", "-t", s.name, *keys)
    return start


def wait_screen(s, needle, start=None, timeout=60.0):
    """Seconds from start (or now) until needle is on the screen, polling as
    fast as tmux answers."""
    start = time.monotonic() if start is None else start
    while needle not in s.screen():
        if time.monotonic() - start > timeout:
            raise AssertionError(f"{needle!r} not on screen:\n{s.screen()}")
    return time.monotonic() - start


def changed(path, mtime):
    try:
        return os.stat(path).st_mtime_ns != mtime
    except FileNotFoundError:
        return False


class Peer:
    """nano or vim started from a shell in the pane."""

    def __init__(self, name, end_keys, save, options=""):
        self.name, self.end_keys, self.save_steps, self.options = name, end_keys, save, options

    def run(self, directory, file, empty):
        # The same editor on an empty file: the memory it takes anyway.
        with Session(["bash", "--noprofile", "--norc"], directory) as s:
            s.text(f"{self.name} {self.options}{empty}")
            s.keys("Enter")
            time.sleep(1.0)
            base = kib(editor_pid(s, self.name), "VmHWM")
        with Session(["bash", "--noprofile", "--norc"], directory) as s:
            time.sleep(0.3)
            s.text(f"{self.name} {self.options}{file}")
            opened = wait_screen(s, FIRST, send(s, "Enter"))
            peak = kib(editor_pid(s, self.name), "VmHWM") - base
            end = wait_screen(s, LAST, send(s, *self.end_keys))
            return opened, peak, end, self.save(s, directory, file)

    def save(self, s, directory, file):
        path = os.path.join(directory, file)
        st = os.stat(path)
        keys, message = self.save_steps
        s.keys("x") if self.name == "nano" else s.keys("i", "x", "Escape")
        time.sleep(0.3)
        start = send(s, *keys)
        saved = wait_screen(s, message, start)
        assert changed(path, st.st_mtime_ns), f"{self.name} did not save"
        return saved


MARK = "QZQZ"


def make_long_line(path, megabytes):
    with open(path, "w") as f:
        f.write(FIRST + " ")
        written, i = 0, 0
        while written < megabytes << 20:
            word = f"word{i} "
            f.write(word)
            written += len(word)
            i += 1


def name_new_file(s, file):
    """Names file in the workspace's new-file dialog and takes the focus back
    to the control whose Enter opens it in the editor."""
    open_catalog(s)
    s.keys("Space")
    s.wait_for("New file")
    s.text(file)
    s.keys("Enter")
    s.wait_gone("New file")
    press(s, "BTab", 6)
    time.sleep(0.3)


def vintor_opened(directory, file, then):
    """Opens file in the program's editor and calls then(session) once its first line shows."""
    with Session(["./vintor64", "-oout", "-ivintor64.exe"], directory) as s:
        name_new_file(s, file)
        wait_screen(s, FIRST, send(s, "Enter"))
        s.wait_for(" 1:1 ")
        return then(s)


def peer_opened(name, options, directory, file, then):
    with Session(["bash", "--noprofile", "--norc"], directory) as s:
        time.sleep(0.3)
        s.text(f"{name} {options}{file}")
        wait_screen(s, FIRST, send(s, "Enter"))
        time.sleep(0.3)
        return then(s)


def page_downs_then_mark(insert):
    """100 page-downs and a mark typed after them: seconds until the mark shows."""
    def run(s):
        start = send(s, *(["NPage"] * 100), *insert, *MARK)
        return wait_screen(s, MARK, start)
    return run


def first_key(insert):
    def run(s):
        return wait_screen(s, MARK, send(s, *insert, *MARK))
    return run


def run_vintor(directory, file):
    with Session(["./vintor64", "-oout", "-ivintor64.exe"], directory) as s:
        name_new_file(s, file)
        pid = editor_pid(s, "vintor64")
        base = kib(pid, "VmRSS")
        if not reset_peak(pid):
            base = kib(pid, "VmHWM")
        opened = wait_screen(s, FIRST, send(s, "Enter"))
        s.wait_for(" 1:1 ")
        peak = kib(pid, "VmHWM") - base
        end = wait_screen(s, LAST, send(s, "C-NPage"))
        path = os.path.join(directory, file)
        st = os.stat(path)
        s.text("x")
        time.sleep(0.3)
        s.keys("Escape")
        s.wait_for("modified")
        start = send(s, "Space")  # Yes
        while "modified" in s.screen():
            pass
        saved = time.monotonic() - start
        assert changed(path, st.st_mtime_ns) and os.path.getsize(path) == st.st_size + 1, "not saved"
        return opened, peak, end, saved


def main():
    megabytes = int(sys.argv[1]) if len(sys.argv) > 1 else 50
    repeats = int(sys.argv[2]) if len(sys.argv) > 2 else 3
    work = run_dir_copy()
    try:
        file, empty = "big.txt", "empty.txt"
        make_file(os.path.join(work, file), megabytes)
        open(os.path.join(work, empty), "w").close()
        size_kib = os.path.getsize(os.path.join(work, file)) // 1024
        runs = {
            "vintor64": lambda: run_vintor(work, file),
            "nano": lambda: Peer("nano", ["M-/"], (["C-s"], "Wrote")).run(work, file, empty),
            # Without viminfo, so that each run starts at the top like the first.
            "vim": lambda: Peer("vim", ["G"], ([":", "w", "Enter"], "written"), "-i NONE ").run(work, file, empty),
        }
        print(f"{megabytes} MB file ({size_kib} KiB), 132x43, median of {repeats}:")
        print(f"{'editor':10} {'open s':>8} {'peak MiB':>9} {'x file':>7} {'end s':>8} {'save s':>8}")
        for name, run in runs.items():
            if name != "vintor64" and shutil.which(name) is None:
                print(f"{name:10} not installed")
                continue
            results = []
            for _ in range(repeats):
                results.append(run())
                for leftover in (".big.txt.swp", ".empty.txt.swp", "big.bak", "big.txt~"):
                    p = os.path.join(work, leftover)
                    if os.path.exists(p):
                        os.remove(p)
            opened, peak, end, saved = (statistics.median(r[i] for r in results) for i in range(4))
            print(f"{name:10} {opened:8.3f} {peak / 1024:9.1f} {peak / size_kib:7.2f} {end:8.3f} {saved:8.3f}")
        for leftover in (file, empty):
            os.remove(os.path.join(work, leftover))

        long_file, huge_file = "long.txt", "huge.txt"
        make_long_line(os.path.join(work, long_file), 10)
        make_file(os.path.join(work, huge_file), megabytes * 10)
        peers = {"nano": ("", []), "vim": ("-i NONE ", ["i"])}
        print(f"\n{'editor':10} {'100 PgDn, 10 MB line s':>24} {f'first key, {megabytes * 10} MB s':>24}")
        for name in ["vintor64", *peers]:
            if name != "vintor64" and shutil.which(name) is None:
                continue
            figures = []
            for f, how in ((long_file, page_downs_then_mark), (huge_file, first_key)):
                runs_of = []
                for _ in range(repeats):
                    if name == "vintor64":
                        runs_of.append(vintor_opened(work, f, how([])))
                    else:
                        options, insert = peers[name]
                        runs_of.append(peer_opened(name, options, work, f, how(insert)))
                    for leftover in (f".{f}.swp",):
                        if os.path.exists(os.path.join(work, leftover)):
                            os.remove(os.path.join(work, leftover))
                figures.append(statistics.median(runs_of))
            print(f"{name:10} {figures[0]:24.3f} {figures[1]:24.3f}")
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
