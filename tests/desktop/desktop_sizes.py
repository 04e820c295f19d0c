"""Shrink, then grow: with the new-project dialog open at 80x25, and with the
catalog and then the table-structure dialog open at 132x43, the terminal
goes to 20x6, then 6x4, then back; the screen is then the one before (the
clock's digits aside), and the clock shows hh:mm:ss in its nine right-most
columns."""
import re
import sys
import time

import vintortest
from vintortest import open_catalog, press

CLOCK = re.compile(r"\d\d:\d\d:\d\d")
SMALL_SIZES = ((20, 6), (6, 4))


def full_screen(s):
    """Every row with its trailing blanks and its colours."""
    return s.tmux("capture-pane", "-p", "-e", "-N", "-t", s.name)


def without_clock(screen):
    return CLOCK.sub("hh:mm:ss", screen, count=1)


def pane_size(s):
    w, h = s.tmux("display-message", "-p", "-t", s.name, "#{pane_width} #{pane_height}").split()
    return int(w), int(h)


def resize(s, width, height):
    s.tmux("resize-window", "-t", s.name, "-x", str(width), "-y", str(height))
    deadline = time.time() + 5
    while pane_size(s) != (width, height):
        if time.time() > deadline:
            raise AssertionError(f"the pane did not become {width}x{height}")
        time.sleep(0.05)
    time.sleep(0.3)   # the program redraws at the new size


def shrink_and_grow(s, width, height, what):
    """The screen after the small sizes and back equals the one before."""
    time.sleep(0.3)
    before = without_clock(full_screen(s))
    for w, h in SMALL_SIZES:
        resize(s, w, h)
    resize(s, width, height)
    deadline = time.time() + 5
    after = without_clock(full_screen(s))
    while after != before and time.time() < deadline:
        time.sleep(0.1)
        after = without_clock(full_screen(s))
    if after != before:
        diff = [f"row {y}:\n  before {b!r}\n  after  {a!r}"
                for y, (b, a) in enumerate(zip(before.split("\n"), after.split("\n"))) if a != b]
        raise AssertionError(f"{what}: the screen changed after {width}x{height} -> "
                             f"{' -> '.join(f'{w}x{h}' for w, h in SMALL_SIZES)} -> {width}x{height}:\n"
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
