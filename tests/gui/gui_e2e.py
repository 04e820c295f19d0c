"""The launcher road end to end: the real program on a private Xvfb display,
driven with xdotool and looked at through screenshots.

Scenarios: the German graphical choice (tool window, hover, close zone), the
launcher closed without a choice, the English text-mode choice in a terminal,
and a start without any display. Screenshots are kept in the run copies,
which stay when a check fails.
"""
import os
import shutil
import subprocess
import time

import vintortest

SKIP = 77
TOOLS = ["Xvfb", "xdotool", "xwd", "convert"]


class Display:
    """A private Xvfb server; the server picks a free display number itself."""

    def __init__(self):
        read_end, write_end = os.pipe()
        self.process = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        number = b""
        deadline = time.time() + 15
        while not number.endswith(b"\n") and time.time() < deadline:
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

    def xdotool(self, *args, check=True):
        result = subprocess.run(["xdotool", *args], env=self.env, capture_output=True, text=True, timeout=20)
        if check and result.returncode != 0:
            raise AssertionError(f"xdotool {' '.join(args)}: {result.stderr}")
        return result.stdout

    def window(self, class_name, timeout=10.0):
        """The X window of a top-level window of that Win32 class, once mapped."""
        deadline = time.time() + timeout
        while time.time() < deadline:
            out = self.xdotool("search", "--onlyvisible", "--class", "^" + class_name + "$", check=False).split()
            if out:
                return out[0]
            time.sleep(0.1)
        raise AssertionError(f"no window of class {class_name}")

    def geometry(self, window):
        values = {}
        for line in self.xdotool("getwindowgeometry", "--shell", window).splitlines():
            key, _, value = line.partition("=")
            values[key] = int(value) if value.lstrip("-").isdigit() else value
        return values["X"], values["Y"], values["WIDTH"], values["HEIGHT"]

    def screenshot(self, path):
        dump = subprocess.run(["xwd", "-root", "-silent", "-display", self.name], capture_output=True, timeout=20,
                              check=True).stdout
        subprocess.run(["convert", "xwd:-", path], input=dump, check=True, timeout=30)
        return Picture(path)

    def close(self):
        self.process.terminate()
        try:
            self.process.wait(timeout=5)
        except subprocess.TimeoutExpired:
            self.process.kill()


class Picture:
    """The pixels of a screenshot, read through ImageMagick as raw RGB."""

    def __init__(self, path):
        self.path = path
        size = subprocess.run(["identify", "-format", "%w %h", path], capture_output=True, text=True,
                              check=True).stdout.split()
        self.width, self.height = int(size[0]), int(size[1])
        self.data = subprocess.run(["convert", path, "-depth", "8", "rgb:-"], capture_output=True,
                                   check=True).stdout

    def at(self, x, y):
        i = (y * self.width + x) * 3
        return tuple(self.data[i:i + 3])

    def count(self, left, top, right, bottom, color):
        return self.count_if(left, top, right, bottom, lambda pixel: pixel == color)

    def count_if(self, left, top, right, bottom, test):
        return sum(1 for y in range(top, bottom) for x in range(left, right) if test(self.at(x, y)))


def wait_exit(process, timeout=10.0):
    try:
        return process.wait(timeout=timeout)
    except subprocess.TimeoutExpired:
        process.kill()
        raise AssertionError("the program did not end")


def start(display, cwd):
    out = open(os.path.join(cwd, "stdout.txt"), "wb")
    err = open(os.path.join(cwd, "stderr.txt"), "wb")
    env = vintortest.program_env(display.env)
    process = subprocess.Popen(["./vintor64"], cwd=cwd, env=env, stdin=subprocess.DEVNULL, stdout=out, stderr=err)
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
    check(display.xdotool("getwindowname", window).strip() == "Tabulor", "launcher title")
    x, y, w, h = display.geometry(window)
    check((w, h) == (480, 350), f"launcher size {w}x{h}")
    picture = display.screenshot(shot)
    client_x, client_y = x + 10, y + 33
    for row in (20, 80, 160, 220):
        face = picture.count(client_x + 20, client_y + row, client_x + 440, client_y + row + 50, (225, 225, 225))
        text = picture.count(client_x + 20, client_y + row, client_x + 440, client_y + row + 50, BLACK)
        check(face > 15000, f"button face at row {row}")
        check(text > 150, f"button text at row {row}")
    check(picture.at(client_x + 5, client_y + 5) == CLIENT, "launcher background")
    return window, client_x, client_y


