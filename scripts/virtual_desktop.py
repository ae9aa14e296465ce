#!/usr/bin/env python3
"""Starts and stops a virtual desktop: a virtual X server (Xvfb) on a display of its own and a real
window manager on it. Every test that needs a desktop, and run.sh without a display, goes through
this one starter.

    virtual_desktop.py run COMMAND [ARGUMENT...]
        starts a desktop, runs the command on it (DISPLAY set), stops the desktop and exits with
        the command's status. scripts/with-virtual-desktop.sh is this mode.
    virtual_desktop.py start STATE_FOLDER
        leaves the desktop running in sessions of its own and writes its display (":N") to
        STATE_FOLDER/display once the window manager manages the screen; for test fixtures.
    virtual_desktop.py stop STATE_FOLDER
        ends the desktop that "start" left in STATE_FOLDER.

The window manager is openbox unless the environment variable QUORVEL_WINDOW_MANAGER names
another one: "openbox" or "icewm". Each runs with a configuration of its own, whatever the user
running it has set up.
"""

import os
import pathlib
import select
import signal
import subprocess
import sys
import tempfile
import time

# Generous: the machines are shared and other tests run beside these.
START_DEADLINE = 60.0
STOP_DEADLINE = 20.0
WINDOW_MANAGER_ATTEMPTS = 5
SCREEN = "1280x1024x24"
WINDOW_MANAGER_VARIABLE = "QUORVEL_WINDOW_MANAGER"

# icewm with its taskbar (so the work area is smaller than the screen) but nothing on it that
# wakes up on its own, and no sound or splash.
ICEWM_PREFERENCES = """\
TaskBarShowClock=0
TaskBarShowAPMStatus=0
TaskBarShowCPUStatus=0
TaskBarShowMEMStatus=0
TaskBarShowNetStatus=0
TaskBarShowMailboxStatus=0
TaskBarEnableSystemTray=0
TaskBarShowTray=0
"""


def openbox(state):
    return ["openbox", "--sm-disable"], {}


def icewm(state):
    config = state / "icewm"
    config.mkdir(parents=True, exist_ok=True)
    (config / "preferences").write_text(ICEWM_PREFERENCES)
    return ["icewm", "--config", str(config / "preferences")], {"ICEWM_PRIVCFG": str(config)}


# Each window manager's command line and environment on a desktop whose state lies in `state`.
WINDOW_MANAGERS = {"openbox": openbox, "icewm": icewm}
DEFAULT_WINDOW_MANAGER = "openbox"

# What each process id file holds, and the programs it may be; a recycled process id that now
# belongs to another program is left alone.
DAEMONS = {"window-manager.pid": set(WINDOW_MANAGERS), "x-server.pid": {"Xvfb"}}


def chosen_window_manager():
    name = os.environ.get(WINDOW_MANAGER_VARIABLE) or DEFAULT_WINDOW_MANAGER
    if name not in WINDOW_MANAGERS:
        sys.exit(f"{WINDOW_MANAGER_VARIABLE}={name}: not a window manager this starter knows; "
                 f"choose one of {', '.join(sorted(WINDOW_MANAGERS))}")
    return name


def program_of(pid):
    try:
        command = pathlib.Path(f"/proc/{pid}/cmdline").read_bytes().split(b"\0")[0]
    except OSError:
        return None
    return os.path.basename(command.decode(errors="replace"))


def stop(state):
    """Ends the daemons recorded in `state` that still run; the window manager first."""
    for pid_file, programs in DAEMONS.items():
        path = state / pid_file
        try:
            pid = int(path.read_text())
        except (OSError, ValueError):
            continue
        if program_of(pid) in programs:
            os.kill(pid, signal.SIGTERM)
            deadline = time.monotonic() + STOP_DEADLINE
            while program_of(pid) in programs and time.monotonic() < deadline:
                time.sleep(0.05)
            if program_of(pid) in programs:
                os.kill(pid, signal.SIGKILL)
            # Started by this process ("run"): collected here, not left to whoever inherits it.
            try:
                os.waitpid(pid, 0)
            except ChildProcessError:
                pass
        path.unlink()
    (state / "display").unlink(missing_ok=True)


def start_daemon(command, log, env=None, pass_fds=()):
    # A session of its own and no inherited pipes: CTest waits for the output of a fixture's
    # setup test to close, and the daemons outlive it.
    with open(log, "wb") as output:
        return subprocess.Popen(command, stdin=subprocess.DEVNULL, stdout=output,
                                stderr=subprocess.STDOUT, env=env, pass_fds=pass_fds,
                                start_new_session=True)


