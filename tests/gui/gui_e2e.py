"""The launcher road end to end: the real program on a private Xvfb display,
driven with xdotool and looked at through screenshots.

Scenarios: the German graphical choice (tool window, hover, close zone), the
launcher closed without a choice, the English text-mode choice in a terminal,
and a start without any display. Each look at the screen takes screenshots
until the window shows what the check expects, up to the deadline: the
program paints a while after its window is mapped. When a check fails, its
last screenshot is kept as a PNG beside the program's output.
"""
import os
import shutil
import struct
import subprocess
import time

import vintortest

SKIP = 77
TOOLS = ["Xvfb", "xdotool", "xwd"]


class Display:
    """A private Xvfb server; the server picks a free display number itself."""

    def __init__(self):
        read_end, write_end = os.pipe()
        self.process = subprocess.Popen(
            # -noreset: without it the server resets when the last client leaves, and a
            # program started in that moment finds no display.
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x1024x24", "-nolisten", "tcp", "-noreset"],
            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
            preexec_fn=vintortest.ends_with_this_script)
        os.close(write_end)
        number = b""
        deadline = time.monotonic() + vintortest.DEADLINE
        while not number.endswith(b"\n") and time.monotonic() < deadline:
            chunk = os.read(read_end, 16)
            if not chunk:
                break
            number += chunk
        os.close(read_end)
        if not number.strip():
            self.close()
            vintortest.skip("Xvfb did not start")
        self.name = ":" + number.decode().strip()
        self.env = dict(os.environ, DISPLAY=self.name)
        self.last = None

    def xdotool(self, *args, check=True):
        result = subprocess.run(["xdotool", *args], env=self.env, capture_output=True, text=True, timeout=20)
        if check and result.returncode != 0:
            raise AssertionError(f"xdotool {' '.join(args)}: {result.stderr}")
        return result.stdout

    def window(self, class_name):
        """The X window of a top-level window of that Win32 class, once mapped."""
        found = vintortest.wait_until(
            lambda: self.xdotool("search", "--onlyvisible", "--class", "^" + class_name + "$", check=False).split(),
            what=f"no window of class {class_name}")
        return found[0]

    def geometry(self, window):
        values = {}
        for line in self.xdotool("getwindowgeometry", "--shell", window).splitlines():
            key, _, value = line.partition("=")
            values[key] = int(value) if value.lstrip("-").isdigit() else value
        return values["X"], values["Y"], values["WIDTH"], values["HEIGHT"]

    def screenshot(self, name):
        """The whole screen now; the last one is kept as name.png when a check fails."""
        dump = subprocess.run(["xwd", "-root", "-silent", "-display", self.name], capture_output=True,
                              timeout=vintortest.DEADLINE, check=True).stdout
        self.last = (name, dump)
        return Picture(dump)

    def shows(self, name, faults):
        """Takes screenshots until faults(picture) lists nothing; that picture.
        At the deadline fails with what the last one showed wrong."""
        found = [["no screenshot"]]

        def good():
            picture = self.screenshot(name)
            found[0] = faults(picture)
            return picture if not found[0] else None
        return vintortest.wait_until(good, interval=0.05, what=lambda: f"{name}: " + "; ".join(found[0]))

    def keep_last(self, cwd):
        """The last screenshot as a PNG in cwd (as the XWD dump without ImageMagick)."""
        if not self.last:
            return
        name, dump = self.last
        if shutil.which("convert"):
            subprocess.run(["convert", "xwd:-", os.path.join(cwd, name + ".png")], input=dump,
                           timeout=vintortest.DEADLINE)
        else:
            with open(os.path.join(cwd, name + ".xwd"), "wb") as f:
                f.write(dump)

    def close(self):
        self.process.terminate()
        try:
            self.process.wait(timeout=5)
        except subprocess.TimeoutExpired:
            self.process.kill()


class Picture:
    """The pixels of a screenshot, read from xwd's dump: a TrueColor
    ZPixmap of 32 bits a pixel."""

    def __init__(self, dump):
        header = struct.unpack(">25I", dump[:100])
        size, pixmap_format, self.width, self.height = header[0], header[2], header[4], header[5]
        byte_order, bits_per_pixel, self.line = header[7], header[11], header[12]
        colours = header[19]
        if pixmap_format != 2 or bits_per_pixel != 32:
            raise AssertionError(f"screenshot of format {pixmap_format} with {bits_per_pixel} bits a pixel")
        self.little = byte_order == 0
        self.start = size + 12 * colours
        self.data = dump

    def at(self, x, y):
        i = self.start + y * self.line + x * 4
        b = self.data[i:i + 4]
        return (b[2], b[1], b[0]) if self.little else (b[1], b[2], b[3])

    def count(self, left, top, right, bottom, color):
        return self.count_if(left, top, right, bottom, lambda pixel: pixel == color)

    def count_if(self, left, top, right, bottom, test):
        return sum(1 for y in range(top, bottom) for x in range(left, right) if test(self.at(x, y)))


