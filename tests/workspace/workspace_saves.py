"""Saves and reads under faults, in the real program: a FIFO named as a
source file or in the place of Hello.dbf is refused without waiting for a
writer (as an unreadable source, as a missing table); a file another program changed is not saved over without a
question; on a full disk (a small tmpfs, where one may be mounted) a
hard-linked file is left exactly as it was and the box says it was not
saved; another user's file keeps its owner (run as user 65534, where the
script runs as root); and many help windows leave descriptors for the
catalog."""
import os
import subprocess
import sys
import tempfile

from vintortest import Session, desktop, open_catalog, press, run_dir_copy



def read(path):
    with open(path, "rb") as f:
        return f.read()


def write(path, data):
    with open(path, "wb") as f:
        f.write(data)


def open_source(s, name):
    """Panel 6's new-file dialog lists name; Enter on it opens an editor."""
    s.keys("Space")  # the catalog opens on panel 6's button
    s.wait_for("New file")
    s.text(name)
    s.keys("Enter")
    s.wait_gone("New file")
    press(s, "BTab", 6)
    s.keys("Enter")


def close_editor_unsaved(s):
    s.keys("Escape")
    s.wait_for("modified")
    s.keys("n")
    s.wait_gone("modified")


def fifo_source():
    s, cwd = desktop()
    with s:
        open_catalog(s)
        # A FIFO as the source file: the read-error box, and the desktop goes on.
        os.mkfifo(os.path.join(cwd, "pipe.prg"))
        open_source(s, "pipe.prg")
        s.wait_for("Error reading file")
        s.keys("Enter")
        s.wait_gone("Error reading file")

        # A FIFO in the place of Hello.dbf, Enter on Hello in panel 1: as a
        # missing table. Panel 1's list is six steps back from its button,
        # which is five steps back from panel 6's.
        os.mkfifo(os.path.join(cwd, "Hello.dbf"))
        press(s, "Tab", 6)  # panel 6's list to its button
        press(s, "BTab", 11)
        s.keys("Enter")
        s.wait_for("The table file does not exist.")
        s.keys("Enter")
        s.wait_gone("The table file does not exist.")
        s.keys("Escape")  # the catalog closes: the desktop still takes keys
        s.wait_gone("Catalog")


def changed_file():
    s, cwd = desktop()
    with s:
        open_catalog(s)
        # Another program's change: the save asks; No keeps their text and the editor.
        write(os.path.join(cwd, "demo.prg"), b"old\n")
        open_source(s, "demo.prg")
        s.wait_title(os.path.join(cwd, "demo.prg"))
        s.text("new ")
        s.wait_for("new old")
        write(os.path.join(cwd, "demo.prg"), b"theirs\n")
        s.keys("Escape")
        s.wait_for("modified")
        s.keys("Space")  # Yes, save
        s.wait_for("changed or removed by")
        s.keys("n")
        s.wait_gone("changed or removed by")
        assert read(os.path.join(cwd, "demo.prg")) == b"theirs\n"
        assert "new old" in s.screen(), "the editor stays with its text"
        # Yes overwrites; their text becomes the backup.
        s.keys("Escape")
        s.wait_for("modified")
        s.keys("Space")
        s.wait_for("changed or removed by")
        s.keys("y")
        s.wait_gone("new old")
        assert read(os.path.join(cwd, "demo.prg")) == b"new old\n"
        assert read(os.path.join(cwd, "demo.bak")) == b"theirs\n"


def full_disk():
    disk = tempfile.mkdtemp(prefix="vintor-disk-")
    try:
        if subprocess.run(["mount", "-t", "tmpfs", "-o", "size=64k,mode=0777", "tmpfs", disk],
                          capture_output=True).returncode != 0:
            print("full disk: skipped, no tmpfs may be mounted here")
            return
        try:
            old = b"o" * 4095 + b"\n"
            write(os.path.join(disk, "filler"), b"f" * (56 << 10))
            write(os.path.join(disk, "real.prg"), old)
            os.link(os.path.join(disk, "real.prg"), os.path.join(disk, "other.prg"))
            s, cwd = desktop()
            with s:
                os.symlink(os.path.join(disk, "real.prg"), os.path.join(cwd, "disk.prg"))
                open_catalog(s)
                open_source(s, "disk.prg")
                s.wait_title(os.path.join(cwd, "disk.prg"))
                s.text("hello")
                s.wait_for("hellooo")
                s.keys("Escape")
                s.wait_for("modified")
                s.keys("Space")
                s.wait_for("was not saved")
                screen = s.wait_for("unchanged")
                assert "No space left on" in screen, screen
                s.keys("Enter")
                s.wait_gone("was not saved")
                assert "hellooo" in s.screen(), "the typed text stays in the editor"
                assert read(os.path.join(disk, "real.prg")) == old
                assert sorted(os.listdir(disk)) == ["filler", "other.prg", "real.prg"], os.listdir(disk)
                close_editor_unsaved(s)
        finally:
            subprocess.run(["umount", "-l", disk], check=False)
    finally:
        os.rmdir(disk)


def another_users_file():
    if os.geteuid() != 0:
        print("owner: skipped, not run as root")
        return
    cwd = run_dir_copy()
    os.chmod(cwd, 0o777)
    name = os.path.join(cwd, "shared.prg")
    write(name, b"old\n")
    os.chown(name, 4242, 65534)
    os.chmod(name, 0o664)
    inode = os.stat(name).st_ino
    args = ["setpriv", "--reuid=65534", "--regid=65534", "--clear-groups",
            "./vintor64", "-oout", "-ivintor64.exe"]
    with Session(args, cwd) as s:
        open_catalog(s)
        open_source(s, "shared.prg")
        s.wait_title(name)
        s.text("new ")
        s.wait_for("new old")
        s.keys("Escape")
        s.wait_for("modified")
        s.keys("Space")
        s.wait_gone("new old")
        st = os.stat(name)
        assert (st.st_uid, st.st_gid, st.st_mode & 0o7777, st.st_ino) == (4242, 65534, 0o664, inode), st
        assert read(name) == b"new old\n"
        assert read(os.path.join(cwd, "shared.bak")) == b"old\n"


def many_help_windows():
    cwd = run_dir_copy()
    # Few descriptors: each help window that kept its file open would take one.
    args = ["sh", "-c", "ulimit -n 48 && exec ./vintor64 -oout -ivintor64.exe"]
    with Session(args, cwd) as s:
        s.wait_for("F1 Help")
        for _ in range(60):
            s.keys("F1")
        s.keys("F3")  # a catalog lookup
        s.wait_for("New project")
        assert s.exit_status(timeout=0.5) is None, "the desktop ended"


def main():
    fifo_source()
    changed_file()
    full_disk()
    another_users_file()
    many_help_windows()
    print("ok")


if __name__ == "__main__":
    sys.exit(main())
