"""The idle desktop: the time to its first complete frame, and over ten idle
seconds its CPU time (at most 0.1 s) and what it writes to the terminal
(the clock's cells only, once a second)."""
import os
import re
import time

import vintortest

IDLE_SECONDS = 10


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    ticks = os.sysconf("SC_CLK_TCK")
    return (int(fields[11]) + int(fields[12])) / ticks   # utime + stime


def main():
    width, height = 132, 43
    cwd = vintortest.run_dir_copy()
    start = time.monotonic()
    session = vintortest.Session(["./vintor64", "-oout", "-ivintor64.exe"], cwd, width, height)
    with session:
        # The first complete frame: menu bar, clock, desktop and status line.
        def complete(screen):
            rows = screen.split("\n")
            return (len(rows) >= height and rows[0].startswith("  =  File")
                    and re.search(r"\d\d:\d\d:\d\d$", rows[0])
                    and rows[height - 1].startswith(" F1 Help") and "\u2591" in rows[height // 2])
        session.wait_screen(complete, "no complete desktop frame")
        first_frame = time.monotonic() - start

        # This test measures over time: a second for the start to settle,
        # then the idle seconds.
        time.sleep(1.0)
        pid = session.pid()
        out = os.path.join(cwd, ".pane-output")
        # The file is there once tmux has closed the pipe and cat is done.
        session.tmux("pipe-pane", "-o", "-t", session.name, f"cat > {out}.part; mv {out}.part {out}")
        cpu_before = cpu_seconds(pid)
        time.sleep(IDLE_SECONDS)
        cpu = cpu_seconds(pid) - cpu_before
        session.tmux("pipe-pane", "-t", session.name)
        written = vintortest.wait_file(out)

        # Every write moves to the clock in row 1 (1-based), columns 124..,
        # and writes digits and colons there.
        moves = re.findall(rb"\x1b\[(\d+);(\d+)H", written)
        text = re.sub(rb"\x1b\[[0-9;?]*[A-Za-z]", b"", written)
        print(f"first complete frame after {first_frame * 1000:.0f} ms")
        print(f"CPU over {IDLE_SECONDS} idle seconds: {cpu:.3f} s")
        print(f"bytes written over {IDLE_SECONDS} idle seconds: {len(written)} "
              f"({len(moves)} cursor moves, text {text!r})")
        assert cpu <= 0.1, f"idle CPU {cpu:.3f} s"
        assert len(written) < 100 * IDLE_SECONDS, f"{len(written)} bytes: {written!r}"
        for row, col in moves:
            assert int(row) == 1 and int(col) >= width - 8, f"a write outside the clock: {row}, {col}"
        assert re.fullmatch(rb"[0-9:]*", text), f"not only the clock's digits: {text!r}"
    print("ok")


if __name__ == "__main__":
    main()
