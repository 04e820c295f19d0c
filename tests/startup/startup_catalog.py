"""Catalog failures in a real terminal: a catalog too short for the numbers
the desktop asks for (1, 20 and 100 entries) ends the program with
"can not read binary locale." and status 1, at start-up and from a running
desktop; a directory or a FIFO in the catalog's place ends it with
"can not open input file: locale.eng". Each time the terminal is back in its
normal screen before the text appears."""
import os
import re
import shutil

import vintortest


def first_messages(count):
    """The English catalog's source with only its first count messages."""
    with open(os.path.join(os.environ["VINTOR_SOURCE_DIR"], "locale", "eng.txt"), encoding="utf-8") as f:
        return "".join(line for line in f if not re.match(r"\s*\d", line) or int(line.split()[0]) < count)


def ended(session, text):
    """The program has ended with status 1, its text on the normal screen."""
    status = session.exit_status()
    assert status == 1, f"status {status}\n{session.screen()}"
    alternate = session.tmux("display-message", "-p", "-t", session.name, "#{alternate_on}").strip()
    assert alternate == "0", "the terminal was left in the alternate screen"
    screen = session.screen()
    assert text in screen and "F10 Menu" not in screen, screen


def start(cwd):
    return vintortest.Session(["./vintor64", "-oout", "-ivintor64.exe"], cwd, 132, 43)


def main():
    damaged = "can not read binary locale."

    # Too short from the start: the desktop's first lookups beyond the
    # catalog end it while it is being built.
    for count in (1, 20, 100):
        cwd = vintortest.run_dir_copy()
        vintortest.compile_catalog(first_messages(count), os.path.join(cwd, "locale.eng"))
        with start(cwd) as session:
            ended(session, damaged)
        shutil.rmtree(cwd)

    # From a running desktop: the catalog is read afresh at every lookup, so
    # a catalog changed under it is seen by the new-project dialog (F3).
    changes = (
        (lambda path: vintortest.compile_catalog(first_messages(20), path), damaged),
        (lambda path: (os.remove(path), os.mkdir(path)), "can not open input file: locale.eng"),
        # A FIFO no one writes: opened without waiting for a writer, and refused.
        (lambda path: (os.remove(path), os.mkfifo(path)), "can not open input file: locale.eng"),
    )
    for change, text in changes:
        cwd = vintortest.run_dir_copy()
        with start(cwd) as session:
            session.wait_for("F10 Menu")
            change(os.path.join(cwd, "locale.eng"))
            session.keys("F3")
            ended(session, text)
        shutil.rmtree(cwd)
    print("ok")


if __name__ == "__main__":
    main()
