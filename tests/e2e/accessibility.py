"""What a screen reader learns of the indicator: a session bus of the test's own, on which the
toolkit's accessibility bridge comes up, the accessibletree helper that reads the program's
accessible objects from it, and the accessibleevents helper that hears the events a reader acts
on."""

import dataclasses
import os
import subprocess
import threading
import time

ACCESSIBLE_TREE = os.environ["QUORVEL_ACCESSIBLE_TREE"]
ACCESSIBLE_EVENTS = os.environ["QUORVEL_ACCESSIBLE_EVENTS"]
# The helper gives up on a program that does not answer within 5 s.
READ_DEADLINE = 30.0


class AccessibilityBus:
    """A session bus for one run; the environment to give the program and the reader."""

    def __init__(self, environment):
        self.daemon = subprocess.Popen(
            ["dbus-daemon", "--session", "--nofork", "--print-address=1"], env=environment,
            stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
            text=True)
        # The daemon prints its address once it listens.
        address = self.daemon.stdout.readline().strip()
        if not address:
            self.daemon.wait(timeout=READ_DEADLINE)
            raise AssertionError(f"dbus-daemon did not start: {self.daemon.returncode}")
        self.last_read_seconds = 0.0
        self.environment = {name: value for name, value in environment.items()
                            if name != "NO_AT_BRIDGE"}
        self.environment.update(DBUS_SESSION_BUS_ADDRESS=address)

    def close(self):
        # The accessibility bus the session started ends with it.
        self.daemon.terminate()
        self.daemon.wait(timeout=READ_DEADLINE)
        self.daemon.stdout.close()

    def __enter__(self):
        return self

    def __exit__(self, *error):
        self.close()
        return False

    def tree(self, pid):
        """The (role, name, focused) of each of the program's accessible objects, or None while it
        is not on the bus. Raises when the program does not answer."""
        started = time.monotonic()
        result = subprocess.run([ACCESSIBLE_TREE, str(pid)], env=self.environment,
                                capture_output=True, text=True, timeout=READ_DEADLINE)
        self.last_read_seconds = time.monotonic() - started
        if result.returncode == 1:
            return None
        if result.returncode != 0:
            raise AssertionError(f"accessibletree failed: {result.stderr}")
        objects = []
        for line in result.stdout.splitlines():
            if line.count("\t") >= 2:
                # The role has no tab; a name might.
                role, rest = line.split("\t", 1)
                name, focused = rest.rsplit("\t", 1)
                objects.append((role, name, focused == "1"))
        return objects

    def names(self, pid, role):
        """The names of the program's accessible objects of `role`."""
        return [name for each_role, name, _ in self.tree(pid) or [] if each_role == role]

    def focused(self, pid, role):
        """The names of the program's accessible objects of `role` that hold the focus."""
        return [name for each_role, name, focused in self.tree(pid) or []
                if each_role == role and focused]


@dataclasses.dataclass(frozen=True)
class AccessibleEvent:
    pid: int
    type: str
    detail: int
    role: str
    name: str
    # The object held the focus when the event was read.
    focused: bool
    heard_at: float


class AccessibleEvents:
    """The focus and name events of every program on the bus, as a screen reader hears them, from
    the moment the object is made; use as a context manager."""

    def __init__(self, bus):
        self.process = subprocess.Popen([ACCESSIBLE_EVENTS], env=bus.environment,
                                        stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                                        text=True)
        self._lock = threading.Lock()
        self._events = []
        self._reader = threading.Thread(target=self._read, daemon=True)
        if self.process.stdout.readline().strip() != "listening":
            self.close()
            raise AssertionError("accessibleevents could not listen")
        self._reader.start()

    def close(self):
        self.process.terminate()
        self.process.wait(timeout=READ_DEADLINE)
        # The reader ends with the helper's output.
        if self._reader.is_alive():
            self._reader.join(timeout=READ_DEADLINE)
        self.process.stdout.close()

    def __enter__(self):
        return self

    def __exit__(self, *error):
        self.close()
        return False

    def of(self, pid, type, since=0.0):
        """The events of `type` from the program `pid` heard at `since` (time.monotonic) or
        later."""
        with self._lock:
            return [event for event in self._events
                    if event.pid == pid and event.type == type and event.heard_at >= since]

    def _read(self):
        for line in self.process.stdout:
            fields = line.rstrip("\n").split("\t")
            if len(fields) != 6:
                continue
            pid, type, detail, role, name, focused = fields
            event = AccessibleEvent(int(pid), type, int(detail), role, name, focused == "1",
                                    time.monotonic())
            with self._lock:
                self._events.append(event)
