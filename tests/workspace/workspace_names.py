"""Names typed on the text screen become UTF-8 file names: the new file
"Bücher.prg" is saved from its editor as that name, the table "Straße" is
created as "Straße.DBF", listed and read back under its name."""
import os
import sys

from vintortest import desktop, open_catalog, press, wait_file, wait_until
from workspace_tables import field


def wait_for_file(cwd, name):
    """Waits for a file whose name is the UTF-8 form of name; returns its path."""
    wanted = name.encode("utf-8")
    wait_until(lambda: wanted in os.listdir(cwd.encode()), what=lambda: f"{name!r} not in {os.listdir(cwd.encode())}")
    return os.path.join(cwd.encode(), wanted)


def main():
    s, cwd = desktop()
    with s:
        open_catalog(s)
        # The catalog opens on panel 6's button: the new-file dialog.
        s.keys("Space")
        s.wait_for("New file")
        s.text("Bücher.prg")
        s.keys("Enter")
        s.wait_gone("New file")
        s.wait_for("Bücher.prg")
        # Panel 6's list is six steps back from its button; Enter opens the editor.
        press(s, "BTab", 6)
        s.keys("Enter")
        s.wait_title(os.path.join(cwd, "Bücher.prg"))  # the editor's title, the full path
        s.text("hallo")
        s.keys("Escape")
        s.wait_for("modified")
        s.keys("Space")  # Yes saves
        s.wait_gone("modified")
        wait_file(wait_for_file(cwd, "Bücher.prg"), b"hallo")

        # From panel 6's list, Tab goes to panel 1's button: a new table.
        s.keys("Tab")
        s.keys("Space")
        s.wait_for("Table structure")
        s.keys("Tab")  # from the create button to the table name
        s.text("Straße")
        s.keys("Tab")
        field(s, "NAME", "char", "20", "0")
        press(s, "Tab", 10)  # to the create button
        s.keys("Space")
        wait_for_file(cwd, "Straße.DBF")
        s.keys("Escape")
        s.wait_gone("Table structure")
        s.wait_for("Straße")

        # Panel 1's list, six steps back from its button: the read-back.
        press(s, "BTab", 6)
        s.keys("Enter")
        screen = s.wait_for("Table structure")
        for text in ("Straße.dbf", "NAME", "char", "20"):
            assert text in screen, text

    names = os.listdir(cwd.encode())
    # Nothing in the code page's bytes: ü was 0x81, ß 0xE1.
    assert not any(b"\x81" in n or b"\xe1" in n for n in names), names
    print("ok")


if __name__ == "__main__":
    sys.exit(main())
