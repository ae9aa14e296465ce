#!/usr/bin/env python3
"""Starting at login, chosen on the indicator itself: its context menu (a right click on the
window, Shift+F10 or the menu key) has a check item "Start at login", which writes or removes the
user's XDG autostart entry, shows what is kept there each time it opens, and "Close". A session
then starts the entry as desktops do at login (dex), and the window shows its pictures.
"""

import configparser
import os
import pathlib
import shutil
import subprocess
import tempfile
import unittest

from indicator_driver import (OUTPUT, PICTURE_FILES, PICTURES, TITLE, IndicatorTestCase,
                              property_text, run, shown_popups, wait_until, window_ids)
from picture_frames import PictureFrames, Screenshot

ENTRY = pathlib.Path("autostart") / "quorvel.desktop"


def read_entry(path):
    parser = configparser.ConfigParser(interpolation=None)
    parser.optionxform = str
    parser.read_string(path.read_text())
    return parser["Desktop Entry"]


class LoginStartTest(IndicatorTestCase):
    def entry(self):
        return self.config_home / ENTRY

    def choose(self, indicator, way, key):
        """Opens the context menu by "click" (the secondary button on the picture), "shift+F10"
        or "Menu", waits until it shows, and chooses the item of `key`; the menu then closes."""
        before = shown_popups()
        if way == "click":
            indicator.activate()
            place = indicator.geometry()
            run("xdotool", "mousemove", place.x + place.width // 2,
                place.y + place.height * 2 // 3, "click", "3")
        else:
            indicator.press(way)
        wait_until(lambda: shown_popups() - before, f"the context menu to open by {way}")
        run("xdotool", "key", key)
        wait_until(lambda: not shown_popups() - before, "the menu to close")

    def test_the_menu_writes_and_removes_the_autostart_entry(self):
        with self.start(pictures=True) as indicator:
            self.assertFalse(self.entry().exists())
            self.choose(indicator, "click", "s")
            wait_until(self.entry().exists, "the autostart entry to be written")
            entry = read_entry(self.entry())
            # The program as it runs, quoted, started in the folder it finds its pictures in.
            self.assertEqual(entry["Exec"], f'"{self.folder / "quorvel"}"')
            self.assertEqual(entry["Path"], indicator.elsewhere.name)
            self.assertEqual(entry["Name"], "Quorvel")
            validation = subprocess.run(["desktop-file-validate", str(self.entry())],
                                        capture_output=True, text=True)
            self.assertEqual(validation.returncode, 0, validation.stdout)

            self.choose(indicator, "shift+F10", "s")
            wait_until(lambda: not self.entry().exists(), "the autostart entry to be removed")
            self.choose(indicator, "Menu", "s")
            wait_until(self.entry().exists, "the autostart entry to be written again")

    def test_the_item_shows_what_the_session_settings_keep(self):
        with self.start(pictures=True) as indicator:
            # The session's settings add the entry: the item shows it checked, and choosing it
            # turns it off.
            self.entry().parent.mkdir(parents=True)
            self.entry().write_text("[Desktop Entry]\nType=Application\nName=Quorvel\n"
                                    "Exec=quorvel\n")
            self.choose(indicator, "Menu", "s")
            wait_until(lambda: not self.entry().exists(), "the entry to be removed")
            # They turn it off by hiding it: unchecked, and choosing it writes ours.
            self.entry().write_text("[Desktop Entry]\nType=Application\nName=Quorvel\n"
                                    "Exec=quorvel\nHidden=true\n")
            self.choose(indicator, "Menu", "s")
            wait_until(lambda: "Hidden" not in self.entry().read_text(),
                       "the entry to be written without Hidden")
            self.assertEqual(read_entry(self.entry())["Path"], indicator.elsewhere.name)

    def test_close_closes_the_window_and_saves_its_place(self):
        with self.start(pictures=True) as indicator:
            self.choose(indicator, "click", "c")
            self.assertEqual(indicator.wait_for_exit(), 0)
        self.assertIn("position", self.settings()["Window"])

    def test_a_session_starts_the_entry_and_the_window_shows_its_pictures(self):
        with self.start(pictures=True) as indicator:
            self.choose(indicator, "click", "s")
            wait_until(self.entry().exists, "the autostart entry to be written")
            pictures = pathlib.Path(indicator.elsewhere.name)
            self.choose(indicator, "click", "c")
            self.assertEqual(indicator.wait_for_exit(), 0)
        # The run's folder is gone with it: the session finds the pictures there again.
        pictures.mkdir()
        self.addCleanup(shutil.rmtree, pictures, ignore_errors=True)
        for picture in PICTURE_FILES:
            shutil.copy2(PICTURES / picture, pictures)

        # dex runs the autostart entries of the session, from a folder without pictures.
        before = set(window_ids(run("xprop", "-root", "_NET_CLIENT_LIST")))
        elsewhere = self.enterContext(tempfile.TemporaryDirectory(prefix="quorvel-e2e-login-"))
        OUTPUT.mkdir(parents=True, exist_ok=True)
        # The log, not a pipe: the indicator keeps what dex gave it open after dex ends.
        with open(OUTPUT / f"{self.id()}-login.log", "wb") as log:
            subprocess.run([*self.offline_resolver().launcher(), "dex", "--autostart",
                            "--search-paths", str(self.entry().parent)],
                           cwd=elsewhere, env=self.env, check=True, stdin=subprocess.DEVNULL,
                           stdout=log, stderr=subprocess.STDOUT, timeout=60)

        def started():
            for window in window_ids(run("xprop", "-root", "_NET_CLIENT_LIST")):
                if window not in before and property_text(window, "_NET_WM_NAME") == f'"{TITLE}"':
                    return window
            return None

        window = wait_until(started, "the session to start the indicator")
        pid = int(property_text(window, "_NET_WM_PID"))
        self.addCleanup(lambda: os.path.exists(f"/proc/{pid}") and os.kill(pid, 9))
        self.assertEqual(os.readlink(f"/proc/{pid}/cwd"), str(pictures))
        waiting = PictureFrames(PICTURES / "initial.gif")
        shot = OUTPUT / f"{self.id()}-login.png"

        def shows_waiting():
            run("import", "-window", window, shot)
            return waiting.find_in(Screenshot(shot)) is not None

        wait_until(shows_waiting, "the window started at login to show its picture")
        run(os.environ["QUORVEL_WMSTATE"], window, "close")
        wait_until(lambda: not os.path.exists(f"/proc/{pid}") or
                   open(f"/proc/{pid}/stat").read().split()[2] == "Z",
                   "the indicator started at login to end")


if __name__ == "__main__":
    unittest.main()
