"""Catalog failures in a real terminal: a catalog too short for the numbers
the desktop asks for (1, 20 and 100 entries) ends the program with
"can not read binary locale." and status 1, at start-up and from a running
desktop; a directory in the catalog's place ends it with
"can not open input file: locale.eng". Each time the terminal is back in its
normal screen before the text appears."""
import os
import shutil
import struct

import tmuxsession

MAGIC = 0x0134B109


def read_entries(path):
    """The entry texts of a catalog file (bytes)."""
    with open(path, "rb") as f:
        data = f.read()
    count = struct.unpack_from("<I", data, 5)[0]
    lengths = struct.unpack_from(f"<{count}i", data, 9)
    entries, position = [], 9 + 8 * count
    for length in lengths:
        entries.append(data[position:position + length])
        position += length + 1
    return entries


def write_catalog(path, entries):
    lengths = struct.pack(f"<{len(entries)}i", *(len(e) for e in entries))
    with open(path, "wb") as f:
        f.write(struct.pack("<IBI", MAGIC, 0, len(entries)) + lengths + lengths)
        for e in entries:
            f.write(e + b"\0")


def ended(session, text):
    """The program has ended with status 1, its text on the normal screen."""
    status = session.exit_status()
    assert status == 1, f"status {status}\n{session.screen()}"
    alternate = session._tmux("display-message", "-p", "-t", session.name, "#{alternate_on}").strip()
    assert alternate == "0", "the terminal was left in the alternate screen"
    screen = session.screen()
    assert text in screen and "F10 Menu" not in screen, screen


def start(cwd):
    return tmuxsession.Session(["./vintor64", "-oout", "-ivintor64.exe"], cwd, 132, 43)


def main():
    damaged = "can not read binary locale."
    full = read_entries(os.path.join(tmuxsession.run_dir_copy(), "locale.eng"))

    # Too short from the start: the desktop's first lookups beyond the
    # catalog end it while it is being built.
    for count in (1, 20, 100):
        cwd = tmuxsession.run_dir_copy()
        write_catalog(os.path.join(cwd, "locale.eng"), full[:count])
        with start(cwd) as session:
            ended(session, damaged)
        shutil.rmtree(cwd)

    # From a running desktop: the catalog is read afresh at every lookup, so
    # a catalog changed under it is seen by the new-project dialog (F3).
    changes = (
        (lambda path: write_catalog(path, full[:20]), damaged),
        (lambda path: (os.remove(path), os.mkdir(path)), "can not open input file: locale.eng"),
    )
    for change, text in changes:
        cwd = tmuxsession.run_dir_copy()
        with start(cwd) as session:
            session.wait_for("F10 Menu")
            change(os.path.join(cwd, "locale.eng"))
            session.keys("F3")
            ended(session, text)
        shutil.rmtree(cwd)
    print("ok")


if __name__ == "__main__":
    main()