def graphical_choice(display):
    cwd = vintortest.run_dir_copy()
    process = start(display, cwd)
    try:
        _, client_x, client_y = launcher_buttons(display, os.path.join(cwd, "launcher.png"))
        display.xdotool("mousemove", str(client_x + 230), str(client_y + 245), "click", "1")
        tool = display.window("tool")
        time.sleep(0.5)
        L, T, W, H = display.geometry(tool)
        check((W, H) == (800, 600), f"tool window size {W}x{H}")
        check(display.xdotool("getwindowname", tool).strip() == "Tabuldesk", "tool window title")
        picture = display.screenshot(os.path.join(cwd, "tool.png"))
        check(picture.at(L + 100, T) == BLACK, "row 0 of the title strip")
        check(picture.at(L + 400, T + 20) == (255, 400 * 255 // 790, 0), "gradient column 400")
        check(picture.at(L + 2, T + 2) == RED, "gradient column 0")
        # On the red-to-yellow strip (blue 0, red 255) the title's black and its white shadow stand out.
        check(picture.count_if(L + 14, T + 8, L + 120, T + 26, lambda p: p[0] < 60) > 60, "black title")
        check(picture.count_if(L + 15, T + 9, L + 121, T + 27, lambda p: p[2] > 120) > 10, "white title shadow")
        check(picture.at(L + 795, T + 300) == RED, "red frame")
        check(picture.at(L + 400, T + 300) == CLIENT, "client background")
        check(picture.at(L + 400, T + 33 + 20) == STRIP, "caption strip")
        check(picture.count(L + 24, T + 38, L + 200, T + 55, (0, 255, 255)) > 50, "captions")
        check(picture.at(L + 774, T + 17) == WHITE, "close button, not hovered")

        display.xdotool("mousemove", str(L + W - 40), str(T + 10))
        time.sleep(0.4)
        hot = display.screenshot(os.path.join(cwd, "tool-hover.png"))
        check(hot.at(L + 774, T + 17) == YELLOW, "hovered close button")
        display.xdotool("mousemove", str(L + W - 41), str(T + 10))
        time.sleep(0.4)
        cold = display.screenshot(os.path.join(cwd, "tool-cold.png"))
        check(cold.at(L + 774, T + 17) == WHITE, "close button after leaving the zone")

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


def closed_without_choice(display):
    cwd = vintortest.run_dir_copy()
    process = start(display, cwd)
    try:
        window = display.window("towindow")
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


def text_choice(display):
    if shutil.which("tmux") is None:
        print("text choice: skipped, no tmux")
        return
    cwd = vintortest.run_dir_copy()
    with vintortest.Session(["./vintor64"], cwd, env={"DISPLAY": display.name}) as session:
        _, client_x, client_y = launcher_buttons(display, os.path.join(cwd, "launcher-text.png"))
        display.xdotool("mousemove", str(client_x + 230), str(client_y + 45), "click", "1")
        deadline = time.time() + 15
        history = ""
        while time.time() < deadline:
            # The desktop draws on the alternate screen; the traces stay on the normal one.
            history = session.tmux("capture-pane", "-p", "-S", "-", "-t", session.name) + \
                session.tmux("capture-pane", "-p", "-a", "-q", "-t", session.name)
            if "starting tui... 1" in history:  # tmux drops trailing blanks
                break
            time.sleep(0.1)
        check("Application Template:" in history and "Desktop" in history and "Normal" in history,
              f"opening traces:\n{history}")
        check("starting tui... 1" in history, f"text-mode trace:\n{history}")
        check(session.exit_status(timeout=0.5) is None, "the desktop runs after the launcher")
        session.keys("M-x")
        time.sleep(0.5)
        session.keys("Enter")
        status = session.exit_status(timeout=10)
        check(status == 9, f"status after the confirmed quit: {status}")
        print("text choice: ok")


def no_display():
    cwd = vintortest.run_dir_copy()
    env = vintortest.program_env({k: v for k, v in os.environ.items() if k != "DISPLAY"})
    result = subprocess.run(["./vintor64"], cwd=cwd, env=env, stdin=subprocess.DEVNULL, capture_output=True,
                            timeout=30)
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