def wait_exit(process, timeout=vintortest.DEADLINE):
    try:
        return process.wait(timeout=timeout)
    except subprocess.TimeoutExpired:
        process.kill()
        raise AssertionError("the program did not end")


def start(display, cwd):
    out = open(os.path.join(cwd, "stdout.txt"), "wb")
    err = open(os.path.join(cwd, "stderr.txt"), "wb")
    env = vintortest.program_env(display.env)
    process = subprocess.Popen(["./vintor64"], cwd=cwd, env=env, stdin=subprocess.DEVNULL, stdout=out, stderr=err,
                               preexec_fn=vintortest.ends_with_this_script)
    return process


def read(cwd, name):
    with open(os.path.join(cwd, name), "rb") as f:
        return f.read().decode("latin-1")


def check(condition, message):
    if not condition:
        raise AssertionError(message)


RED, BLACK, WHITE, YELLOW = (255, 0, 0), (0, 0, 0), (255, 255, 255), (255, 255, 0)
CLIENT, STRIP = (0, 100, 255), (0, 10, 200)


def launcher_buttons(display, shot):
    """The launcher: title, size and four button faces with text in them."""
    window = display.window("towindow")
    vintortest.wait_until(lambda: display.xdotool("getwindowname", window).strip() == "Tabulor",
                          what=lambda: f"launcher title {display.xdotool('getwindowname', window)!r}")
    x, y, w, h = display.geometry(window)
    check((w, h) == (480, 350), f"launcher size {w}x{h}")
    client_x, client_y = x + 10, y + 33

    def faults(picture):
        found = []
        for row in (20, 80, 160, 220):
            face = picture.count(client_x + 20, client_y + row, client_x + 440, client_y + row + 50, (225, 225, 225))
            text = picture.count(client_x + 20, client_y + row, client_x + 440, client_y + row + 50, BLACK)
            if face <= 15000:
                found.append(f"button face at row {row}")
            if text <= 150:
                found.append(f"button text at row {row}")
        if picture.at(client_x + 5, client_y + 5) != CLIENT:
            found.append("launcher background")
        return found
    display.shows(shot, faults)
    return window, client_x, client_y


