"""The program started from a directory whose name is not ASCII ("Tür"),
with the input file "ä.exe": the input opens, a table is created in the
program's directory and read back, and the independent readers read it."""
import os
import shutil
import sys
import vintortest

from vintortest import RUN_FILES, Session, open_catalog, press, run_dir_copy, table_fields
from workspace_tables import field, new_table


def main():
    copy = run_dir_copy()
    home = os.path.join(copy, "Tür")
    os.mkdir(home)
    for name in RUN_FILES:
        if os.path.lexists(os.path.join(copy, name)):
            shutil.move(os.path.join(copy, name), os.path.join(home, name))
    shutil.copy(os.path.join(home, "vintor64.exe"), os.path.join(home, "ä.exe"))

    s = Session([os.path.join(home, "vintor64"), "-oout", "-iä.exe"], home)
    with s:
        open_catalog(s)
        new_table(s, "kunden")
        field(s, "NAME", "char", "20", "0")
        press(s, "Tab", 10)  # the create button
        s.keys("Space")
        table = os.path.join(home, "kunden.DBF")
        vintortest.wait_until(lambda: os.path.exists(table), what=lambda: f"no table: {os.listdir(home)}")
        s.keys("Escape")
        s.wait_gone("Table structure")
        s.wait_for("kunden")
        press(s, "BTab", 6)  # panel 1's list: the read-back
        s.keys("Enter")
        screen = s.wait_for("Table structure")
        assert "kunden.dbf" in screen and "NAME" in screen, screen

    # Nothing under the one-byte names: T\xfcr, \xe4.exe.
    assert not any(b"\xfc" in n for n in os.listdir(copy.encode())), os.listdir(copy.encode())
    fields = table_fields(table)
    assert fields == "NAME C 20 0\n", fields
    print("ok")


if __name__ == "__main__":
    sys.exit(main())
