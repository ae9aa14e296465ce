#!/usr/bin/env python3
"""Starts and stops the desktop the end-to-end tests run on: a virtual X server (Xvfb) and a real
window manager (openbox) on it.

    virtual_desktop.py start STATE_FOLDER
    virtual_desktop.py stop STATE_FOLDER

"start" leaves both running in sessions of their own and writes the display number to
STATE_FOLDER/display once the window manager manages the screen; "stop" ends them. The process
ids are kept in the folder too, so that a run that was cut short is cleaned up by the next one.
"""

import os
import pathlib
import select
import signal
import subprocess
import sys
import time

# Generous: the machines are shared and other tests run beside these.
START_DEADLINE = 60.0
STOP_DEADLINE = 20.0
WINDOW_MANAGER_ATTEMPTS = 5
SCREEN = "1280x1024x24"

# What each process id file holds, and the program it must still be to be ours.
DAEMONS = {"window-manager.pid": "openbox", "x-server.pid": "Xvfb"}


def program_of(pid):
    try:
        command = pathlib.Path(f"/proc/{pid}/cmdline").read_bytes().split(b"\0")[0]
    except OSError:
        return None
    return os.path.basename(command.decode(errors="replace"))


def stop(state):
    """Ends the daemons recorded in `state` that still run; the window manager first."""
    for pid_file, program in DAEMONS.items():
        path = state / pid_file
        try:
            pid = int(path.read_text())
        except (OSError, ValueError):
            continue
        # A recycled process id may belong to someone else by now.
        if program_of(pid) == program:
            os.kill(pid, signal.SIGTERM)
            deadline = time.monotonic() + STOP_DEADLINE
            while program_of(pid) == program and time.monotonic() < deadline:
                time.sleep(0.05)
            if program_of(pid) == program:
                os.kill(pid, signal.SIGKILL)
        path.unlink()
    (state / "display").unlink(missing_ok=True)


def start_daemon(command, log, env=None, pass_fds=()):
    # A session of its own and no inherited pipes: CTest waits for the output of the setup
    # test to close, and the daemons outlive it.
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


def start_desktop(state):
    read_end, write_end = os.pipe()
    x_server = start_daemon(
        ["Xvfb", "-displayfd", str(write_end), "-screen", "0", SCREEN, "-nolisten", "tcp"],
        state / "x-server.log", pass_fds=(write_end,))
    (state / "x-server.pid").write_text(str(x_server.pid))
    os.close(write_end)
    display = read_display_number(read_end, x_server, state / "x-server.log")
    os.close(read_end)

    # The window manager's own configuration only, whatever the user running the tests has.
    env = dict(os.environ, DISPLAY=f":{display}", XDG_CONFIG_HOME=str(state / "config"))
    deadline = time.monotonic() + START_DEADLINE
    # Now and then, with other desktops starting beside this one, openbox cannot open a display
    # that has just announced itself; it is started again.
    for attempt in range(1, WINDOW_MANAGER_ATTEMPTS + 1):
        window_manager = start_daemon(["openbox", "--sm-disable"], state / "window-manager.log",
                                      env)
        (state / "window-manager.pid").write_text(str(window_manager.pid))
        while window_manager.poll() is None and not window_manager_is_ready(env):
            if time.monotonic() > deadline:
                break
            time.sleep(0.1)
        if window_manager.poll() is None and window_manager_is_ready(env):
            break
        if attempt == WINDOW_MANAGER_ATTEMPTS or time.monotonic() > deadline:
            log = (state / "window-manager.log").read_text(errors="replace")
            sys.exit(f"openbox did not take over the screen:\n{log}")
        time.sleep(0.5)
    (state / "display").write_text(f":{display}\n")
    print(f"virtual desktop on :{display}")


def start(state):
    state.mkdir(parents=True, exist_ok=True)
    stop(state)
    try:
        start_desktop(state)
    except BaseException:
        stop(state)
        raise


def main():
    if len(sys.argv) != 3 or sys.argv[1] not in ("start", "stop"):
        sys.exit(f"usage: {sys.argv[0]} start|stop STATE_FOLDER")
    state = pathlib.Path(sys.argv[2])
    if sys.argv[1] == "start":
        start(state)
    else:
        stop(state)


if __name__ == "__main__":
    main()
