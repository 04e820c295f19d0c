#!/usr/bin/env bash
# Measures the terminal driver through the probe program on a pseudo-terminal
# of 80x25 (TERM=tmux-256color): time to the first frame, idle CPU and bytes
# written per idle second with a once-per-second clock of 8 cells, and the
# bytes of a one-line change. Not a test: it prints numbers.
#
#   measure.sh PATH/TO/tui_term_probe [IDLE_SECONDS]
set -euo pipefail
probe=${1:?usage: measure.sh PATH/TO/tui_term_probe [IDLE_SECONDS]}
seconds=${2:-10}
exec python3 - "$probe" "$seconds" <<'PY'
import fcntl, os, pty, select, signal, statistics, struct, sys, tempfile, termios, time

probe, seconds = os.path.abspath(sys.argv[1]), float(sys.argv[2])


def spawn(*args):
    master, slave = pty.openpty()
    fcntl.ioctl(slave, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
    env = dict(os.environ, TERM="tmux-256color", LANG="C.UTF-8")
    start = time.time_ns()
    pid = os.fork()
    if pid == 0:
        os.setsid()
        fcntl.ioctl(slave, termios.TIOCSCTTY, 0)
        for fd in (0, 1, 2):
            os.dup2(slave, fd)
        os.close(master)
        os.close(slave)
        os.execve(probe, [probe, *args], env)
    os.close(slave)
    return pid, master, start


def read_for(master, duration):
    """(arrival time, byte count) of every read during `duration` seconds."""
    reads, end = [], time.monotonic() + duration
    while (left := end - time.monotonic()) > 0:
        if select.select([master], [], [], left)[0]:
            try:
                data = os.read(master, 65536)
            except OSError:
                break
            reads.append((time.monotonic(), len(data)))
    return reads


def cpu_ns(pid):
    with open(f"/proc/{pid}/schedstat") as f:
        return int(f.read().split()[0])


def stop(pid, master):
    os.kill(pid, signal.SIGTERM)
    os.waitpid(pid, 0)
    os.close(master)


# Time to the first frame: from starting the process to the end of its first
# flush (the probe records the moment), over several starts.
first = []
for _ in range(5):
    stamp = tempfile.mktemp()
    pid, master, start = spawn("--measure", "--first-frame", stamp)
    frame = read_for(master, 0.3)
    with open(stamp) as f:
        first.append((int(f.read()) - start) / 1e6)
    os.remove(stamp)
    stop(pid, master)
print(f"first frame: median {statistics.median(first):.1f} ms, max {max(first):.1f} ms "
      f"({sum(n for _, n in frame)} bytes for the whole 80x25 frame)")

# Idle with the clock: CPU and bytes per second once the start is over.
pid, master, _ = spawn("--measure")
read_for(master, 1.5)
cpu0, wall0 = cpu_ns(pid), time.monotonic()
reads = read_for(master, seconds)
cpu1, wall1 = cpu_ns(pid), time.monotonic()
stop(pid, master)
total = sum(n for _, n in reads)
print(f"idle: {100 * (cpu1 - cpu0) / ((wall1 - wall0) * 1e9):.3f} % of one core over {wall1 - wall0:.1f} s; "
      f"{total / (wall1 - wall0):.1f} bytes per second with the clock changing "
      f"({len(reads)} writes, largest {max((n for _, n in reads), default=0)} bytes)")

# One whole line of the screen changes (every cell differs), no clock.
pid, master, _ = spawn("--measure", "--no-clock")
read_for(master, 0.5)
sizes = []
for _ in range(6):
    os.write(master, b"L")
    sizes.append(sum(n for _, n in read_for(master, 0.2)))
stop(pid, master)
print(f"one-line change on 80x25: {min(sizes)}-{max(sizes)} bytes")
PY
