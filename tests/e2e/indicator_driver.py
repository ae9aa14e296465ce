"""Drives the indicator on the virtual desktop of the end-to-end tests, through the same X tools a
user's desktop would go through: xdotool for keys, pointer and moves, xprop and xwininfo for what
the window manager and the X server say, and wmstate for the window manager's state requests.

Each run copies the executable into a fresh folder and starts it from another current directory,
so the settings file it reads and writes is the one beside it. Each run has a resolver of its own
(resolver.py): the test's, or one without a server, under which every lookup fails at once; so the
indicator's probes never reach the resolver of the machine running the tests, and what it shows
never depends on that machine's network.

What the tests are given, in the environment:
    QUORVEL_EXECUTABLE   the built indicator
    QUORVEL_WMSTATE      the wmstate helper
    QUORVEL_E2E_DISPLAY  file that holds the display number of the virtual desktop
    QUORVEL_E2E_OUTPUT   folder for the log of each run and a screenshot of each failed one
    QUORVEL_PICTURES     folder that holds the three pictures the indicator shows
    QUORVEL_WINDOW_MANAGER  the window manager of that desktop (openbox when not set)
"""

import configparser
import contextlib
import dataclasses
import os
import pathlib
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import unittest

from polling import DEADLINE, POLL_INTERVAL, wait_until
from resolver import TestResolver

TITLE = "Hestrak"
SETTINGS_FILE = "Quorvel.ini"
# The window's outer size, from its dialog template (66 x 62 dialog units and the title bar).
TEMPLATE_SIZE = (99, 121)

WINDOW_MANAGER = os.environ.get("QUORVEL_WINDOW_MANAGER") or "openbox"
# icewm keeps every window wholly on the screen: it moves none partly off it, whoever asks.
KEEPS_WINDOWS_ON_SCREEN = WINDOW_MANAGER == "icewm"

EXECUTABLE = pathlib.Path(os.environ["QUORVEL_EXECUTABLE"])
WMSTATE = os.environ["QUORVEL_WMSTATE"]
OUTPUT = pathlib.Path(os.environ["QUORVEL_E2E_OUTPUT"])
PICTURES = pathlib.Path(os.environ["QUORVEL_PICTURES"])
PICTURE_FILES = ("initial.gif", "lockanim.gif", "unlocked.gif")
# The toolkit's defaults, whatever the user running the tests has chosen: a theme, a scale or
# settings of their own would change the window's size.
_EMPTY_CONFIG = tempfile.TemporaryDirectory(prefix="quorvel-e2e-config-")
DESKTOP_ENV = {name: value for name, value in os.environ.items()
               if not name.startswith(("GTK_", "GDK_"))}
DESKTOP_ENV.update(
    DISPLAY=pathlib.Path(os.environ["QUORVEL_E2E_DISPLAY"]).read_text().strip(),
    XDG_CONFIG_HOME=_EMPTY_CONFIG.name,
    # No accessibility bus on the virtual desktop: don't let the toolkit look for one.
    NO_AT_BRIDGE="1",
)


def run(*command, check=True):
    """Runs an X tool on the virtual desktop and gives its output."""
    result = subprocess.run([str(part) for part in command], env=DESKTOP_ENV,
                            capture_output=True, text=True, timeout=DEADLINE)
    if check and result.returncode != 0:
        raise AssertionError(f"{' '.join(map(str, command))} failed with {result.returncode}: "
                             f"{result.stderr.strip()}")
    return result.stdout


def stays(condition, what, period):
    """Polls `condition` for `period` seconds; it must hold all along. For what must not happen,
    where there is nothing to wait for."""
    end = time.monotonic() + period
    while time.monotonic() < end:
        if not condition():
            raise AssertionError(f"no longer true: {what}")
        time.sleep(POLL_INTERVAL)


@contextlib.contextmanager
def busy_processors():
    """Keeps every processor busy with a process that only spins, as a loaded machine would, for
    the time of the block."""
    spinners = [subprocess.Popen([sys.executable, "-c", "while True: pass"])
                for _ in range(os.cpu_count() or 1)]
    try:
        yield
    finally:
        for spinner in spinners:
            spinner.kill()
            spinner.wait()


def window_ids(text):
    return [int(found, 16) for found in re.findall(r"0x[0-9a-fA-F]+", text)]


def property_text(window, name):
    """The value of a window property as xprop prints it, or None when it is not set."""
    output = run("xprop", "-id", window, name, check=False)
    match = re.match(rf"{re.escape(name)}\([A-Z0-9_]+\) = (.*)", output.strip(), re.S)
    return match.group(1) if match else None


def active_window():
    ids = window_ids(run("xprop", "-root", "_NET_ACTIVE_WINDOW"))
    return ids[0] if ids else None


def shown_popups():
    """The windows shown over the desktop without the window manager (override-redirect), as
    menus and tooltips are."""
    children = run("xwininfo", "-root", "-children").split("children:", 1)[-1]
    shown = set()
    for window in window_ids(children):
        info = run("xwininfo", "-id", window, check=False)
        if "IsViewable" in info and "Override Redirect State: yes" in info:
            shown.add(window)
    return shown


