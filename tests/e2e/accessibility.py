"""What a screen reader learns of the indicator: a session bus of the test's own, on which the
toolkit's accessibility bridge comes up, and the accessibletree helper that reads the program's
accessible objects from it."""

import os
import subprocess
import time

ACCESSIBLE_TREE = os.environ["QUORVEL_ACCESSIBLE_TREE"]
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
        """The (role, name) pairs of the program's accessible objects, or None while it is not on
        the bus. Raises when the program does not answer."""
        started = time.monotonic()
        result = subprocess.run([ACCESSIBLE_TREE, str(pid)], env=self.environment,
                                capture_output=True, text=True, timeout=READ_DEADLINE)
        self.last_read_seconds = time.monotonic() - started
        if result.returncode == 1:
            return None
        if result.returncode != 0:
            raise AssertionError(f"accessibletree failed: {result.stderr}")
        return [tuple(line.split("\t", 1)) for line in result.stdout.splitlines() if "\t" in line]

    def names(self, pid, role):
        """The names of the program's accessible objects of `role`."""
        return [name for each_role, name in self.tree(pid) or [] if each_role == role]
