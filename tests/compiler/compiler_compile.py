"""The compile command in a real terminal: a source file opened from the
catalog, a statement typed, F2; the listing box, the two boxes of the
generated code, the directory and module boxes and "Compile: OK" with the
line count; a second run that finds the directory; an unterminated "(*"
comment; a parser error's line and column.
"""
import os
import re
import sys

import vintortest


def catalog_texts():
    """Message number -> English catalog text, from the catalog's source."""
    path = os.path.join(os.environ["VINTOR_SOURCE_DIR"], "locale", "eng.txt")
    texts = {}
    with open(path, encoding="utf-8") as f:
        for line in f:
            m = re.match(r'(\d+) "(.*)"\s*$', line)
            if m:
                texts[int(m.group(1))] = m.group(2)
    return texts


def check(condition, message, session):
    if not condition:
        raise AssertionError(f"{message}\n{session.screen()}")


def sgr_click(session, col, row):
    session.text(f"\x1b[<0;{col + 1};{row + 1}M")
    session.text(f"\x1b[<0;{col + 1};{row + 1}m")


def click_text(session, needle):
    for y, line in enumerate(session.screen().split("\n")):
        if needle in line:
            sgr_click(session, line.index(needle), y)
            return
    raise AssertionError(f"{needle!r} not on screen:\n{session.screen()}")


def close_box(session, needle):
    """Waits for a box showing `needle`, closes it with Enter, waits until it is gone."""
    screen = session.wait_for(needle)
    session.keys("Enter")
    session.wait_gone(needle)
    return screen


def demonstration(session):
    """The listing box, then "hallo duda", then "tudel dei da"."""
    screen = session.wait_for(".section .text")
    check(" Error " in screen and re.search(r"call 0x[0-9A-F]+", screen), "the listing box", session)
    close_box(session, ".section .text")
    close_box(session, "hallo duda")
    close_box(session, "tudel dei da")


def main():
    msg = catalog_texts()
    session, cwd = vintortest.desktop(132, 43)
    with session:
        session.wait_for("F10 Menu")
        # F3, the open-project button by mouse, panel 6's list by Tab, "program.prg".
        session.keys("F3")
        session.wait_for(" New project ")
        click_text(session, "Open")
        session.wait_for("Applications")
        session.keys(*["Tab"] * 6)
        session.keys("Down", "Enter")
        session.wait_title(os.path.join(cwd, "program.prg"))

        # A statement, then F2. (";" goes as a byte: tmux reads a final ";" as its own separator.)
        session.text("namespace pascal module demo")
        session.tmux("send-keys", "-t", session.name, "-H", "3b")
        session.wait_for("module demo;")
        session.keys("F2")
        demonstration(session)
        close_box(session, "dir erstellt")
        close_box(session, "==> demo")
        screen = close_box(session, "Compile: OK")
        check("Lines  : 1" in screen, "line count 1", session)
        check(os.path.isdir(os.path.join(cwd, "pascal")), "directory pascal made", session)
        saved = lambda: vintortest.wait_file(os.path.join(cwd, "program.prg")).rstrip(b"\r\n")
        vintortest.wait_until(lambda: saved() == b"namespace pascal module demo;",
                              what=lambda: f"the editor saved {saved()!r}")

        # Once more: the directory is there now.
        session.keys("F2")
        demonstration(session)
        close_box(session, "dir exists")
        close_box(session, "==> demo")
        close_box(session, "Compile: OK")

        # An unterminated parenthesis comment on a second line.
        session.keys("End", "Enter")
        session.text("(* open")
        session.keys("F2")
        demonstration(session)
        close_box(session, "dir exists")
        close_box(session, "==> demo")
        screen = session.wait_for("comment not terminated.")
        check(msg[12] + "comment not terminated." in screen, "the error's text line", session)
        check(msg[13] + "2" in screen and msg[14] in screen, "the parser-error box", session)
        close_box(session, "comment not terminated.")

        # A parser error at the third character of the second line.
        session.keys(*["BSpace"] * len("(* open"))
        session.text("  }")
        session.keys("F2")
        demonstration(session)
        close_box(session, "dir exists")
        close_box(session, "==> demo")
        screen = session.wait_for(msg[33])
        check(msg[13] + "2" in screen, "line 2", session)
        check(msg[138] + "3" in screen, "column 3", session)
        close_box(session, msg[33])

        # The desktop goes on; Alt-X and Yes end it.
        session.keys("M-x")
        session.wait_for(msg[16])
        session.keys("y")
        status = session.exit_status()
        check(status == 9, f"exit status {status}", session)
    print("ok")


if __name__ == "__main__":
    sys.exit(main())