def screen_size():
    info = run("xwininfo", "-root")
    return tuple(int(re.search(rf"{name}: *(\d+)", info).group(1)) for name in ("Width", "Height"))


def work_area():
    """The part of the screen windows are maximised to, as the window manager has it."""
    desktop = re.findall(r"\d+", run("xprop", "-root", "_NET_CURRENT_DESKTOP"))
    areas = [int(number) for number in
             re.findall(r"\d+", run("xprop", "-root", "_NET_WORKAREA").split("=", 1)[1])]
    first = 4 * int(desktop[-1]) if desktop else 0
    return Geometry(*areas[first:first + 4])


@dataclasses.dataclass(frozen=True)
class Geometry:
    x: int
    y: int
    width: int
    height: int

    def lies_within(self, size):
        return (0 <= self.x and 0 <= self.y and self.x + self.width <= size[0] and
                self.y + self.height <= size[1])


def geometry(window):
    """Where the X server has the window, in root coordinates."""
    info = run("xwininfo", "-id", window)

    def field(label):
        return int(re.search(rf"{label}: *(-?\d+)", info).group(1))

    return Geometry(field("Absolute upper-left X"), field("Absolute upper-left Y"),
                    field("Width"), field("Height"))


def show_state(window):
    """"minimized", "maximized" or "normal", as the window manager has it."""
    if "window state: Iconic" in run("xprop", "-id", window, "WM_STATE", check=False):
        return "minimized"
    states = set(re.findall(r"_NET_WM_STATE_\w+", property_text(window, "_NET_WM_STATE") or ""))
    if {"_NET_WM_STATE_MAXIMIZED_VERT", "_NET_WM_STATE_MAXIMIZED_HORZ"} <= states:
        return "maximized"
    return "normal"


def read_settings(folder):
    """The settings file beside the executable, as Python's own INI reader sees it."""
    parser = configparser.ConfigParser(interpolation=None)
    parser.optionxform = str
    parser.read_string((folder / SETTINGS_FILE).read_text())
    return parser


def placement_record(flags, show_command, where):
    """The record a window closed at `where` leaves: the normal rectangle as unsigned 32-bit
    numbers."""
    numbers = (flags, show_command, where.x, where.y, where.x + where.width,
               where.y + where.height)
    return ",".join(str(number % 2**32) for number in numbers)


def screenshot(name):
    OUTPUT.mkdir(parents=True, exist_ok=True)
    subprocess.run(["import", "-window", "root", str(OUTPUT / f"{name}.png")], env=DESKTOP_ENV,
                   capture_output=True, timeout=DEADLINE)