def read_display_number(pipe, x_server, log):
    """The number Xvfb writes to its display descriptor once it accepts connections."""
    text = b""
    deadline = time.monotonic() + START_DEADLINE
    while not text.endswith(b"\n"):
        remaining = deadline - time.monotonic()
        if x_server.poll() is not None or remaining <= 0:
            sys.exit(f"Xvfb did not start:\n{log.read_text(errors='replace')}")
        if select.select([pipe], [], [], min(remaining, 0.5))[0]:
            chunk = os.read(pipe, 64)
            if not chunk:
                sys.exit(f"Xvfb closed its display descriptor:\n{log.read_text(errors='replace')}")
            text += chunk
    return int(text)


def window_manager_is_ready(env):
    # It owns the screen once it has published its supporting-window check.
    check = subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], env=env,
                           capture_output=True, text=True)
    return "window id" in check.stdout


def start_desktop(state, window_manager):
    # Xvfb picks a free display itself, so desktops started side by side never collide.
    read_end, write_end = os.pipe()
    x_server = start_daemon(
        ["Xvfb", "-displayfd", str(write_end), "-screen", "0", SCREEN, "-nolisten", "tcp"],
        state / "x-server.log", pass_fds=(write_end,))
    (state / "x-server.pid").write_text(str(x_server.pid))
    os.close(write_end)
    display = read_display_number(read_end, x_server, state / "x-server.log")
    os.close(read_end)

    command, settings = WINDOW_MANAGERS[window_manager](state)
    # The window manager's own configuration only, whatever the user running the tests has.
    env = dict(os.environ, DISPLAY=f":{display}", XDG_CONFIG_HOME=str(state / "config"),
               **settings)
    deadline = time.monotonic() + START_DEADLINE
    # Now and then, with other desktops starting beside this one, a window manager cannot open a
    # display that has just announced itself; it is started again.
    log = state / "window-manager.log"
    for attempt in range(1, WINDOW_MANAGER_ATTEMPTS + 1):
        process = start_daemon(command, log, env)
        (state / "window-manager.pid").write_text(str(process.pid))
        while process.poll() is None and not window_manager_is_ready(env):
            if time.monotonic() > deadline:
                break
            time.sleep(0.1)
        if process.poll() is None and window_manager_is_ready(env):
            break
        if process.poll() is None:
            process.kill()
            process.wait()
        if attempt == WINDOW_MANAGER_ATTEMPTS or time.monotonic() > deadline:
            sys.exit(f"{window_manager} did not take over the screen:\n"
                     f"{log.read_text(errors='replace')}")
        time.sleep(0.5)
    (state / "display").write_text(f":{display}\n")
    return f":{display}"


def start(state, window_manager):
    """Starts a desktop whose state lies in `state` and gives its display."""
    state.mkdir(parents=True, exist_ok=True)
    stop(state)
    try:
        return start_desktop(state, window_manager)
    except BaseException:
        stop(state)
        raise


def window_manager_runs(state):
    try:
        return program_of(int((state / "window-manager.pid").read_text())) in WINDOW_MANAGERS
    except (OSError, ValueError):
        return False


def stop_on_signal(number, frame):
    raise SystemExit(128 + number)


def run(command, window_manager):
    """Runs `command` on a desktop of its own and gives its exit status."""
    # A test runner that gives up on the command ends it with a signal: the desktop still goes.
    for number in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
        signal.signal(number, stop_on_signal)
    with tempfile.TemporaryDirectory(prefix="quorvel-desktop-") as folder:
        state = pathlib.Path(folder)
        try:
            display = start(state, window_manager)
            try:
                child = subprocess.Popen(command, env=dict(os.environ, DISPLAY=display))
            except OSError as error:
                sys.exit(f"cannot run {command[0]}: {error.strerror}")
            try:
                status = child.wait()
            except BaseException:
                child.terminate()
                child.wait()
                raise
            if not window_manager_runs(state):
                log = (state / "window-manager.log").read_text(errors="replace")
                print(f"The window manager ended before the command did:\n{log}", file=sys.stderr)
            return status if status >= 0 else 128 - status
        finally:
            stop(state)


def main():
    arguments = sys.argv[1:]
    window_manager = chosen_window_manager()
    if len(arguments) >= 2 and arguments[0] == "run":
        sys.exit(run(arguments[1:], window_manager))
    if len(arguments) == 2 and arguments[0] == "start":
        display = start(pathlib.Path(arguments[1]), window_manager)
        print(f"virtual desktop with {window_manager} on {display}")
        return
    if len(arguments) == 2 and arguments[0] == "stop":
        stop(pathlib.Path(arguments[1]))
        return
    sys.exit(f"usage: {sys.argv[0]} run COMMAND [ARGUMENT...] | start STATE_FOLDER | "
             f"stop STATE_FOLDER\n(window manager: {WINDOW_MANAGER_VARIABLE}="
             f"{'|'.join(WINDOW_MANAGERS)}, {DEFAULT_WINDOW_MANAGER} by default)")


if __name__ == "__main__":
    main()
