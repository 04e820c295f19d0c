"""The desktop in a real terminal: menu bar, clock and status line, help,
the new-project dialog, the About box, the ASCII chart by keys and mouse,
the quit confirmation answered No and then Yes.

Usage: desktop_session.py WIDTH HEIGHT
"""
import re
import subprocess
import sys

import vintortest

CLOCK = re.compile(r"\d\d:\d\d:\d\d$")


def sgr(press, col, row, release=False, motion=False):
    """An SGR mouse report for the left button; col and row count from 0."""
    code = 32 if motion else 0
    return f"\x1b[<{code};{col + 1};{row + 1}{'m' if release else 'M'}"


def lines(session):
    return session.screen().split("\n")


def find_row(session, needle):
    for y, line in enumerate(lines(session)):
        if needle in line:
            return y, line
    raise AssertionError(f"{needle!r} not on screen:\n{session.screen()}")


def check(condition, message, session):
    if not condition:
        raise AssertionError(f"{message}\n{session.screen()}")


def main():
    width, height = int(sys.argv[1]), int(sys.argv[2])
    session, cwd = vintortest.desktop(width, height)
    with session:
        # Menu bar, clock in the nine right-most columns, status line.
        screen = session.wait_for("F10 Menu")
        top = session.tmux("capture-pane", "-p", "-N", "-t", session.name).split("\n")[0]
        check(top.startswith("  =  File  Window  Info "), "menu bar", session)
        check(len(top) == width and CLOCK.search(top[width - 9:width - 1]) and top[-1] == " ",
              f"clock at the right end: {top[width - 9:]!r}", session)
        bottom = lines(session)[height - 1]
        check(bottom.startswith(" F1 Help  F3 New  F10 Menu  F2 Compile"), "status line", session)
        first = CLOCK.search(top[width - 9:width - 1]).group(0)
        session.wait_screen(lambda s: s.split("\n")[0][width - 9:width - 1] != first, "the clock goes on",
                            capture=lambda: session.tmux("capture-pane", "-p", "-N", "-t", session.name))

        # F1: a help window with the desktop's topic.
        session.keys("F1")
        session.wait_for("vintor64 desktop / Arbeitsfläche")
        session.wait_for("The desktop is the place where all work")
        session.keys("M-F3")
        session.wait_gone("vintor64 desktop / Arbeitsfläche")

        # F3: the new-project dialog with its defaults.
        session.keys("F3")
        session.wait_for(" New project ")
        session.wait_for("(•) dBase")
        check("[X] gdwarf" in session.screen(), "gdwarf marked", session)

        # Alt-X, then No: nothing changes.
        before = vintortest.without_clock(session.wait_settled())
        session.keys("M-x")
        session.wait_for("Do you really want to quit?")
        session.keys("n")
        session.wait_screen(lambda s: vintortest.without_clock(s) == before, "Alt-X then N changes nothing",
                            capture=session.screen_with_attributes)
        session.keys("Escape")
        session.wait_gone(" New project ")

        # The About box.
        session.keys("M-F1")
        session.wait_for("Kestrem 0.0.1")
        y, line = find_row(session, "Kestrem 0.0.1")
        check("Written by the vintor64 team" in lines(session)[y + 2], "credit line", session)
        session.keys("Enter")
        session.wait_gone("Kestrem 0.0.1")

        # The ASCII chart by mouse: the "=" title, then its entry.
        session.text(sgr(True, 2, 0))
        session.text(sgr(False, 2, 0, release=True))
        session.wait_for("ASCII")
        y, line = find_row(session, "ASCII")
        col = line.index("ASCII")
        session.text(sgr(True, col, y))
        session.text(sgr(False, col, y, release=True))
        session.wait_for("Char:")
        # Keys pick codes; the report names them.
        session.text("A")
        session.wait_for("Char: A")
        check(re.search(r"Char: A.* 65 Hex 41", session.screen()), "report for A", session)
        session.keys("End")
        session.wait_for("255 Hex FF")
        session.keys("Home")
        session.wait_for("  0 Hex  0")
        session.keys("Tab")
        session.wait_for("  9 Hex  9")
        # The mouse: press in the grid (column 1, row 2 = code 65), drag to
        # code 69 and on outside the grid, release there.
        grid_x, grid_y = 1, 2
        session.text(sgr(True, grid_x + 1, grid_y + 2))
        session.wait_for(" 65 Hex 41")
        session.text(sgr(True, grid_x + 5, grid_y + 2, motion=True))
        session.wait_for(" 69 Hex 45")
        session.text(sgr(True, grid_x + 60, grid_y + 2, motion=True))
        session.text(sgr(False, grid_x + 60, grid_y + 2, release=True))
        # Outside the grid nothing changes: the next code after the drag's is 70.
        session.keys("Right")
        session.wait_for(" 70 Hex 46")

        # Alt-X, then Yes: status 9 at once, and the terminal is handed back.
        session.keys("M-x")
        session.wait_for("Do you really want to quit?")
        session.keys("y")
        status = session.exit_status()
        check(status == 9, f"exit status {status}", session)
        modes = session.tmux("display-message", "-p", "-t", session.name,
                              "#{alternate_on} #{mouse_any_flag} #{mouse_button_flag} #{mouse_sgr_flag} "
                              "#{keypad_cursor_flag}").split()
        check(modes == ["0", "0", "0", "0", "0"], f"terminal modes after the end: {modes}", session)
        tty = session.tmux("display-message", "-p", "-t", session.name, "#{pane_tty}").strip()
        settings = subprocess.run(["stty", "-F", tty, "-a"], capture_output=True, text=True).stdout.split()
        for flag in ("icanon", "echo", "icrnl", "opost", "isig"):
            check(flag in settings, f"terminal setting {flag} after the end: {' '.join(settings)}", session)
    print("ok")


if __name__ == "__main__":
    main()
