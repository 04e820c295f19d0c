"""The catalog's first panel: a new table with the fields C 20, N 8.2 and D,
created as kunden, listed in the panel, read back with Enter in modify mode,
and read by the independent readers."""
import os
import sys

from vintortest import desktop, open_catalog, press, table_fields, wait_until


def field(s, name, type_word, length, decimals):
    """Types a field into the four inputs (focus on the name input) and adds it."""
    for text in (name, type_word, length, decimals):
        s.text(text)
        s.keys("Tab")
    # The four lists, then the add button.
    press(s, "Tab", 4)
    s.keys("Space")
    s.wait_for(name)
    # Back to the name input: the four lists and the other three inputs.
    press(s, "BTab", 8)


def new_table(s, name, first=True):
    """Opens a new table-structure dialog from the catalog's first panel and
    types the table name; the focus ends on the field-name input. The
    catalog opens on panel 6's button, and comes back to panel 1's."""
    if first:
        press(s, "BTab", 5)
    s.keys("Space")
    s.wait_for("Table structure")
    s.keys("Tab")
    s.text(name)
    s.keys("Tab")


def main():
    s, cwd = desktop()
    with s:
        open_catalog(s)
        new_table(s, "kunden")
        field(s, "NAME", "char", "20", "0")
        field(s, "BETRAG", "numeric", "8", "2")
        field(s, "GEBURT", "date", "8", "0")
        screen = s.screen()
        for text in ("NAME", "BETRAG", "GEBURT", "numeric", "date"):
            assert text in screen, text
        # From the name input to the create button: three inputs, four
        # lists, the add and the delete button.
        press(s, "Tab", 10)
        s.keys("Space")
        table = os.path.join(cwd, "kunden.DBF")
        wait_until(lambda: os.path.exists(table), what=lambda: f"no kunden.DBF in {os.listdir(cwd)}")

        # Esc closes the structure dialog; the catalog's panel 1 lists kunden.
        s.keys("Escape")
        s.wait_gone("Table structure")
        screen = s.wait_for("kunden")
        assert "Hello" in screen  # the other panels keep their placeholders

        # Panel 1's list: six steps back from its button.
        press(s, "BTab", 6)
        s.keys("Enter")
        screen = s.wait_for("Table structure")
        for text in ("kunden.dbf", "NAME", "BETRAG", "GEBURT", "char", "numeric", "date"):
            assert text in screen, text
        # Read back: the length 8 and decimals 2 on BETRAG's row.
        row = next(line for line in screen.splitlines() if "BETRAG" in line)
        words = [w for w in row.split() if w.isalnum()]
        assert words == ["BETRAG", "numeric", "8", "2"], row

    fields = table_fields(table)
    assert fields == "NAME C 20 0\nBETRAG N 8 2\nGEBURT D 8 0\n", fields
    print("ok")


if __name__ == "__main__":
    sys.exit(main())
