"""Shrink, then grow: with the new-project dialog open at 80x25, and with the
catalog and then the table-structure dialog open at 132x43, the terminal
goes to 20x6, then 6x4, then back; the screen is then the one before (the
clock's digits aside), and the clock shows hh:mm:ss in its nine right-most
columns."""
import re
import sys

import vintortest
from vintortest import open_catalog, press, without_clock

CLOCK = re.compile(r"\d\d:\d\d:\d\d")
# The small sizes, each with the status line the program draws in its last
# row: the entries that fit, then blanks.
SMALL_SIZES = ((20, 6, " F1 Help  F3 New    "), (6, 4, "      "))


def full_screen(s):
    """Every row with its trailing blanks and its colours."""
    return s.tmux("capture-pane", "-p", "-e", "-N", "-t", s.name)


def pane_size(s):
    w, h = s.tmux("display-message", "-p", "-t", s.name, "#{pane_width} #{pane_height}").split()
    return int(w), int(h)


def resize(s, width, height, status_line=None):
    """The pane at the new size; with status_line, that in its new last row,
    which tmux's cut of the old screen would not show: the program has drawn
    at that size."""
    s.tmux("resize-window", "-t", s.name, "-x", str(width), "-y", str(height))
    vintortest.wait_until(lambda: pane_size(s) == (width, height), what=f"the pane did not become {width}x{height}")
    if status_line is not None:
        s.wait_screen(lambda screen: screen.split("\n")[height - 1] == status_line,
                      f"the program did not draw at {width}x{height}",
                      capture=lambda: s.tmux("capture-pane", "-p", "-N", "-t", s.name))


def shrink_and_grow(s, width, height, what):
    """The screen after the small sizes and back equals the one before."""
    before = without_clock(full_screen(s)) if s.wait_settled() else None
    for w, h, status_line in SMALL_SIZES:
        resize(s, w, h, status_line)
    resize(s, width, height)
    try:
        after = without_clock(s.wait_screen(lambda screen: without_clock(screen) == before, "", capture=lambda: full_screen(s)))
    except AssertionError:
        after = without_clock(full_screen(s))
    if after != before:
        diff = [f"row {y}:\n  before {b!r}\n  after  {a!r}"
                for y, (b, a) in enumerate(zip(before.split("\n"), after.split("\n"))) if a != b]
        raise AssertionError(f"{what}: the screen changed after {width}x{height} -> "
                             f"{' -> '.join(f'{w}x{h}' for w, h, _ in SMALL_SIZES)} -> {width}x{height}:\n"
                             + "\n".join(diff[:8]) + "\n" + s.screen())
    top = s.tmux("capture-pane", "-p", "-N", "-t", s.name).split("\n")[0]
    clock = top[width - 9:]
    if not (len(top) == width and CLOCK.fullmatch(clock[:8]) and clock[8] == " "):
        raise AssertionError(f"{what}: the clock's columns read {clock!r}\n{s.screen()}")


def main():
    session, _ = vintortest.desktop(80, 25)
    with session as s:
        s.wait_for("F10 Menu")
        s.keys("F3")
        s.wait_for(" New project ")
        shrink_and_grow(s, 80, 25, "new-project dialog")

    session, _ = vintortest.desktop(132, 43)
    with session as s:
        open_catalog(s)
        shrink_and_grow(s, 132, 43, "catalog")
        # The catalog opens on panel 6's button; panel 1's is five steps back.
        press(s, "BTab", 5)
        s.keys("Space")
        s.wait_for("Table structure")
        shrink_and_grow(s, 132, 43, "table-structure dialog")
    print("ok")


if __name__ == "__main__":
    sys.exit(main())
