"""The catalog's sixth panel: the new-file dialog puts its name into the panel
and writes the 23 bytes of ./vintor64.data; Enter on the name opens an
editor; a paste arrives in it as text; Esc on the modified editor asks
whether to save."""
import os
import sys

from vintortest import desktop, open_catalog, press, wait_file

DATA = bytes([3, 0]) + b"abc\0" + bytes([4, 0]) + b"1236\0" + bytes([7, 0]) + b"testung\0"


def main():
    s, cwd = desktop()
    with s:
        open_catalog(s)
        assert "system.prg" in s.screen()
        # The catalog opens on panel 6's button.
        s.keys("Space")
        s.wait_for("New file")
        assert "program.prg" in s.screen()
        s.text("demo.prg")  # replaces the selected preset
        s.keys("Enter")
        s.wait_gone("New file")
        screen = s.wait_for("demo.prg")
        assert "system.prg" not in screen
        wait_file(os.path.join(cwd, "vintor64.data"), DATA)

        # Panel 6's list is six steps back from its button (buttons 5 to 1 first).
        press(s, "BTab", 6)
        s.keys("Enter")
        s.wait_title(os.path.join(cwd, "demo.prg"))  # the editor's title, the full path
        s.wait_for(" 1:1 ")  # the editor's indicator
        # A bracketed paste is text: its Ctrl-Y deletes no line, its line
        # end is one, its ä goes into the new (UTF-8) file as UTF-8.
        s.paste("one\x19two\nthr\u00e4e ")
        s.wait_for(" 2:7 ")
        screen = s.screen()
        assert "one\u2193two" in screen and "thr\u00e4e" in screen, screen
        s.text("hello")
        s.wait_for(" 2:12 ")
        s.keys("Escape")
        s.wait_for("modified")
        # The box's first button, Yes, is current.
        s.keys("Space")
        s.wait_gone("modified")
        # The answer Yes saves the text.
        wait_file(os.path.join(cwd, "demo.prg"), b"one\x19two\nthr\xc3\xa4e hello")
        assert " 2:12 " not in s.screen(), "the editor closed"
    print("ok")


if __name__ == "__main__":
    sys.exit(main())