def tool_faults(L, T):
    """What a screenshot of the tool window at L, T shows wrong."""
    def faults(picture):
        expected = [
            (picture.at(L + 100, T) == BLACK, "row 0 of the title strip"),
            (picture.at(L + 400, T + 20) == (255, 400 * 255 // 790, 0), "gradient column 400"),
            (picture.at(L + 2, T + 2) == RED, "gradient column 0"),
            # On the red-to-yellow strip (blue 0, red 255) the title's black and its white shadow stand out.
            (picture.count_if(L + 14, T + 8, L + 120, T + 26, lambda p: p[0] < 60) > 60, "black title"),
            (picture.count_if(L + 15, T + 9, L + 121, T + 27, lambda p: p[2] > 120) > 10, "white title shadow"),
            (picture.at(L + 795, T + 300) == RED, "red frame"),
            (picture.at(L + 400, T + 300) == CLIENT, "client background"),
            (picture.at(L + 400, T + 33 + 20) == STRIP, "caption strip"),
            (picture.count(L + 24, T + 38, L + 200, T + 55, (0, 255, 255)) > 50, "captions"),
            (picture.at(L + 774, T + 17) == WHITE, "close button, not hovered"),
        ]
        return [what for good, what in expected if not good]
    return faults


def scenario(run):
    """Runs a scenario in a fresh run copy; when it fails, the last
    screenshot stays beside what the program wrote."""
    def wrapper(display):
        cwd = vintortest.run_dir_copy()
        try:
            run(display, cwd)
        except BaseException:
            display.keep_last(cwd)
            raise
    return wrapper


@scenario
def graphical_choice(display, cwd):
    process = start(display, cwd)
    try:
        _, client_x, client_y = launcher_buttons(display, "launcher")
        display.xdotool("mousemove", str(client_x + 230), str(client_y + 245), "click", "1")
        tool = display.window("tool")
        size = vintortest.wait_until(lambda: display.geometry(tool)[2:] == (800, 600) and display.geometry(tool),
                                     what=f"tool window size {display.geometry(tool)[2:]}")
        L, T, W, H = size
        # The program names the window once it has made it.
        vintortest.wait_until(lambda: display.xdotool("getwindowname", tool).strip() == "Tabuldesk",
                              what=lambda: f"tool window title {display.xdotool('getwindowname', tool)!r}")
        display.shows("tool", tool_faults(L, T))

        def close_button(colour, what):
            return lambda picture: [] if picture.at(L + 774, T + 17) == colour else [what]
        display.xdotool("mousemove", str(L + W - 40), str(T + 10))
        display.shows("tool-hover", close_button(YELLOW, "hovered close button"))
        display.xdotool("mousemove", str(L + W - 41), str(T + 10))
        display.shows("tool-cold", close_button(WHITE, "close button after leaving the zone"))

        display.xdotool("mousemove", str(L + W - 10), str(T + 30), "click", "1")
        status = wait_exit(process)
        out = read(cwd, "stdout.txt")
        check(status == 1, f"status {status}")
        expected = ("Application Template: \nargc: 1\nargv: \nDesktop\nNormal\nstarting gui...2\nwin globals\n"
                    "dtor Application\ndtor Windows\n")
        check(out == expected, f"traces:\n{out}")
        print("graphical choice: ok")
    finally:
        if process.poll() is None:
            process.kill()


@scenario
def closed_without_choice(display, cwd):
    process = start(display, cwd)
    try:
        window, _, _ = launcher_buttons(display, "launcher-closed")
        x, y, w, h = display.geometry(window)
        # The caption's close box: pressed and released over it.
        display.xdotool("mousemove", str(x + w - 8 - 18), str(y + 8 + 11), "click", "1")
        status = wait_exit(process)
        out = read(cwd, "stdout.txt")
        check(status == 0, f"status {status}")
        check(out == "Application Template: \nargc: 1\nargv: \nDesktop\nNormal\n", f"traces:\n{out}")
        check(read(cwd, "stderr.txt") == "", "no box")
        print("closed without a choice: ok")
    finally:
        if process.poll() is None:
            process.kill()


@scenario
def text_choice(display, cwd):
    if shutil.which("tmux") is None:
        print("text choice: skipped, no tmux")
        return
    with vintortest.Session(["./vintor64"], cwd, env={"DISPLAY": display.name}) as session:
        _, client_x, client_y = launcher_buttons(display, "launcher-text")
        display.xdotool("mousemove", str(client_x + 230), str(client_y + 45), "click", "1")
        # The desktop draws on the alternate screen; the traces stay on the normal one.
        traces = lambda: session.tmux("capture-pane", "-p", "-S", "-", "-t", session.name) + \
            session.tmux("capture-pane", "-p", "-a", "-q", "-t", session.name)
        history = session.wait_screen(lambda s: "starting tui... 1" in s,  # tmux drops trailing blanks
                                      "text-mode trace", capture=traces)
        check("Application Template:" in history and "Desktop" in history and "Normal" in history,
              f"opening traces:\n{history}")
        # The desktop runs after the launcher.
        session.wait_for("F10 Menu")
        session.keys("M-x")
        session.wait_for("Do you really want to quit?")
        session.keys("Enter")
        status = session.exit_status()
        check(status == 9, f"status after the confirmed quit: {status}")
        print("text choice: ok")


def no_display():
    cwd = vintortest.run_dir_copy()
    env = vintortest.program_env({k: v for k, v in os.environ.items() if k != "DISPLAY"})
    result = subprocess.run(["./vintor64"], cwd=cwd, env=env, stdin=subprocess.DEVNULL, capture_output=True,
                            timeout=vintortest.DEADLINE)
    out = result.stdout.decode("latin-1")
    err = result.stderr.decode("latin-1")
    check(result.returncode == 1, f"status {result.returncode}")
    check(out == "Application Template: \nargc: 1\nargv: \nDesktop\nNormal\neeeeee\n", f"traces:\n{out}")
    check("Error!" in err and "hhhhhWindow Creation Failed!" in err, f"box on standard error:\n{err}")
    print("no display: ok")


def main():
    if not os.environ.get("VINTOR_RUN_DIR"):
        vintortest.skip("VINTOR_RUN_DIR not set")
    no_display()
    missing = [t for t in TOOLS if shutil.which(t) is None]
    if missing:
        vintortest.skip("missing " + ", ".join(missing))
    display = Display()
    try:
        graphical_choice(display)
        closed_without_choice(display)
        text_choice(display)
    finally:
        display.close()


if __name__ == "__main__":
    main()
