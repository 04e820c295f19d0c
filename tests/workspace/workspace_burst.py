"""A burst of keys: the keys for 100 fields of a new table sent in one write
of 4.4 KB, as a script or a paste into a terminal without bracketed paste
sends them. A tty read takes at most 4095 bytes, and the first field's name
is made long enough that the first read ends between an ESC and the rest of
its Shift-Tab. Every value must land in its own input: the table read back
has the 100 fields as typed."""
import os
import sys
import vintortest

from vintortest import desktop, open_catalog, press
from workspace_tables import new_table

COUNT = 100
TTY_READ = 4095
SHIFT_TAB = "\x1b[Z"
TYPES = ["char", "numeric", "date"]


def fields(padding):
    """(name, type, length, decimals) of each field; the first `padding`
    letters of padding go into the first names (a name holds 10)."""
    for i in range(COUNT):
        kind = TYPES[i % 3]
        length = {"char": str(i % 40 + 1), "numeric": str(i % 10 + 5), "date": "8"}[kind]
        decimals = str(i % 3) if kind == "numeric" else "0"
        extra = min(6, max(0, padding - 6 * i))
        yield "F" + "X" * extra + f"{i:03d}", kind, length, decimals


def keys(padding):
    """Per field: its four inputs, the four lists to the add button, Space,
    and back to the name input past the four lists and the other inputs."""
    return "".join(f"{name}\t{kind}\t{length}\t{decimals}\t" + "\t" * 4 + " " + SHIFT_TAB * 8
                   for name, kind, length, decimals in fields(padding))


def main():
    padding = next(p for p in range(24) if keys(p)[TTY_READ - 1] == "\x1b")
    burst = keys(padding)
    want = "".join(f"{name} {kind[0].upper()} {length} {decimals}\n"
                   for name, kind, length, decimals in fields(padding))

    s, cwd = desktop()
    with s:
        open_catalog(s)
        new_table(s, "burst")
        s.tmux("send-keys", "-t", s.name, "-l", burst)
        # The last field in its inputs; then from the name input to the
        # create button (three inputs, four lists, add, delete).
        s.wait_for(f"F{COUNT - 1:03d}", timeout=60)
        press(s, "Tab", 10)
        s.keys("Space")
        table = os.path.join(cwd, "burst.DBF")
        got = [None]

        def read_back():
            if not os.path.exists(table):
                return False
            got[0] = vintortest.table_fields(table)
            return got[0] == want
        vintortest.wait_until(read_back, interval=0.1,
                              what=lambda: f"fields read back:\n{got[0]}\nwant:\n{want}\n" + s.screen())
        assert "Table structure" in s.screen(), "the dialog closed:\n" + s.screen()
    print("ok")


if __name__ == "__main__":
    sys.exit(main())
