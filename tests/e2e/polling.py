"""Waiting for what another program does, by polling: for the end-to-end tests and for the
scripts that drive the indicator on a virtual desktop."""

import time

# Generous: the machines are shared and other programs run beside these.
DEADLINE = 60.0
POLL_INTERVAL = 0.05


def wait_until(condition, what, deadline=DEADLINE):
    """Polls `condition` until it gives a true value, and gives that value."""
    end = time.monotonic() + deadline
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > end:
            raise AssertionError(f"gave up after {deadline:.0f} s waiting for {what}")
        time.sleep(POLL_INTERVAL)
