#!/usr/bin/env python3
"""The indicator against a real resolver: a test copy of it, built to watch a TEST-NET address,
runs with a DNS server of the test's own as its system's resolver. What it shows is read as a
screen reader reads it: the accessible name of its picture, and its tooltip; and as a person sees
it: screenshots of the window, each of which must show, pixel for pixel, one of the frames that
ImageMagick composes from the picture file of that face. The screenshots stay under
QUORVEL_E2E_OUTPUT.

Each face needs a probe, and probes come every 10 s, so these tests take a minute or two.
"""

import os
import pathlib
import time
import unittest

from accessibility import AccessibilityBus
from indicator_driver import (DESKTOP_ENV, OUTPUT, PICTURES, IndicatorTestCase, property_text,
                              read_settings, run, stays, wait_until, window_ids)
from picture_frames import PictureFrames, Screenshot
from resolver import TestResolver

TEST_EXECUTABLE = pathlib.Path(os.environ["QUORVEL_TEST_REFERENCE_EXECUTABLE"])

CHECKING = "Checking whether the reference host resolves"
RESOLVES = "The reference host resolves"
UNRESOLVED = "The reference host does not resolve"

PROBE_INTERVAL = 10.0
# A face follows a probe within a tick; the resolver answers a loopback server at once. The
# margin is for a loaded machine.
FACE_DEADLINE = PROBE_INTERVAL + 20.0
# The picture is drawn just after its accessible name changes; the margin is for a loaded machine.
PICTURE_DEADLINE = 20.0
# The frames of the waiting animation last 120 ms each: a dozen seconds of screenshots must catch
# several of them.
MIN_FRAMES_SEEN_WHILE_HANGING = 3


class IndicatorStatesTest(IndicatorTestCase):

    @classmethod
    def setUpClass(cls):
        cls.pictures = {face: PictureFrames(PICTURES / file) for face, file in
                        ((CHECKING, "initial.gif"), (RESOLVES, "lockanim.gif"),
                         (UNRESOLVED, "unlocked.gif"))}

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
        """Saves the window as it is now and gives what it shows."""
        path = OUTPUT / f"{self.id()}-{name}.png"
        indicator.screenshot(path)
        return Screenshot(path)

    def shown_frame(self, shot, words):
        """The frame of the picture of face `words` that the screenshot shows, or None."""
        return self.pictures[words].find_in(shot)

    def wait_for_picture(self, indicator, words, name):
        """Waits until a screenshot of the window, saved as `name`, shows a frame of the picture
        of face `words`. (Until the new picture is drawn, the old one may still show.)"""
        return wait_until(lambda: self.shown_frame(self.shoot(indicator, name), words),
                          f'a screenshot showing the picture of "{words}"', PICTURE_DEADLINE)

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
            self.wait_for_picture(indicator, CHECKING, "initial")
            self.assertLess(time.monotonic() - started, PROBE_INTERVAL - 1.0,
                            "the initial picture showed too late to be seen before the first "
                            "probe's")

            # The first probe comes 10 s after the start.
            shown = self.wait_for_face(indicator, RESOLVES)
            self.assertGreater(shown - started, PROBE_INTERVAL - 1.0)
            self.wait_for_picture(indicator, RESOLVES, "locked")
            self.tooltip_opens(indicator)

            self.resolver.stop()
            self.wait_for_face(indicator, UNRESOLVED)
            self.wait_for_picture(indicator, UNRESOLVED, "unlocked")

            self.resolver.answer()
            self.wait_for_face(indicator, RESOLVES)
            self.wait_for_picture(indicator, RESOLVES, "locked-again")
            indicator.close_with("Escape")
        self.assertEqual(self.settings()["Options"]["Seconds"], "600")

    def test_a_resolver_that_hangs_leaves_the_window_working(self):
        self.resolver.hang()
        with self.start_watching() as indicator:
            # The first lookup starts at 10 s and will not end for a minute.
            wait_until(lambda: self.resolver.queries, "the first lookup", FACE_DEADLINE)
            first_query = self.resolver.queries[0][0]

            # The window goes on answering at once, keeps showing that it is checking, and goes
            # on repainting: its screenshots show the waiting animation's frames change.
            frames_seen = set()

            def answers_and_animates():
                if self.face(indicator) != CHECKING or self.bus.last_read_seconds >= 3.0:
                    return False
                found = self.shown_frame(self.shoot(indicator, "hanging"), CHECKING)
                if found is not None:
                    frames_seen.add(found.index)
                return found is not None

            stays(answers_and_animates, "the window answers and shows the waiting animation",
                  PROBE_INTERVAL + 2.0)
            self.assertGreaterEqual(len(frames_seen), MIN_FRAMES_SEEN_WHILE_HANGING,
                                    f"frames seen while the lookup hangs: {sorted(frames_seen)}")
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