class Indicator:
    """One run of the indicator under `resolver`, and under `launcher` (a command prefix) within
    that: started on entry, its window found; on leaving, the process must have ended (it is
    killed if not). A failure inside leaves a screenshot and the log."""

    def __init__(self, executable, name, resolver, launcher=(), env=None, pictures=False,
                 arguments=()):
        self.executable = executable
        self.arguments = [str(argument) for argument in arguments]
        self.name = name
        self.resolver = resolver
        self.launcher = [*resolver.launcher(), *(str(part) for part in launcher)]
        self.env = env if env is not None else DESKTOP_ENV
        self.log_path = OUTPUT / f"{name}.log"
        # The current folder, where the indicator looks its pictures up.
        self.elsewhere = tempfile.TemporaryDirectory(prefix="quorvel-e2e-cwd-")
        if pictures:
            for picture in PICTURE_FILES:
                shutil.copy2(PICTURES / picture, self.elsewhere.name)
        self.process = None
        self.window = None

    def __enter__(self):
        OUTPUT.mkdir(parents=True, exist_ok=True)
        with open(self.log_path, "wb") as log:
            self.process = subprocess.Popen([*self.launcher, str(self.executable),
                                             *self.arguments],
                                            cwd=self.elsewhere.name, env=self.env,
                                            stdin=subprocess.DEVNULL, stdout=log,
                                            stderr=subprocess.STDOUT)
        try:
            self.window = wait_until(self._managed_window, "the indicator's window to be managed")
            if not self.resolver.seen_by(self.process.pid):
                raise AssertionError("the indicator runs with the system's resolver")
        except BaseException:
            self.__exit__(None, None, None)
            raise
        return self

    def __exit__(self, error_type, error, traceback):
        try:
            if error_type is not None:
                screenshot(self.name)
                print(f"screenshot and log of the failed run: {OUTPUT / self.name}.*")
        finally:
            if self.process.poll() is None:
                self.process.kill()
                self.process.wait()
            self.elsewhere.cleanup()
        return False

    def _managed_window(self):
        if self.process.poll() is not None:
            raise AssertionError(f"the indicator ended with {self.process.returncode} before its "
                                 f"window showed: {self.log_path.read_text(errors='replace')}")
        for window in window_ids(run("xprop", "-root", "_NET_CLIENT_LIST")):
            pid = property_text(window, "_NET_WM_PID")
            if pid is not None and int(pid) == self.process.pid:
                return window
        return None

    def geometry(self):
        return geometry(self.window)

    def screenshot(self, path):
        """Saves what the window shows now, frame and all, to `path`."""
        run("import", "-window", self.window, path)

    def show_state(self):
        return show_state(self.window)

    def wait_for(self, state, where=None):
        """Waits until the window is in `state` and, when given, at `where`."""

        def arrived():
            return self.show_state() == state and (where is None or self.geometry() == where)

        wait_until(arrived, f"the window to be {state}" + (f" at {where}" if where else ""))

    def ask(self, action):
        """A window-manager request through wmstate: maximize, unmaximize, minimize, activate,
        close."""
        run(WMSTATE, self.window, action)

    def drag_corner(self, dx, dy):
        """The user drags the bottom right corner by (dx, dy), the window manager resizing."""
        run(WMSTATE, self.window, "drag-corner", dx, dy)

    def move_to(self, x, y):
        run("xdotool", "windowmove", self.window, x, y)
        wait_until(lambda: (self.geometry().x, self.geometry().y) == (x, y),
                   f"the window to move to ({x}, {y})")

    @contextlib.contextmanager
    def frozen(self):
        """Stops the program for the time of the block: whatever the window manager does meanwhile
        reaches it all at once when it goes on."""
        self.process.send_signal(signal.SIGSTOP)
        try:
            yield
        finally:
            self.process.send_signal(signal.SIGCONT)

    def activate(self):
        self.ask("activate")
        wait_until(lambda: active_window() == self.window, "the window to become active")

    def press(self, key):
        """Presses a key as the user does: on the active window. (Keys sent to a given window are
        synthetic events, which the toolkit ignores.)"""
        self.activate()
        run("xdotool", "key", key)

    def close_with(self, way):
        """Closes the window by "Escape", "Return" or the window manager's "close" command, and
        waits for the program to end."""
        if way == "close":
            self.ask("close")
        else:
            self.press(way)
        return self.wait_for_exit()

    def wait_for_exit(self):
        """Waits for the program to end, which must not be by a signal, and gives its exit code."""
        try:
            code = self.process.wait(timeout=DEADLINE)
        except subprocess.TimeoutExpired:
            raise AssertionError(f"the indicator did not end within {DEADLINE:.0f} s") from None
        if code < 0:
            raise AssertionError(f"the indicator was ended by signal {-code}")
        return code


class IndicatorTestCase(unittest.TestCase):
    """Gives each test a folder of its own for the executable and its settings file."""

    def setUp(self):
        self.folder = pathlib.Path(tempfile.mkdtemp(prefix="quorvel-e2e-"))
        self.addCleanup(shutil.rmtree, self.folder, ignore_errors=True)
        self.runs = 0
        self._offline_resolver = None
        # Where the settings beside the executable cannot be written, they go to the user's
        # configuration folder: one of the test's own, so no test reads another's.
        self.config_home = pathlib.Path(tempfile.mkdtemp(prefix="quorvel-e2e-config-"))
        self.addCleanup(shutil.rmtree, self.config_home, ignore_errors=True)
        self.env = dict(DESKTOP_ENV, XDG_CONFIG_HOME=str(self.config_home))

    def install(self, executable_name="quorvel", source=EXECUTABLE):
        """The indicator `source` copied into the test's folder under `executable_name`."""
        executable = self.folder / executable_name
        if not executable.exists():
            shutil.copy2(source, executable)
        return executable

    def start(self, executable_name="quorvel", launcher=(), env=None, pictures=False,
              source=EXECUTABLE, resolver=None, arguments=()):
        """A run of the indicator (or of another program of ours, `source`, given `arguments`)
        from the test's folder, under `executable_name`; with `pictures`, its current folder
        holds the three pictures. Its lookups go to `resolver`, by default one of the test's own
        without a server."""
        executable = self.install(executable_name, source)
        self.runs += 1
        run_name = re.sub(r"[^\w.-]+", "_", f"{self.id()}-{self.runs}")
        if resolver is None:
            resolver = self.offline_resolver()
        return Indicator(executable, run_name, resolver, launcher,
                         env if env is not None else self.env, pictures, arguments)

    def offline_resolver(self):
        """The test's resolver without a server, made on first use."""
        if self._offline_resolver is None:
            self._offline_resolver = self.enterContext(TestResolver())
        return self._offline_resolver

    def write_settings(self, text):
        (self.folder / SETTINGS_FILE).write_bytes(text if isinstance(text, bytes) else
                                                  text.encode())

    def forget_settings(self):
        (self.folder / SETTINGS_FILE).unlink(missing_ok=True)

    def settings(self):
        return read_settings(self.folder)

    def user_settings(self):
        """The settings file in the test's configuration folder."""
        return read_settings(self.config_home / "quorvel")
