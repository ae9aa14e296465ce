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

from accessibility import AccessibilityBus, AccessibleEvents
from indicator_driver import (DESKTOP_ENV, OUTPUT, PICTURES, IndicatorTestCase, property_text,
                              read_settings, run, stays, wait_until, window_ids)
from picture_frames import PictureFrames, Screenshot
from resolver import (TEST_REFERENCE, TEST_REFERENCE_IPV6, TEST_REFERENCE_NAME, TestResolver,
                      question_name, reverse_name)

TEST_EXECUTABLE = pathlib.Path(os.environ["QUORVEL_TEST_REFERENCE_EXECUTABLE"])
# The address the indicator built for users watches.
SHIPPED_REFERENCE = os.environ["QUORVEL_REFERENCE_HOST"]



def waiting(host):
    """The words of each state, as the picture's accessible name says them, for `host`."""
    return f"Checking whether the reference host {host} resolves"


def locked(host):
    return f"The reference host {host} resolves"


def unlocked(host):
    return f"The reference host {host} does not resolve"


# Those of the test copy's own host.
WAITING = waiting(TEST_REFERENCE)
LOCKED = locked(TEST_REFERENCE)
UNLOCKED = unlocked(TEST_REFERENCE)

# What a screen reader acts on: an object takes the focus (detail 1) or loses it, and an
# object's name changes.
FOCUS_EVENT = "object:state-changed:focused"
NAME_EVENT = "object:property-change:accessible-name"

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
                        ((WAITING, "initial.gif"), (LOCKED, "lockanim.gif"),
                         (UNLOCKED, "unlocked.gif"))}

    def setUp(self):
        if os.geteuid() != 0:
            self.skipTest("the test resolver needs root: a mount namespace and port 53")
        super().setUp()
        self.resolver = self.enterContext(TestResolver(lookup_timeout=60))
        self.bus = self.enterContext(AccessibilityBus(DESKTOP_ENV))

    def start_watching(self):
        return self.start(resolver=self.resolver, env=self.bus.environment, pictures=True,
                          source=TEST_EXECUTABLE)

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
                             WAITING)
            self.wait_for_picture(indicator, WAITING, "waiting")
            self.assertLess(time.monotonic() - started, PROBE_INTERVAL - 1.0,
                            "the waiting picture showed too late to be seen before the first "
                            "probe's")

            # The first probe comes 10 s after the start.
            shown = self.wait_for_face(indicator, LOCKED)
            self.assertGreater(shown - started, PROBE_INTERVAL - 1.0)
            self.wait_for_picture(indicator, LOCKED, "locked")
            self.tooltip_opens(indicator)

            self.resolver.stop()
            self.wait_for_face(indicator, UNLOCKED)
            self.wait_for_picture(indicator, UNLOCKED, "unlocked")

            self.resolver.answer()
            self.wait_for_face(indicator, LOCKED)
            self.wait_for_picture(indicator, LOCKED, "locked-again")
            indicator.close_with("Escape")
        self.assertEqual(self.settings()["Options"]["Seconds"], "600")

    def test_a_screen_reader_hears_the_face(self):
        """A reader says the object that takes the focus when the window becomes active, and the
        new name of the object that holds it: the picture holds it, named by its face."""
        self.resolver.answer()
        events = self.enterContext(AccessibleEvents(self.bus))
        with self.start_watching() as indicator:
            pid = indicator.process.pid

            def picture_focused(since, words):
                return [event for event in events.of(pid, FOCUS_EVENT, since)
                        if event.detail == 1 and event.role == "drawing area" and
                        event.name == words]

            # The toolkit's bridge asks the bus which events a reader listens to while the
            # window shows, and sends none until it knows: the first focus event can be lost
            # before any reader could hear it. The picture then still holds the focus, and a
            # reader that looks finds it there.
            wait_until(lambda: (picture_focused(0.0, WAITING) or
                                self.bus.focused(pid, "drawing area") == [WAITING]),
                       "the picture to take the focus as the window shows")

            self.wait_for_face(indicator, LOCKED)
            wait_until(lambda: [event for event in events.of(pid, NAME_EVENT)
                                if event.name == LOCKED and event.focused],
                       "the new name of the focused picture")

            # Away and back: the window becomes active again, and the picture says its face.
            indicator.ask("minimize")
            indicator.wait_for("minimized")
            back = time.monotonic()
            indicator.activate()
            wait_until(lambda: picture_focused(back, LOCKED),
                       "the picture to take the focus again")
            indicator.close_with("Escape")

    def test_a_resolver_that_hangs_leaves_the_window_working(self):
        self.resolver.hang()
        with self.start_watching() as indicator:
            # The first lookup starts at 10 s and will not end for a minute.
            wait_until(lambda: self.resolver.queries, "the first lookup", FACE_DEADLINE)
            first_query = self.resolver.queries[0][0]

            # The window goes on answering at once and goes on repainting: its screenshots show
            # the frames of the animation of its face change. It stays waiting until the next
            # probe falls due; the lookup still unanswered then counts as failed.
            frames_seen = {WAITING: set(), UNLOCKED: set()}

            def answers_and_animates():
                if (self.face(indicator) not in frames_seen or
                        self.bus.last_read_seconds >= 3.0):
                    return False
                shot = self.shoot(indicator, "hanging")
                # The picture follows the face within a tick: as the face changes, the
                # screenshot may show either.
                for words, seen in frames_seen.items():
                    found = self.shown_frame(shot, words)
                    if found is not None:
                        seen.add(found.index)
                        return True
                return False

            stays(answers_and_animates, "the window answers and shows the animation of its face",
                  PROBE_INTERVAL + 8.0)
            self.assertGreaterEqual(len(frames_seen[WAITING]), MIN_FRAMES_SEEN_WHILE_HANGING,
                                    f"frames seen while the lookup hangs: {frames_seen}")
            self.assertEqual(self.face(indicator), UNLOCKED)
            self.assertTrue(frames_seen[UNLOCKED], "the unlocked animation never showed")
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

    def test_a_lookup_unanswered_for_a_probe_period_shows_unlocked(self):
        """The host resolves, then the resolver hangs: a lookup still unanswered when the next
        probe falls due counts as a failed probe, long before the resolver gives up (a minute)."""
        self.resolver.answer()
        with self.start_watching() as indicator:
            self.wait_for_face(indicator, LOCKED)
            self.resolver.hang()
            wait_until(lambda: self.resolver.queries, "the lookup that hangs", FACE_DEADLINE)
            # The next probe, 10 s later, finds it unanswered.
            self.wait_for_face(indicator, UNLOCKED, deadline=PROBE_INTERVAL + 10.0)
            self.wait_for_picture(indicator, UNLOCKED, "unanswered")
            self.assertEqual(len(self.resolver.queries), 1)
            indicator.close_with("Escape")

    def test_a_probe_due_while_a_lookup_runs_starts_the_next_lookup_when_it_ends(self):
        """Lookups that take 12 s: the probe due at 20 s finds the first one running; the next
        lookup starts as soon as it ends (22 s), not at the probe after (30 s), and never two at
        once."""
        lookup_seconds = 12
        resolver = self.enterContext(TestResolver(lookup_timeout=lookup_seconds))
        resolver.hang()
        with self.start(resolver=resolver, pictures=True, source=TEST_EXECUTABLE) as indicator:
            wait_until(lambda: len(resolver.queries) >= 2, "the second lookup",
                       PROBE_INTERVAL + 2 * lookup_seconds + 20.0)
            gap = resolver.queries[1][0] - resolver.queries[0][0]
            self.assertGreater(gap, lookup_seconds - 1.0, "a lookup started while one ran")
            # Started by the probe after instead, it would come 20 s after the first.
            self.assertLess(gap, lookup_seconds + 5.0, "the missed probe was dropped")
            indicator.close_with("Escape")

    def test_the_host_a_user_sets(self):
        """The "Host" option names the host checked instead of the built-in one: an IPv6
        address looked up in reverse, a name looked up forwards; a value that is neither is said
        on standard error, and the built-in host is checked. The option is written back as it
        was."""
        self.resolver.answer()
        cases = [
            (TEST_REFERENCE_IPV6, TEST_REFERENCE_IPV6, locked, ""),
            (TEST_REFERENCE_NAME, TEST_REFERENCE_NAME, locked, ""),
            ("missing.quorvel.test", "missing.quorvel.test", unlocked, ""),
            ("not a host", TEST_REFERENCE, locked,
             "quorvel: Host=not a host in section Options is neither an IP address nor a host "
             f"name: checking {TEST_REFERENCE}\n"),
        ]
        for value, checked, face, said in cases:
            with self.subTest(value):
                text = f"[Options]\nSeconds=42\nHost={value}\n"
                self.write_settings(text)
                with self.start_watching() as indicator:
                    self.assertEqual(wait_until(lambda: self.face(indicator), "the first face"),
                                     waiting(checked))
                    self.wait_for_face(indicator, face(checked))
                    indicator.close_with("Escape")
                    log = indicator.log_path.read_text()
                # Only the line about the option, beside whatever the trace says.
                told = [line for line in log.splitlines(keepends=True) if "Host=" in line]
                self.assertEqual("".join(told), said)
                settings = self.settings()
                self.assertEqual(settings["Options"]["Host"], value)
                self.assertEqual(settings["Options"]["Seconds"], "42")
        # Never added where it was not.
        self.forget_settings()
        with self.start_watching() as indicator:
            indicator.close_with("Escape")
        self.assertNotIn("Host", self.settings()["Options"])

    def test_the_shipped_indicator_asks_the_tests_resolver_alone(self):
        """The indicator as built for users watches a public address; run by the tests, whether
        with a resolver of the test or by default, it has the test's files as the system's, and
        its lookup reaches the test's server."""
        self.resolver.hang()
        with self.start(resolver=self.resolver) as indicator:
            self.assertTrue(self.resolver.seen_by(indicator.process.pid))
            wait_until(lambda: self.resolver.queries, "the first lookup", FACE_DEADLINE)
            self.assertEqual(question_name(self.resolver.queries[0][1]),
                             reverse_name(SHIPPED_REFERENCE))
            indicator.close_with("Escape")
        with self.start() as indicator:
            self.assertTrue(self.offline_resolver().seen_by(indicator.process.pid))
            self.assertFalse(self.resolver.seen_by(indicator.process.pid))
            indicator.close_with("Escape")


if __name__ == "__main__":
    unittest.main(verbosity=2)
