#!/usr/bin/env python3
"""The indicator against a real resolver: a test copy of it, built to watch a TEST-NET address,
runs with a DNS server of the test's own as its system's resolver. What it shows is read as a
screen reader reads it: the accessible name of its picture, and its tooltip.

Each face needs a probe, and probes come every 10 s, so these tests take a minute or two.

Screenshots of the three pictures: each test saves the window as it shows each face
(`shoot`), under QUORVEL_E2E_OUTPUT; checks of their pixels go beside the accessible-name
checks once the picture control draws them.
"""

import os
import pathlib
import time
import unittest

from accessibility import AccessibilityBus
from indicator_driver import (DESKTOP_ENV, OUTPUT, IndicatorTestCase, property_text,
                              read_settings, run, stays, wait_until, window_ids)
from resolver import TestResolver

TEST_EXECUTABLE = pathlib.Path(os.environ["QUORVEL_TEST_REFERENCE_EXECUTABLE"])

CHECKING = "Checking whether the reference host resolves"
RESOLVES = "The reference host resolves"
UNRESOLVED = "The reference host does not resolve"

PROBE_INTERVAL = 10.0
# A face follows a probe within a tick; the resolver answers a loopback server at once. The
# margin is for a loaded machine.
FACE_DEADLINE = PROBE_INTERVAL + 20.0


class IndicatorStatesTest(IndicatorTestCase):

    def setUp(self):
        if os.geteuid() != 0:
            self.skipTest("the test resolver needs root: a mount namespace and port 53")
        super().setUp()
        self.resolver = self.enterContext(TestResolver(lookup_timeout=60))
        self.bus = self.enterContext(AccessibilityBus(DESKTOP_ENV))

    def start_watching(self):
        return self.start(launcher=self.resolver.launcher(), env=self.bus.environment,
                          pictures=True, source=TEST_EXECUTABLE)

    def face(self, indicator):
        """The accessible name of the picture, the window's only drawing area."""
        names = self.bus.names(indicator.process.pid, "drawing area")
        return names[0] if len(names) == 1 else None

    def wait_for_face(self, indicator, words, deadline=FACE_DEADLINE):
        wait_until(lambda: self.face(indicator) == words, f'the face "{words}"', deadline)
        return time.monotonic()

    def shoot(self, indicator, name):
        indicator.screenshot(OUTPUT / f"{self.id()}-{name}.png")

    def tooltip_opens(self, indicator):
        """Points at the window and waits for its tooltip window to show. (The toolkit keeps
        tooltips off the accessibility bus; their text is the words checked above and how long
        they have held, which the unit tests check.)"""
        where = indicator.geometry()
        run("xdotool", "mousemove", where.x + where.width // 2, where.y + where.height // 2)

        def tooltip_shows():
            for window in window_ids(run("xwininfo", "-root", "-children")):
                if ("_NET_WM_WINDOW_TYPE_TOOLTIP" in (property_text(window, "_NET_WM_WINDOW_TYPE")
                                                       or "") and
                        property_text(window, "_NET_WM_PID") == str(indicator.process.pid) and
                        "IsViewable" in run("xwininfo", "-id", window, check=False)):
                    return True
            return False

        wait_until(tooltip_shows, "the tooltip to open")
        run("xdotool", "mousemove", 0, 0)

    def test_the_faces_follow_the_resolver(self):
        self.resolver.answer()
        with self.start_watching() as indicator:
            started = time.monotonic()
            self.assertEqual(wait_until(lambda: self.face(indicator), "the first face"),
                             CHECKING)
            self.shoot(indicator, "initial")

            # The first probe comes 10 s after the start.
            shown = self.wait_for_face(indicator, RESOLVES)
            self.assertGreater(shown - started, PROBE_INTERVAL - 1.0)
            self.shoot(indicator, "locked")
            self.tooltip_opens(indicator)

            self.resolver.stop()
            self.wait_for_face(indicator, UNRESOLVED)
            self.shoot(indicator, "unlocked")

            self.resolver.answer()
            self.wait_for_face(indicator, RESOLVES)
            self.shoot(indicator, "locked-again")
            indicator.close_with("Escape")
        self.assertEqual(self.settings()["Options"]["Seconds"], "600")

    def test_a_resolver_that_hangs_leaves_the_window_working(self):
        self.resolver.hang()
        with self.start_watching() as indicator:
            # The first lookup starts at 10 s and will not end for a minute.
            wait_until(lambda: self.resolver.queries, "the first lookup", FACE_DEADLINE)
            first_query = self.resolver.queries[0][0]

            # The window goes on answering at once, and keeps showing that it is checking.
            def answers_checking():
                return self.face(indicator) == CHECKING and self.bus.last_read_seconds < 3.0

            stays(answers_checking, "the window answers and shows it is checking",
                  PROBE_INTERVAL + 2.0)
            # Timer 2 has fired again meanwhile, but no second lookup starts while one runs.
            self.assertGreater(time.monotonic() - first_query, PROBE_INTERVAL)
            self.assertEqual(len(self.resolver.queries), 1)

            # Escape closes it at once, without waiting for the resolver.
            pressed = time.monotonic()
            indicator.close_with("Escape")
            self.assertLess(time.monotonic() - pressed, 10.0)
        settings = read_settings(self.folder)
        self.assertEqual(settings["Options"]["Seconds"], "600")
        self.assertIn("position", settings["Window"])


if __name__ == "__main__":
    unittest.main(verbosity=2)
