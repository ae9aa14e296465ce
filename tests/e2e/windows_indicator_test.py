#!/usr/bin/env python3
"""The Windows indicator (quorvel.exe, cross-compiled) under Wine on the virtual desktop, checked
as the Linux one is: its title, top-most, the pictures of its working folder on the screen pixel
for pixel, Escape writing Quorvel.ini beside the executable with the placement record, and a
saved placement restored. Its lookups go to a resolver of the test's own: Wine's Winsock asks the
host's C library, which reads the private files of the mount namespace the launcher makes.

What the tests are given, besides what indicator_driver.py takes:
    QUORVEL_WINDOWS_EXECUTABLE                  quorvel.exe
    QUORVEL_WINDOWS_TEST_REFERENCE_EXECUTABLE   the copy that watches the tests' TEST-NET address
    WINEPREFIX                                  the Wine prefix, one kept for every run
"""

import os
import pathlib
import subprocess
import unittest

from indicator_driver import (DESKTOP_ENV, OUTPUT, PICTURES, SETTINGS_FILE, TITLE, WMSTATE,
                              IndicatorTestCase, placement_record, property_text, run,
                              wait_until)
from picture_frames import PictureFrames, Screenshot
from resolver import TestResolver
import wine

EXECUTABLE = pathlib.Path(os.environ["QUORVEL_WINDOWS_EXECUTABLE"])
TEST_EXECUTABLE = pathlib.Path(os.environ["QUORVEL_WINDOWS_TEST_REFERENCE_EXECUTABLE"])
PICTURE_VIEWER = pathlib.Path(os.environ["QUORVEL_WINDOWS_PICTURE_VIEWER"])
CONTROLS_DEMO = pathlib.Path(os.environ["QUORVEL_WINDOWS_CONTROLS_DEMO"])
WINE = ("wine",)
WINE_ENV = wine.environment(os.environ["WINEPREFIX"])
# The probes come every 10 s; the margin is for a loaded machine.
FACE_DEADLINE = 40.0
# How often Escape is pressed before the window must have closed, and how long each press is
# given: see close_by_escape.
ESCAPE_PRESSES = 3
ESCAPE_WAIT = 10.0
# Where the dialog comes up without a saved place, and its normal show command: what Escape saves.
DEFAULT_X, DEFAULT_Y = 400, 400
SW_SHOW = 5


def wine_path(path):
    """The path of a file of the host as Wine's programs name it, on its drive Z:."""
    return "Z:" + str(path).replace("/", "\\")


def message_box(title):
    """The window of the message box titled `title`, once one is shown."""
    # xdotool names windows by decimal numbers, one a line.
    found = run("xdotool", "search", "--onlyvisible", "--name", f"^{title}$", check=False).split()
    return int(found[0]) if found else None


