#!/usr/bin/env python3
"""While nothing changes on its screen and no probe is due, the indicator sleeps: an always-on
program pays for every wake-up all day. Its current folder holds no pictures here, so nothing
animates, and the stretch watched ends before the first probe falls due: nothing is pending, and
the GUI thread must not wake to find that out.
"""

import pathlib
import time
import unittest

from indicator_driver import IndicatorTestCase

# The first probe falls due this long after the start.
PROBE_INTERVAL = 10.0
# What the window manager and the X server still send a window just shown (mapping, focus,
# exposure) is handled within this.
SETTLE_PERIOD = 1.0
# A tick every 200 ms would wake the GUI thread fifteen times in this.
QUIET_STRETCH = 3.0
# Room for a late event of the desktop's; a ticking window exceeds it several times over.
MOST_WAKE_UPS = 4


def gui_thread_wake_ups(pid):
    """How often the process's main thread, the GUI thread, has slept and woken so far."""
    status = pathlib.Path(f"/proc/{pid}/task/{pid}/status").read_text()
    for line in status.splitlines():
        if line.startswith("voluntary_ctxt_switches:"):
            return int(line.split()[1])
    raise AssertionError(f"no count of voluntary context switches in /proc/{pid}/status")


class IdleTest(IndicatorTestCase):

    def test_nothing_pending_wakes_nothing(self):
        started = time.monotonic()
        with self.start() as indicator:
            time.sleep(SETTLE_PERIOD)
            before = gui_thread_wake_ups(indicator.process.pid)
            time.sleep(QUIET_STRETCH)
            woken = gui_thread_wake_ups(indicator.process.pid) - before
            watched_until = time.monotonic() - started
            indicator.close_with("close")
        if watched_until >= PROBE_INTERVAL:
            self.skipTest("the machine was too slow: the first probe fell in the stretch")
        self.assertLessEqual(woken, MOST_WAKE_UPS,
                             f"the GUI thread woke {woken} times in {QUIET_STRETCH} s with "
                             "nothing to show and no probe due")

if __name__ == "__main__":
    unittest.main()