class WindowsIndicatorTest(IndicatorTestCase):
    @classmethod
    def setUpClass(cls):
        # The prefix is made once, before any test waits for a window: the first start in a new
        # prefix sets it up.
        env = dict(DESKTOP_ENV, **WINE_ENV)
        wine.prepare(env)
        cls.background = wine.button_face(env)
        cls.waiting = cls.frames("initial.gif")

    @classmethod
    def frames(cls, picture):
        """The frames of the picture as the control shows them, over the desktop's face colour."""
        return PictureFrames(PICTURES / picture, background=cls.background)

    def setUp(self):
        super().setUp()
        self.env = dict(self.env, **WINE_ENV)

    def start_exe(self, source=EXECUTABLE, resolver=None, arguments=()):
        # The indicator's test copy runs as the indicator; the other programs under their names.
        name = source.name if source in (PICTURE_VIEWER, CONTROLS_DEMO) else "quorvel.exe"
        return self.start(name, launcher=WINE, pictures=True, source=source, resolver=resolver,
                          arguments=arguments)

    def close_by_escape(self, indicator):
        """Closes the window by Escape and gives the exit code. Under load, Wine has lost a key
        that came while it was still taking in the window's activation; a press that closes
        nothing is made again, as a user would."""
        for _ in range(ESCAPE_PRESSES - 1):
            indicator.press("Escape")
            try:
                return indicator.process.wait(timeout=ESCAPE_WAIT)
            except subprocess.TimeoutExpired:
                pass
        return indicator.close_with("Escape")

    def shows(self, indicator, frames, name):
        """Whether the window shows, pixel for pixel, one of the frames of the picture."""
        path = OUTPUT / f"{self.id()}-{name}.png"
        indicator.screenshot(path)
        return frames.find_in(Screenshot(path)) is not None

    def test_the_window_is_on_top_shows_its_picture_and_escape_saves_its_place(self):
        with self.start_exe() as indicator:
            self.assertEqual(property_text(indicator.window, "_NET_WM_NAME"), f'"{TITLE}"')
            self.assertIn("_NET_WM_STATE_ABOVE",
                          property_text(indicator.window, "_NET_WM_STATE") or "")
            wait_until(lambda: self.shows(indicator, self.waiting, "waiting"),
                       "the window to show the waiting picture")
            place = indicator.geometry()
            self.assertEqual((place.x, place.y), (DEFAULT_X, DEFAULT_Y))
            self.assertEqual(self.close_by_escape(indicator), 0)

        self.assertEqual(sorted(os.listdir(self.folder)), [SETTINGS_FILE, "quorvel.exe"])
        settings = self.settings()
        self.assertEqual(settings["Options"]["Seconds"], "600")
        self.assertEqual(settings["Window"]["position"], placement_record(0, SW_SHOW, place))

    def test_a_saved_place_is_where_the_window_comes_back(self):
        for x, y in ((200, 150), (640, 480)):
            with self.subTest(x=x, y=y):
                self.write_settings(f"[Window]\nposition=0,{SW_SHOW},{x},{y},{x + 122},{y + 123}\n")
                with self.start_exe() as indicator:
                    wait_until(lambda: (indicator.geometry().x, indicator.geometry().y) == (x, y),
                               f"the window at ({x}, {y})")
                    place = indicator.geometry()
                    self.assertEqual(self.close_by_escape(indicator), 0)
                self.assertEqual(self.settings()["Window"]["position"],
                                 placement_record(0, SW_SHOW, place))

    def test_the_end_of_the_session_saves_its_place(self):
        # As Windows ends a session: every top-level window is asked whether it may end, then
        # told that it ends, and the process is ended once it has answered.
        with self.start_exe() as indicator:
            wait_until(lambda: self.shows(indicator, self.waiting, "waiting"),
                       "the window to show the waiting picture")
            indicator.move_to(250, 180)
            moved = indicator.geometry()
            subprocess.run([*WINE, "wineboot", "--end-session"], env=self.env, check=True,
                           capture_output=True, timeout=wine.PREFIX_DEADLINE)
            indicator.process.wait(timeout=ESCAPE_WAIT)
        self.assertEqual(self.settings()["Window"]["position"],
                         placement_record(0, SW_SHOW, moved))

    def test_each_answer_of_the_resolver_shows_its_picture(self):
        if os.geteuid() != 0:
            self.skipTest("the test resolver needs root: a mount namespace and port 53")
        resolver = self.enterContext(TestResolver())
        locked = self.frames("lockanim.gif")
        unlocked = self.frames("unlocked.gif")
        with self.start_exe(TEST_EXECUTABLE, resolver) as indicator:
            wait_until(lambda: self.shows(indicator, self.waiting, "waiting"),
                       "the waiting picture before the first probe")
            resolver.answer()
            wait_until(lambda: self.shows(indicator, locked, "locked"),
                       "the locked picture once the reference host resolves", FACE_DEADLINE)
            resolver.stop()
            wait_until(lambda: self.shows(indicator, unlocked, "unlocked"),
                       "the unlocked picture once it no longer resolves", FACE_DEADLINE)
            self.assertEqual(self.close_by_escape(indicator), 0)

    def test_the_picture_viewer_plays_a_picture_of_its_working_folder(self):
        # Each of the pictures: the viewer loads its frames through the system's OleLoadPicture.
        for picture in ("lockanim.gif", "unlocked.gif"):
            with self.subTest(picture=picture):
                with self.start_exe(PICTURE_VIEWER, arguments=[picture]) as viewer:
                    self.assertEqual(property_text(viewer.window, "_NET_WM_NAME"), f'"{picture}"')
                    wait_until(lambda: self.shows(viewer, self.frames(picture), picture),
                               f"the viewer to show {picture}")
                    self.assertEqual(self.close_by_escape(viewer), 0)

    def test_the_picture_viewer_without_a_console_says_what_is_wrong_in_a_message_box(self):
        viewer = self.install(PICTURE_VIEWER.name, PICTURE_VIEWER)
        (self.folder / "broken.gif").write_bytes(b"GIF89a and nothing a picture holds")
        for what, arguments in (("its usage", []), ("its refusal of a broken picture",
                                                     [wine_path(self.folder / "broken.gif")])):
            with self.subTest(what=what):
                # As the desktop starts a program: no console, and no standard handles.
                started = subprocess.Popen([*WINE, "start", "/wait", "/unix", str(viewer),
                                            *arguments], cwd=self.folder, env=self.env,
                                           stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                           stderr=subprocess.DEVNULL)
                try:
                    wait_until(lambda: message_box("quorvel-picture"),
                               f"a message box with {what}")

                    def closed():
                        # Asked as a user would close it, by the window manager.
                        box = message_box("quorvel-picture")
                        if box is not None:
                            run(WMSTATE, box, "close", check=False)
                        return started.poll() is not None

                    wait_until(closed, "the message box to close and the viewer to end")
                finally:
                    if started.poll() is None:
                        started.kill()
                        started.wait()

    def test_the_trace_reaches_its_file_a_line_at_a_time(self):
        self.env = dict(self.env, QUORVEL_TRACE="1")
        with self.start_exe() as indicator:
            # Read while the program runs: what a killed process held back would be lost.
            wait_until(lambda: SETTINGS_FILE in indicator.log_path.read_text(errors="replace"),
                       "the trace's first line, the settings file's path, in the log")
            self.assertIsNone(indicator.process.poll())

    def test_the_controls_demo_shows_its_level_meter_moving(self):
        with self.start_exe(CONTROLS_DEMO) as demo:
            self.assertEqual(property_text(demo.window, "_NET_WM_NAME"), '"Quorvel controls"')
            first = OUTPUT / f"{self.id()}-first.png"
            demo.screenshot(first)
            later = OUTPUT / f"{self.id()}-later.png"

            def moved():
                demo.screenshot(later)
                return Screenshot(later).rows != Screenshot(first).rows

            # The meter's timer changes its level every 50 ms: the window must change.
            wait_until(moved, "the level meter to move")
            self.assertEqual(self.close_by_escape(demo), 0)


if __name__ == "__main__":
    unittest.main()
